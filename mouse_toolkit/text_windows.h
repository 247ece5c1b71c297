// Text windows: a framed page of lines over the screen until the user
// confirms, then the screen as it was.
#pragma once

#include "graphics_toolkit/keyboard_menus.h"

void MTEXTFENSTER(int XPOS, int YPOS, int ANZAHL, ARTEINGABESTRING ZEILE);
