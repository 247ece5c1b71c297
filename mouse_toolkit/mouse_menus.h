// Mouse menus with keyboard fallback, and the quit menu.
#pragma once

#include <cstdint>

#include "graphics_toolkit/keyboard_menus.h"

std::int16_t MFELDEINGABE(int XPOS, int YPOS, int N, int NI, ARTEINGABESTRING VERFAHREN);
std::int16_t MFELDEINGABE_KOPF(int KOPFART, int N, int NI, ARTEINGABESTRING VERFAHREN);
std::int16_t MKOPFLEISTE(int NI, TITEL VERFAHREN);
void MMENUENDE();
