// Shots: the 640 x 480 picture as a PNG with the 16-colour palette, pixel
// value = colour number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/present.h"

namespace vpc {

// With `only_new` the file must not exist yet (it is created exclusively,
// so nothing is ever replaced); errno is EEXIST when that was the failure.
bool write_indexed_png(const std::string& path, const std::uint8_t* pixels, std::string& error,
                       bool only_new = false);

}  // namespace vpc
