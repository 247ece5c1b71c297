// The graphics device on the machine's two pages. Every operation works in
// viewport coordinates and clips against the viewport; drawing on the visible
// page bumps the machine's picture generation once per operation and stamps
// the rows it drew on with it, which is what the pacer watches to present.
// Every operation spends its cost from the cost table.
#include "platform/interface/graphics_device.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/interface/image_format.h"
#include "platform/machine/device_internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"

// The register functions compare these signatures with memcmp over the whole array, so no
// terminating zero is needed. Both fonts carry the same signature and differ only in their number.
const BgiDriver EGAVGA_driver = {{'E', 'G', 'A', 'V', 'G', 'A', '1', '6'}};
const BgiFont Triplex_font = {{'S', 'T', 'R', 'O', 'K', 'E', 'F', 'T'}, TriplexFont};
const BgiFont Small_font = {{'S', 'T', 'R', 'O', 'K', 'E', 'F', 'T'}, SmallFont};

namespace {

using vpc::Viewport;

// The device's settings live in the machine, so that a reset resets them.
vpc::DeviceState& state = vpc::g_machine.device;

vpc::Page& active_page() {
  return vpc::machine().pages[vpc::machine().active_page];
}

// Drew on absolute rows `first` to `last`, as far as they are inside the
// viewport.
void drew(int first, int last) {
  const Viewport& v = state.viewport;
  first = std::max(first, v.y1);
  last = std::min(last, v.y2);
  if (first <= last) {
    // Only the rows left after clipping are reported: rows 470 to 490 in a viewport ending at row
    // 479 become 470 to 479.
    vpc::active_rows_drawn(first, last);
  } else {
    vpc::active_page_drawn();
  }
}

// A pixel at absolute screen coordinates, if inside the viewport.
inline void write_absolute(int x, int y, int color, int mode) {
  const Viewport& v = state.viewport;
  // SetViewPort clamps the viewport to the screen, so this test also keeps the indices below
  // inside the page.
  if (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2) return;
  std::uint8_t& p = active_page()[y][x];
  // XOR twice with one colour restores the pixel: 7 ^ 5 is 2, and 2 ^ 5 is 7 again. The mask keeps
  // the stored value within the 16 colours.
  p = static_cast<std::uint8_t>(mode == XORPut ? (p ^ color) & 15 : color & 15);
}

// The pixels of a line from one point to another.
std::int64_t line_pixels(int x1, int y1, int x2, int y2) {
  // The longer axis decides, with both ends counted: (0, 0) to (10, 3) takes 11 pixels. Widening
  // before the subtraction keeps far-apart coordinates from overflowing, and pixels that will be
  // clipped count too.
  return std::max(std::abs(static_cast<std::int64_t>(x2) - x1),
                  std::abs(static_cast<std::int64_t>(y2) - y1)) +
         1;
}

// Bytes of display memory a fill of absolute columns x1..x2 and rows y1..y2
// writes: eight pixels of a row share a byte.
std::int64_t fill_bytes(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2) return 0;
  // Counts the bytes touched, not whole groups of eight: columns 7 to 8 lie in bytes 0 and 1, so
  // each row costs 2.
  return static_cast<std::int64_t>(x2 / 8 - x1 / 8 + 1) * (y2 - y1 + 1);
}

// What the text being drawn has cost so far: strokes and their pixels; and
// the absolute rows it drew on.
std::int64_t text_strokes = 0;
std::int64_t text_pixels = 0;
// First above last means no rows yet; the first call of text_rows then sets both ends through min
// and max. OutTextXY restores this state before each text.
int text_first_row = kScreenHeight;
int text_last_row = -1;

void text_rows(int first, int last) {
  text_first_row = std::min(text_first_row, first);
  text_last_row = std::max(text_last_row, last);
}

