// The fonts held inside the graphics device, as the text code draws them:
// the default 8 x 8 bitmap font, compiled at build time from
// default_font.txt, and the two stroked fonts, converted once from Hershey
// font data by tools/hershey_converter (see NOTICE).
#pragma once

#include <cstdint>

namespace fonts {

// Code page 437 glyphs, eight rows each, the leftmost pixel in the most
// significant bit.
extern const std::uint8_t kDefaultFont[256][8];

// A stroked glyph's vertices are points in font units, x to the right and y
// downwards from the glyph's origin; consecutive points are joined, and a
// vertex with x == kPenUp lifts the pen.
inline constexpr std::int8_t kPenUp = -128;

struct StrokeVertex {
  std::int8_t x = 0;
  std::int8_t y = 0;
};

// `left` and `right` are the glyph's side bearings in font units, relative
// to its origin: the glyph advances the pen by right - left.
struct StrokedGlyph {
  std::int8_t left = 0;
  std::int8_t right = 0;
  std::uint16_t first = 0;
  std::uint16_t count = 0;
};

// All 256 code page 437 codes; codes the font lacks are blank and advance by
// the width of a space.
struct StrokedFont {
  const StrokedGlyph* glyphs = nullptr;
  const StrokeVertex* vertices = nullptr;
};

// Hershey's Roman triplex and Roman simplex letters, with the German umlauts
// and sharp s added.
extern const StrokedFont kTriplexFont;
extern const StrokedFont kSmallFont;

}  // namespace fonts
