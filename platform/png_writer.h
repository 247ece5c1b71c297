// Shots: the 640 x 480 picture as a PNG with the 16-colour palette, pixel
// value = colour number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/present.h"

namespace vpc {

// The PNG of 640 x 480 colour numbers, in memory; false with the reason in
// `error`.
bool encode_indexed_png(const std::uint8_t* pixels, std::vector<std::uint8_t>& png,
                        std::string& error);

}  // namespace vpc