// Bresenham between viewport points, every pixel once.
template <typename Plot>
void trace_line(int x1, int y1, int x2, int y2, Plot plot) {
  int dx = std::abs(x2 - x1);
  int dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1;
  int sy = y1 < y2 ? 1 : -1;
  // dy is held negative, so one error term serves both axes. From (0, 0) to (3, 1) it starts at 3
  // - 1 = 2, and the points are (0, 0), (1, 0), (2, 1) and (3, 1).
  int err = dx + dy;
  for (;;) {
    plot(x1, y1);
    // Tested after plotting, so a line whose ends coincide still gets its one pixel.
    if (x1 == x2 && y1 == y2) break;
    // Taken once for both tests: the x step changes err, and the y test must still see the value
    // from before it. When both tests hold, the step is diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void line_in_mode(int x1, int y1, int x2, int y2, int color, int mode) {
  const Viewport v = state.viewport;
  vpc::Page& page = active_page();
  // Masked once here; the XOR of two values up to 15 stays within 15, so the loop needs no further
  // mask.
  const auto c = static_cast<std::uint8_t>(color & 15);
  trace_line(x1, y1, x2, y2, [&](int x, int y) {
    x += v.x1;
    y += v.y1;
    // Clipping pixel by pixel, instead of moving the end points, leaves the visible part of a
    // slanted line on the same pixels as the whole line.
    if (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2) return;
    std::uint8_t& p = page[y][x];
    p = mode == XORPut ? static_cast<std::uint8_t>(p ^ c) : c;
  });
}

// For each row of a glyph's bits, one byte per pixel: 0xFF where a bit is
// set, the highest bit first.
constexpr auto kRowMasks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int k = 0; k < 8; ++k) masks[bits][k] = (bits & (0x80 >> k)) != 0 ? 0xFF : 0;
  return masks;
}();

}  // namespace

namespace device {

const TextStyle& text_style() {
  return state.text;
}
int current_color() {
  return state.color;
}

void plot(int x, int y, int color) {
  ++text_pixels;
  // Rows are noted even if the pixel is then clipped; drew cuts them to the viewport when the text
  // is finished.
  text_rows(state.viewport.y1 + y, state.viewport.y1 + y);
  write_absolute(state.viewport.x1 + x, state.viewport.y1 + y, color, CopyPut);
}

void plot_glyph(int x, int y, const std::uint8_t* rows, int color) {
  const Viewport& v = state.viewport;
  const int ax = v.x1 + x;
  const int ay = v.y1 + y;
  const auto c = static_cast<std::uint8_t>(color & 15);
  vpc::Page& page = active_page();
  text_rows(ay, ay + 7);
  // The block write below does no clipping, so all 64 pixels must fit. With v.x2 = 639, a glyph at
  // column 632 ends exactly at 639 and passes; one at 633 goes pixel by pixel.
  if (ax >= v.x1 && ax + 7 <= v.x2 && ay >= v.y1 && ay + 7 <= v.y2) {
    // Wholly inside the viewport, as most glyphs are: a row at once, its
    // bits spread to a mask of eight bytes.
    std::uint64_t ink = 0;
    std::memset(&ink, c, sizeof ink);
    for (int r = 0; r < 8; ++r) {
      std::uint64_t mask = 0;
      // Mask, ink and pixels are all copied in memory order, so the result does not depend on the
      // machine's byte order, and memcpy allows `at` to have any alignment.
      std::memcpy(&mask, kRowMasks[rows[r]].data(), sizeof mask);
      std::uint8_t* at = page[ay + r].data() + ax;
      std::uint64_t pixels = 0;
      std::memcpy(&pixels, at, sizeof pixels);
      // Where the mask is 0xFF the ink replaces the pixel, elsewhere the old pixel stays, so the
      // glyph's background is transparent.
      pixels = (pixels & ~mask) | (ink & mask);
      std::memcpy(at, &pixels, sizeof pixels);
    }
    return;
  }
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k)
      if ((rows[r] & (0x80 >> k)) != 0) plot(x + k, y + r, color);
}

void stroke(int x1, int y1, int x2, int y2, int color) {
  // Strokes and pixels are counted here because the price of stroked text is known only once it is
  // drawn. The point shared by two joined strokes is counted in both.
  ++text_strokes;
  text_pixels += line_pixels(x1, y1, x2, y2);
  text_rows(state.viewport.y1 + std::min(y1, y2), state.viewport.y1 + std::max(y1, y2));
  line_in_mode(x1, y1, x2, y2, color, CopyPut);
}

}  // namespace device

int RegisterBGIdriver(const BgiDriver* driver) {
  if (driver == nullptr ||
      std::memcmp(driver->signature, EGAVGA_driver.signature, sizeof driver->signature) != 0)
    return grInvalidDriver;
  return VGA;
}

int RegisterBGIfont(const BgiFont* font) {
  if (font == nullptr ||
      std::memcmp(font->signature, Triplex_font.signature, sizeof font->signature) != 0 ||
      (font->font_number != TriplexFont && font->font_number != SmallFont))
    return grInvalidFont;
  return font->font_number;
}

void InitGraph(int& driver, int& mode, std::string_view) {
  // Whatever the caller asked for is overwritten: the device has one driver and one mode, and the
  // path is not used.
  driver = VGA;
  mode = VGAHi;
  SetGraphMode(mode);
}

