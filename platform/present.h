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

// Converts a picture of colour numbers to 640 x 480 ARGB pixels, row by row,
// `pitch_pixels` apart.
void convert_to_argb(const Picture& picture, std::uint32_t* out, int pitch_pixels);

}  // namespace vpc
