// The 16 colours of the screen, and the presented picture for back ends
// that show pixels: the visible page with the pointer, through the palette,
// as 32-bit pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace vpc {

struct Rgb {
  std::uint8_t r, g, b;
};

// Colour number to RGB: the PC's 16 standard colours.
inline constexpr std::array<Rgb, 16> kPalette = {{{0x00, 0x00, 0x00},
                                                  {0x00, 0x00, 0xAA},
                                                  {0x00, 0xAA, 0x00},
                                                  {0x00, 0xAA, 0xAA},
                                                  {0xAA, 0x00, 0x00},
                                                  {0xAA, 0x00, 0xAA},
                                                  {0xAA, 0x55, 0x00},
                                                  {0xAA, 0xAA, 0xAA},
                                                  {0x55, 0x55, 0x55},
                                                  {0x55, 0x55, 0xFF},
                                                  {0x55, 0xFF, 0x55},
                                                  {0x55, 0xFF, 0xFF},
                                                  {0xFF, 0x55, 0x55},
                                                  {0xFF, 0x55, 0xFF},
                                                  {0xFF, 0xFF, 0x55},
                                                  {0xFF, 0xFF, 0xFF}}};

// The colours of a worksheet picture, for paper: the black background
// white, white lines black, the light colours darkened so that they print
// (docs/print-palette.md).
inline constexpr std::array<Rgb, 16> kPrintPalette = {{{0xFF, 0xFF, 0xFF},
                                                       {0x00, 0x00, 0xAA},
                                                       {0x00, 0x88, 0x00},
                                                       {0x00, 0x88, 0x88},
                                                       {0xAA, 0x00, 0x00},
                                                       {0xAA, 0x00, 0xAA},
                                                       {0xAA, 0x55, 0x00},
                                                       {0x88, 0x88, 0x88},
                                                       {0x55, 0x55, 0x55},
                                                       {0x33, 0x33, 0xCC},
                                                       {0x22, 0xAA, 0x22},
                                                       {0x00, 0x99, 0xAA},
                                                       {0xDD, 0x22, 0x22},
                                                       {0xBB, 0x22, 0xBB},
                                                       {0xAA, 0x88, 0x00},
                                                       {0x00, 0x00, 0x00}}};

// A worksheet picture is the screen at this whole factor.
inline constexpr int kWorksheetScale = 4;

// The same colours as opaque 0xAARRGGBB.
inline constexpr std::array<std::uint32_t, 16> kArgbPalette = [] {
  std::array<std::uint32_t, 16> argb{};
  for (std::size_t i = 0; i < argb.size(); ++i)
    argb[i] = 0xFF000000u | static_cast<std::uint32_t>(kPalette[i].r) << 16 |
              static_cast<std::uint32_t>(kPalette[i].g) << 8 | kPalette[i].b;
  return argb;
}();

// When a back end that shows pixels presents next: the machine's picture
// changed since the last present (or a present was asked for, after a
// resize), and at least a frame's time has passed since the last one.
class PresentPacer {
 public:
  bool due() const { return requested_ || machine().generation != presented_generation_; }
  bool due_at(std::int64_t now_us, std::int64_t frame_us) const {
    return due() && now_us - last_us_ >= frame_us;
  }
  // A wait of `wait_us` cut so that it ends when the next frame is due.
  std::int64_t cut_wait(std::int64_t now_us, std::int64_t frame_us, std::int64_t wait_us) const {
    return due() ? std::min(wait_us, last_us_ + frame_us - now_us) : wait_us;
  }
  void request() { requested_ = true; }
  bool requested() const { return requested_; }
  void presented(std::int64_t now_us) {
    presented_generation_ = machine().generation;
    requested_ = false;
    last_us_ = now_us;
  }

 private:
  std::uint64_t presented_generation_ = 0;
  bool requested_ = true;
  std::int64_t last_us_ = INT64_MIN / 2;
};

// The 16 colours as the 32-bit words a back end's pixels take (any byte
// order: kArgbPalette, or the bytes R, G, B, A of a canvas).
using PixelPalette = std::array<std::uint32_t, 16>;

// `count` colour numbers to pixel words through `palette`, at memory speed
// where the processor has byte shuffles.
void convert_row(const std::uint8_t* colours, std::uint32_t* out, int count,
                 const PixelPalette& palette);

// Converts a picture of colour numbers to 640 x 480 pixels, row by row,
// `pitch_pixels` apart.
void convert_picture(const Picture& picture, std::uint32_t* out, int pitch_pixels,
                     const PixelPalette& palette = kArgbPalette);

}  // namespace vpc