void SetGraphMode(int) {
  vpc::spend(vpc::Cost::ModeSet);
  vpc::Machine& m = vpc::machine();
  for (vpc::Page& page : m.pages)
    for (auto& row : page) row.fill(0);
  m.active_page = 0;
  m.visual_page = 0;
  // Brings viewport, colours, write mode and text style back to their defaults, so callers must
  // set them again after a mode change.
  state = vpc::DeviceState{};
  vpc::picture_changed();
}

// Resets the settings and both page numbers as SetGraphMode does, but leaves the pixels of the
// pages as they are.
void CloseGraph() {
  vpc::spend(vpc::Cost::ModeSet);
  state = vpc::DeviceState{};
  vpc::machine().active_page = 0;
  vpc::machine().visual_page = 0;
  vpc::picture_changed();
}

void SetViewPort(int x1, int y1, int x2, int y2, bool) {
  vpc::spend(vpc::Cost::Viewport);
  x1 = std::clamp(x1, 0, kScreenWidth - 1);
  x2 = std::clamp(x2, 0, kScreenWidth - 1);
  y1 = std::clamp(y1, 0, kScreenHeight - 1);
  y2 = std::clamp(y2, 0, kScreenHeight - 1);
  // Crossed corners leave the previous viewport in force, so later code can rely on x1 <= x2 and
  // y1 <= y2. Equal corners are accepted and give a viewport one pixel wide or high.
  if (x1 > x2 || y1 > y2) return;
  state.viewport = Viewport{x1, y1, x2, y2};
}

void ClearViewPort() {
  const Viewport& v = state.viewport;
  vpc::spend(vpc::Cost::Fill, fill_bytes(v.x1, v.y1, v.x2, v.y2));
  // Both ends of the viewport are inclusive, hence the + 1 for std::fill, whose end is exclusive.
  for (int y = v.y1; y <= v.y2; ++y)
    std::fill(&active_page()[y][v.x1], &active_page()[y][v.x2] + 1,
              static_cast<std::uint8_t>(state.bk_color));
  drew(v.y1, v.y2);
}

void SetBkColor(int color) {
  vpc::spend(vpc::Cost::Setting);
  // Changes no pixel by itself: the colour is used by later calls of ClearViewPort and by Bar with
  // EmptyFill.
  state.bk_color = color & 15;
}
void SetColor(int color) {
  vpc::spend(vpc::Cost::Setting);
  state.color = color & 15;
}
int GetColor() {
  vpc::spend(vpc::Cost::Setting);
  return state.color;
}
void SetLineStyle(int, unsigned, int) {
  vpc::spend(vpc::Cost::Setting);
}
void SetFillStyle(int pattern, int color) {
  vpc::spend(vpc::Cost::Setting);
  state.fill_pattern = pattern;
  state.fill_color = color & 15;
}
void SetWriteMode(int mode) {
  vpc::spend(vpc::Cost::Setting);
  // Any mode but XORPut counts as copying. Line and Rectangle obey this setting; Bar and text do
  // not.
  state.write_mode = mode == XORPut ? XORPut : CopyPut;
}

void Line(int x1, int y1, int x2, int y2) {
  vpc::spend(vpc::Cost::Line, line_pixels(x1, y1, x2, y2));
  line_in_mode(x1, y1, x2, y2, state.color, state.write_mode);
  // The ends may come in either order, but drew expects the upper row first.
  drew(state.viewport.y1 + std::min(y1, y2), state.viewport.y1 + std::max(y1, y2));
}

void Rectangle(int x1, int y1, int x2, int y2) {
  vpc::spend(vpc::Cost::Rectangle, 2 * (line_pixels(x1, y1, x2, y1) + line_pixels(x1, y1, x1, y2)));
  line_in_mode(x1, y1, x2, y1, state.color, state.write_mode);
  line_in_mode(x1, y2, x2, y2, state.color, state.write_mode);
  line_in_mode(x1, y1, x1, y2, state.color, state.write_mode);
  line_in_mode(x2, y1, x2, y2, state.color, state.write_mode);
  drew(state.viewport.y1 + std::min(y1, y2), state.viewport.y1 + std::max(y1, y2));
}

