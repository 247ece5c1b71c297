// Shots: the 640 x 480 picture as a PNG with the 16-colour palette, pixel
// value = colour number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/present.h"

namespace vpc {

bool write_indexed_png(const std::string& path, const std::uint8_t* pixels, std::string& error);

}  // namespace vpc
