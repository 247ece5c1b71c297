// Worksheet pictures: the screen made fit to print. A screen of the program
// is mostly background (the screen's blue, the windows' and menus' black,
// the yellow title bars, the white pages of the text windows); on paper all
// of that becomes the paper's white, and what lies on it (lines, traces,
// symbols, letters) is printed in dark versions of its colours.
// docs/print-palette.md has the table and the contrast of each colour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/interface/screen.h"
#include "platform/pixels/present.h"

namespace vpc {

// The colour number of the paper in a worksheet picture; 0 to 15 are the
// screen's colours as ink.
inline constexpr std::uint8_t kPaper = 16;

// Ink for the 16 screen colours, each at a contrast of at least 4.5:1 on
// white and of the screen colour's hue, then the paper.
inline constexpr std::array<Rgb, 17> kPrintPalette = {{{0x00, 0x00, 0x00},
                                                       {0x00, 0x00, 0xAA},
                                                       {0x00, 0x64, 0x00},
                                                       {0x00, 0x6B, 0x6B},
                                                       {0xAA, 0x00, 0x00},
                                                       {0x80, 0x00, 0x80},
                                                       {0xAA, 0x55, 0x00},
                                                       {0x70, 0x70, 0x70},
                                                       {0x55, 0x55, 0x55},
                                                       {0x38, 0x38, 0xD0},
                                                       {0x18, 0x84, 0x18},
                                                       {0x00, 0x79, 0x8C},
                                                       {0xD0, 0x20, 0x20},
                                                       {0xB0, 0x20, 0xB0},
                                                       {0x85, 0x70, 0x00},
                                                       {0x00, 0x00, 0x00},
                                                       {0xFF, 0xFF, 0xFF}}};

// A worksheet picture is the screen at this whole factor.
inline constexpr int kWorksheetScale = 4;
inline constexpr int kWorksheetWidth = kScreenWidth * kWorksheetScale;
inline constexpr int kWorksheetHeight = kScreenHeight * kWorksheetScale;

// An area: a region of one colour, its pixels joined side by side, that
// holds a square of this many pixels a side. Nothing drawn on the
// background is that solid (a symbol's disc holds a square of 7, a letter's
// stroke less), while every background has such a square somewhere: even a
// menu's highlighted line or a caption bar has its blank ends.
inline constexpr int kAreaSquare = 8;

// Rules where two areas meet, in print pixels: the thin line that keeps a
// title bar or a highlighted line visible once both areas are paper.
inline constexpr int kRuleWidth = 2;

// The worksheet picture of `screen`: kWorksheetWidth x kWorksheetHeight
// colour numbers, row by row. Areas become paper, and so do the pieces of a
// background among what lies on it (the hole in a letter, the gap between
// two lines); where two areas meet, a rule along the edge of the one that
// is not a background; inside a mass of ink of several colours as solid as
// an area only the edges between its colours are kept; every other pixel
// is a block of kWorksheetScale x kWorksheetScale in its colour.
void make_worksheet(const Picture& screen, std::vector<std::uint8_t>& out);

}  // namespace vpc
