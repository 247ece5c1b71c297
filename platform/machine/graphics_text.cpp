// Text drawing of the graphics device with the fonts held inside it. A text
// is laid out along its reading direction ("along", from its first
// character) and across it ("across", downwards from the font's top line);
// `Layout::place` then turns that into viewport pixels: as it is for horizontal
// text, turned a quarter to the left for vertical text, which reads upwards
// and whose box hangs down from (x, y) with its first character at the
// bottom. Justification is always left and top, so (x, y) is the upper left
// corner of the text's box in both directions. Pixels go out through the
// device's clipped `plot` and `stroke`, in copy mode, and nothing but the
// glyphs is drawn.
//
// Default font: 8 x 8 cells; size n draws every font pixel as n x n pixels.
//
// Stroked fonts: their units are those of the Hershey data; at size 4, the
// native size, one unit is one pixel, and the other sizes scale by the
// factors in kScale. Vertices are scaled and rounded to the nearest pixel
// one by one, then joined by one-pixel lines. The box of a stroked text
// reaches from the font's top line, kAscent units above the baseline, down to
// kDescent units below it. The top line lies well above the tallest letters:
// at size 1 a text written 4 pixels above a box reaching from y to y + 18
// (the boxed titles) keeps all its strokes inside that box.
#include <algorithm>
#include <cstdint>

#include "platform/interface/graphics_device.h"
#include "platform/machine/device_internal.h"
#include "platform/machine/fonts/fonts.h"