void Bar(int x1, int y1, int x2, int y2) {
  const Viewport& v = state.viewport;
  const int color = state.fill_pattern == EmptyFill ? state.bk_color : state.fill_color;
  // The corners are first put in order, then cut to the viewport. A bar from x = 20 to x = -5 in a
  // viewport starting at column 100 covers columns 100 to 120.
  int ax1 = std::max(v.x1 + std::min(x1, x2), v.x1);
  int ax2 = std::min(v.x1 + std::max(x1, x2), v.x2);
  int ay1 = std::max(v.y1 + std::min(y1, y2), v.y1);
  int ay2 = std::min(v.y1 + std::max(y1, y2), v.y2);
  vpc::spend(vpc::Cost::Fill, fill_bytes(ax1, ay1, ax2, ay2));
  // With no visible column the length below would be zero or negative, and a negative one becomes
  // huge as a size_t. Missing rows need no such test: the loop does not run and drew handles the
  // empty range.
  if (ax1 <= ax2) {
    vpc::Page& page = active_page();
    for (int y = ay1; y <= ay2; ++y)
      std::memset(&page[y][ax1], color, static_cast<std::size_t>(ax2 - ax1 + 1));
    drew(ay1, ay2);
  } else {
    vpc::active_page_drawn();
  }
}

int GetPixel(int x, int y) {
  vpc::spend(vpc::Cost::PutPixel);
  int ax = state.viewport.x1 + x;
  int ay = state.viewport.y1 + y;
  // Checked against the screen, not the viewport, so pixels outside the viewport can still be
  // read; beyond the screen the result is 0.
  if (ax < 0 || ax >= kScreenWidth || ay < 0 || ay >= kScreenHeight) return 0;
  return active_page()[ay][ax];
}

std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  vpc::spend(vpc::Cost::Setting);
  return static_cast<std::uint32_t>(
      image_format::total_bytes(std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1));
}

void GetImage(int x1, int y1, int x2, int y2, void* buffer) {
  const int left = state.viewport.x1 + std::min(x1, x2);
  const int top = state.viewport.y1 + std::min(y1, y2);
  const int w = std::abs(x2 - x1) + 1;
  const int h = std::abs(y2 - y1) + 1;
  vpc::spend(vpc::Cost::GetImage, static_cast<std::int64_t>(image_format::total_bytes(w, h)));
  // The caller's buffer must hold the number of bytes ImageSize gives for the same corners.
  auto* out = static_cast<std::uint8_t*>(buffer);
  // The header holds width and height less one, low byte first: a width of 640 is stored as 639,
  // the bytes 0x7F and 0x02.
  out[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  out[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  const std::size_t plane = image_format::plane_bytes(w);
  std::uint8_t* row = out + image_format::kHeaderBytes;
  const vpc::Page& page = active_page();
  for (int r = 0; r < h; ++r, row += 4 * plane) {
    // Bits are only ever set below, so the row must start clear. Parts of the image off the screen
    // thereby read as colour 0.
    std::memset(row, 0, 4 * plane);
    const int y = top + r;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int c = 0; c < w; ++c) {
      const int x = left + c;
      if (x < 0 || x >= kScreenWidth) continue;
      const std::uint8_t pixel = page[y][x];
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (c & 7));
      const std::size_t b = static_cast<std::size_t>(c >> 3);
      // The planes of a row follow each other from the highest colour bit to the lowest: colour
      // 10, binary 1010, sets a bit in the first and the third.
      if (pixel & 8) row[b] |= bit;
      if (pixel & 4) row[plane + b] |= bit;
      if (pixel & 2) row[2 * plane + b] |= bit;
      if (pixel & 1) row[3 * plane + b] |= bit;
    }
  }
  // After the loop `row` stands just past the last image row, so these two bytes close the data.
  row[0] = 0;
  row[1] = 0;
}

namespace {

// The visible part of an image row by row, each pixel combined by `apply`;
// eight pixels whose planes are all clear are skipped when `skip_clear`.
template <bool skip_clear, typename Apply>
void put_rows(const std::uint8_t* image, std::size_t plane, int c0, int c1, int r0, int r1,
              vpc::Page& page, int left, int top, Apply apply) {
  for (int r = r0; r <= r1; ++r) {
    const std::uint8_t* row = image + image_format::kHeaderBytes + r * 4 * plane;
    std::uint8_t* dest = &page[top + r][left];
    for (int c = c0; c <= c1;) {
      const std::size_t b = static_cast<std::size_t>(c >> 3);
      const unsigned i = row[b], red = row[plane + b], g = row[2 * plane + b],
                     bl = row[3 * plane + b];
      // The last column in the same byte, or c1 if that comes first. A clipped image may start
      // inside a byte: c = 3 gives 7.
      const int end = std::min(c1, (c | 7));
      // Skipping is right only where a zero pixel leaves the page unchanged, as with XOR and OR;
      // AND and the copying modes must still write it.
      if (skip_clear && (i | red | g | bl) == 0) {
        c = end + 1;
        continue;
      }
      for (; c <= end; ++c) {
        const int shift = 7 - (c & 7);
        const auto pixel =
            static_cast<std::uint8_t>((((i >> shift) & 1) << 3) | (((red >> shift) & 1) << 2) |
                                      (((g >> shift) & 1) << 1) | ((bl >> shift) & 1));
        apply(dest[c], pixel);
      }
    }
  }
}

}  // namespace

