// Text read back from the screen: the cells of the 8 x 8 default font, and
// the rows of the measurements box below the geocentric window.
#pragma once

#include <string>
#include <vector>

#include "platform/interface/screen.h"

// The text of `columns` cells from (x, y): each 8 x 8 cell whose lit pixels
// (black ones in inverse) match a glyph of the default font, '?' for one
// that matches none; without the trailing blanks.
std::string text_at(const vpc::Page& screen, int x, int y, int columns, bool inverse = false);

// The measurements box's eleven rows of nine pixels, in code page 437.
std::vector<std::string> box_rows(const vpc::Page& screen);
