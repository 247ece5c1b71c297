// Mouse menus with keyboard fallback, and the quit menu.
#pragma once

#include <cstdint>

#include "graphics_toolkit/keyboard_menus.h"

std::int16_t MFELDEINGABE(int XPOS, int YPOS, int N, int NI, ARTEINGABESTRING VERFAHREN);
std::int16_t MFELDEINGABE_KOPF(int KOPFART, int N, int NI, ARTEINGABESTRING VERFAHREN);
std::int16_t MKOPFLEISTE(int NI, TITEL VERFAHREN);
// The quit menu's title and its two items (restart, end), in code page 437;
// the program sets them in its language before the menu is first shown.
extern ARTEINGABESTRING quit_menu_texts;
void MMENUENDE();
