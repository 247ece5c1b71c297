// Keyboard menus of the graphics toolkit: a choice list at a free position,
// the same list as a pull-down under a menu-bar title, and the menu bar.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// A menu's title (element 0) and items (1..16), or a text window's lines;
// code page 437, up to 80 characters each.
using ARTEINGABESTRING = std::array<std::string, 17>;
// The six menu-bar titles, indexed 1..6, up to 13 characters each.
using TITEL = std::array<std::string, 7>;

std::uint8_t FELDEINGABE(int XPOS, int YPOS, int N, int NI, ARTEINGABESTRING VERFAHREN);
std::uint8_t FELDEINGABE_KOPF(int KOPFART, int N, int NI, ARTEINGABESTRING VERFAHREN);
std::uint8_t KOPFLEISTE(int NI, TITEL ARTEN);
