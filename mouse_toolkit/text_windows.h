// Text windows: a framed page of lines over the screen until the user
// confirms, then the screen as it was.
#pragma once

#include <string>
#include <vector>

#include "graphics_toolkit/keyboard_menus.h"

void MTEXTFENSTER(int XPOS, int YPOS, int ANZAHL, ARTEINGABESTRING ZEILE);

// A text window in the same style for more lines than it shows at once: the
// title on its first row, `page` rows of `lines` below it, and a last row
// with `footer`, whose last 16 characters are the window's own: which lines
// are shown ("16-30/41") and two small buttons, up and down. Up and Down
// move by a line, PgUp and PgDn (or a click on a button) by a page, Home and
// End to the first and the last page; a click elsewhere, Enter, Escape or
// Space close it, and the screen is put back. Lines are code page 437, every
// one as long as the title, which sets the window's width; the footer as
// well, at least 16 characters long. Without a mouse an Escape leaves ENDE
// true, as in every wait for a confirming key.
void scrolled_text_window(int XPOS, int YPOS, int page, const std::string& title,
                          const std::vector<std::string>& lines, const std::string& footer);