namespace {

struct Ratio {
  int num = 1;
  int den = 1;
};

// Pixels per font unit of the stroked fonts, for sizes 1 to 10.
constexpr Ratio kScale[10] = {{1, 3}, {4, 7}, {3, 4}, {1, 1}, {4, 3},
                              {3, 2}, {7, 4}, {2, 1}, {5, 2}, {3, 1}};

// Font lines of the stroked fonts: the Hershey Roman letters stand on y = 9,
// capitals reach up to y = -12, accents and brackets span -19 to 16.
constexpr int kBaseline = 9;
constexpr int kAscent = 40;
constexpr int kDescent = 7;
constexpr int kTopLine = kBaseline - kAscent;

constexpr int kCell = 8;

// No visible pixel lies outside the screen's extent in viewport coordinates;
// points farther off than this are dropped before they reach the device, and
// a text stops at the first character this far past the screen's far edge.
constexpr long long kMargin = 1024;

long long floor_div(long long a, long long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Units to pixels, to the nearest pixel (halves upwards).
long long scaled(long long units, Ratio r) {
  return floor_div(2 * units * r.num + r.den, 2 * static_cast<long long>(r.den));
}

int clamp_to_int(long long value) {
  return static_cast<int>(std::clamp<long long>(value, 0, 1LL << 30));
}

bool on_screen_or_near(long long v, int extent) {
  return v > -kMargin && v < extent + kMargin;
}

// Where a point of the text's layout lands in viewport coordinates.
class Layout {
 public:
  Layout(int x, int y, long long width, bool vertical)
      : x_(x), y_(y), width_(width), vertical_(vertical) {}

  // True when a character starting at `along` lies wholly past the screen's
  // far edge; every later character lies farther still.
  bool past_end(long long along) const {
    return vertical_ ? y_ + width_ - 1 - along < -kMargin : x_ + along > kScreenWidth + kMargin;
  }

  bool vertical() const { return vertical_; }

  // False when the point is too far off the screen to be drawn.
  bool place(long long along, long long across, int& px, int& py) const {
    const long long sx = vertical_ ? x_ + across : x_ + along;
    const long long sy = vertical_ ? y_ + width_ - 1 - along : y_ + across;
    if (!on_screen_or_near(sx, kScreenWidth) || !on_screen_or_near(sy, kScreenHeight)) return false;
    px = static_cast<int>(sx);
    py = static_cast<int>(sy);
    return true;
  }

 private:
  long long x_;
  long long y_;
  long long width_;
  bool vertical_;
};

const fonts::StrokedFont* stroked_font(int font) {
  if (font == TriplexFont) return &fonts::kTriplexFont;
  if (font == SmallFont) return &fonts::kSmallFont;
  return nullptr;
}

Ratio scale_of(int size) {
  return kScale[std::clamp(size, 1, 10) - 1];
}

int cell_of(int size) {
  return kCell * std::clamp(size, 1, 10);
}

const fonts::StrokedGlyph& glyph_of(const fonts::StrokedFont& font, char c) {
  return font.glyphs[static_cast<unsigned char>(c)];
}

long long stroked_units(const fonts::StrokedFont& font, const char* text, int length) {
  long long units = 0;
  for (int i = 0; i < length; ++i) {
    const fonts::StrokedGlyph& g = glyph_of(font, text[i]);
    units += g.right - g.left;
  }
  return units;
}

void draw_bitmap(const Layout& at, int size, const char* text, int length, int color) {
  const int n = std::clamp(size, 1, 10);
  for (int i = 0; i < length; ++i) {
    const long long cell_along = static_cast<long long>(cell_of(size)) * i;
    if (at.past_end(cell_along)) break;
    const std::uint8_t* rows = fonts::kDefaultFont[static_cast<unsigned char>(text[i])];
    if (n == 1 && !at.vertical()) {
      // The common case (menus, dialogues, the clock): a glyph at once. Its
      // corner lies within 8 pixels of every pixel, so the corner alone says
      // whether it is too far off to be drawn.
      int px = 0;
      int py = 0;
      if (at.place(cell_along, 0, px, py)) device::plot_glyph(px, py, rows, color);
      continue;
    }
    for (int row = 0; row < kCell; ++row)
      for (int column = 0; column < kCell; ++column) {
        if ((rows[row] & (0x80 >> column)) == 0) continue;
        for (int a = 0; a < n; ++a)
          for (int b = 0; b < n; ++b) {
            int px = 0;
            int py = 0;
            if (at.place(cell_along + column * n + a, row * n + b, px, py))
              device::plot(px, py, color);
          }
      }
  }
}

void draw_stroked(const Layout& at, const fonts::StrokedFont& font, Ratio scale, const char* text,
                  int length, int color) {
  long long pen = 0;
  for (int i = 0; i < length; ++i) {
    const fonts::StrokedGlyph& g = glyph_of(font, text[i]);
    if (at.past_end(scaled(pen, scale))) break;
    const fonts::StrokeVertex* v = font.vertices + g.first;
    bool pen_down = false;
    int last_x = 0;
    int last_y = 0;
    for (int k = 0; k < g.count; ++k) {
      if (v[k].x == fonts::kPenUp) {
        pen_down = false;
        continue;
      }
      int px = 0;
      int py = 0;
      if (!at.place(scaled(pen + v[k].x - g.left, scale), scaled(v[k].y - kTopLine, scale), px,
                    py)) {
        pen_down = false;
        continue;
      }
      if (pen_down) {
        device::stroke(last_x, last_y, px, py, color);
      } else if (k + 1 == g.count || v[k + 1].x == fonts::kPenUp) {
        device::plot(px, py, color);
      }
      pen_down = true;
      last_x = px;
      last_y = py;
    }
    pen += g.right - g.left;
  }
}

}  // namespace

namespace text {

void draw(int x, int y, const char* text, int length) {
  if (text == nullptr || length <= 0) return;
  const device::TextStyle& style = device::text_style();
  const bool vertical = style.direction == VertDir;
  const int color = device::current_color();
  if (const fonts::StrokedFont* font = stroked_font(style.font)) {
    const Ratio scale = scale_of(style.size);
    const Layout at(x, y, scaled(stroked_units(*font, text, length), scale), vertical);
    draw_stroked(at, *font, scale, text, length, color);
  } else {
    const Layout at(x, y, static_cast<long long>(cell_of(style.size)) * length, vertical);
    draw_bitmap(at, style.size, text, length, color);
  }
}

int width(const char* text, int length) {
  if (text == nullptr || length <= 0) return 0;
  const device::TextStyle& style = device::text_style();
  if (const fonts::StrokedFont* font = stroked_font(style.font))
    return clamp_to_int(scaled(stroked_units(*font, text, length), scale_of(style.size)));
  return clamp_to_int(static_cast<long long>(cell_of(style.size)) * length);
}

int height(const char*, int) {
  const device::TextStyle& style = device::text_style();
  // The lowest strokes lie on the bottom line, which is the box's last row.
  if (stroked_font(style.font) != nullptr)
    return clamp_to_int(scaled(kAscent + kDescent, scale_of(style.size)) + 1);
  return cell_of(style.size);
}

}  // namespace text