void PutImage(int x, int y, const void* buffer, int mode) {
  const auto* image = static_cast<const std::uint8_t*>(buffer);
  const int w = image_format::width(image);
  const int h = image_format::height(image);
  vpc::spend(mode == CopyPut ? vpc::Cost::PutImage : vpc::Cost::PutImageMerged,
             static_cast<std::int64_t>(image_format::total_bytes(w, h)));
  const Viewport& v = state.viewport;
  const int left = v.x1 + x;
  const int top = v.y1 + y;
  // The visible columns and rows: the image cut by the viewport.
  const int c0 = std::max(0, v.x1 - left);
  // An image 20 wide at column 630 in a viewport ending at 639 gets c1 = min(19, 9) = 9, so its
  // first ten columns show.
  const int c1 = std::min(w - 1, v.x2 - left);
  const int r0 = std::max(0, v.y1 - top);
  const int r1 = std::min(h - 1, v.y2 - top);
  if (c0 > c1 || r0 > r1) return;
  const std::size_t plane = image_format::plane_bytes(w);
  vpc::Page& page = active_page();
  switch (mode) {
    case XORPut:
      put_rows<true>(image, plane, c0, c1, r0, r1, page, left, top,
                     [](std::uint8_t& d, std::uint8_t p) { d ^= p; });
      break;
    case 2:  // OrPut
      put_rows<true>(image, plane, c0, c1, r0, r1, page, left, top,
                     [](std::uint8_t& d, std::uint8_t p) { d |= p; });
      break;
    case 3:  // AndPut
      put_rows<false>(image, plane, c0, c1, r0, r1, page, left, top,
                      [](std::uint8_t& d, std::uint8_t p) { d &= p; });
      break;
    case 4:  // NotPut
      put_rows<false>(
          image, plane, c0, c1, r0, r1, page, left, top,
          [](std::uint8_t& d, std::uint8_t p) { d = static_cast<std::uint8_t>(~p & 15); });
      break;
    default:
      put_rows<false>(image, plane, c0, c1, r0, r1, page, left, top,
                      [](std::uint8_t& d, std::uint8_t p) { d = p; });
  }
  drew(top + r0, top + r1);
}

void SetTextStyle(int font, int direction, int size) {
  vpc::spend(vpc::Cost::Setting);
  state.text.font = (font == TriplexFont || font == SmallFont) ? font : DefaultFont;
  state.text.direction = direction == VertDir ? VertDir : HorizDir;
  // Kept from 1 to 10, the sizes for which the stroked fonts have a scale.
  state.text.size = std::clamp(size, 1, 10);
}

void OutTextXY(int x, int y, std::string_view text) {
  // text::draw reports back through device::plot, plot_glyph and stroke, which add to these
  // totals, so they must be cleared before it runs.
  text_strokes = 0;
  text_pixels = 0;
  text_first_row = kScreenHeight;
  text_last_row = -1;
  text::draw(x, y, text.data(), static_cast<int>(text.size()));
  if (state.text.font == DefaultFont) {
    const std::int64_t size = state.text.size;
    // Bitmap text is charged by its length and cell area, whether visible or not: five characters
    // at size 2 cost 5 * 2 * 2 = 20 units.
    vpc::spend(vpc::Cost::BitmapText, static_cast<std::int64_t>(text.size()) * size * size);
  } else {
    vpc::spend(vpc::Cost::StrokedText, text_strokes, text_pixels);
  }
  drew(text_first_row, text_last_row);
}

int TextWidth(std::string_view text) {
  vpc::spend(vpc::Cost::Setting);
  return text::width(text.data(), static_cast<int>(text.size()));
}

int TextHeight(std::string_view text) {
  vpc::spend(vpc::Cost::Setting);
  return text::height(text.data(), static_cast<int>(text.size()));
}

void SetActivePage(int page) {
  vpc::spend(vpc::Cost::Setting);
  // Redirects later drawing without changing the visible picture, so nothing is reported; a number
  // out of range keeps the current page.
  if (page >= 0 && page < kPageCount) vpc::machine().active_page = page;
}

void SetVisualPage(int page) {
  vpc::spend(vpc::Cost::Setting);
  if (page >= 0 && page < kPageCount) {
    vpc::machine().visual_page = page;
    // Showing another page changes the whole picture although no pixel was drawn, so it must be
    // reported here.
    vpc::picture_changed();
  }
}
