// The 16 colours of the screen, and the presented picture for back ends
// that show pixels: the visible page with the pointer, through the palette,
// as 32-bit pixels.
#pragma once

#include <array>
#include <cstdint>

#include "platform/interface/screen.h"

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
