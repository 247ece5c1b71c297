// The presented picture for back ends that show pixels: the visible page
// with the pointer, through the 16-colour palette, as 32-bit pixels.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace vpc {

// 0xAARRGGBB for each colour number.
extern const std::uint32_t kArgbPalette[16];

// Converts a picture of colour numbers to 640 x 480 ARGB pixels, row by row,
// `pitch_pixels` apart.
void convert_to_argb(const Picture& picture, std::uint32_t* out, int pitch_pixels);

}  // namespace vpc
