// Shots: the 640 x 480 picture as a PNG with a 16-colour palette (the
// screen's, or the print palette of a worksheet picture), pixel value =
// colour number, optionally enlarged by a whole factor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/present.h"

namespace vpc {

// The PNG of 640 x 480 colour numbers, in memory, each pixel `scale` x
// `scale` pixels; false with the reason in `error`.
bool encode_indexed_png(const std::uint8_t* pixels, std::vector<std::uint8_t>& png,
                        std::string& error, const std::array<Rgb, 16>& palette = kPalette,
                        int scale = 1);

}  // namespace vpc
