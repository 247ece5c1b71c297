// The help texts: the explanation texts and the program information that the
// help menu shows in text windows.
#pragma once

#include "graphics_toolkit/keyboard_menus.h"

// The lines (code page 437) of the text that line `menu_line` of the help
// menu shows: 1, 2, 3, 4, 6, 7 or 9; every line empty for any other number.
ARTEINGABESTRING help_text_lines(int menu_line);
