// What the device's text and drawing code share inside the platform layer.
#pragma once

#include <cstdint>

#include "platform/interface/put_pixel.h"

namespace device {

using TextStyle = vpc::TextStyle;

const TextStyle& text_style();
int current_color();

// One pixel at viewport coordinates in `color`, clipped to the viewport,
// written in copy mode.
void plot(int x, int y, int color);

// An 8 x 8 glyph with its upper left corner at (x, y): the set bits of its
// eight rows, the highest bit leftmost, as pixels clipped and written as
// plot does.
void plot_glyph(int x, int y, const std::uint8_t* rows, int color);

// A one-pixel line at viewport coordinates in `color`, clipped, copy mode.
void stroke(int x1, int y1, int x2, int y2, int color);

}  // namespace device

// Text drawing, in graphics_text.cpp: the fonts held inside the program.
namespace text {

// Draws `text` (code page 437) at viewport position (x, y) with the current
// style and colour; the text's box has its upper left corner at (x, y).
void draw(int x, int y, const char* text, int length);
int width(const char* text, int length);
int height(const char* text, int length);

}  // namespace text
