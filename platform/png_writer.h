// Shots: the 640 x 480 picture as a PNG with the 16-colour palette, pixel
// value = colour number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vpc {

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16 colours of the screen.
extern const std::array<Rgb, 16> kPalette;

bool write_indexed_png(const std::string& path, const std::uint8_t* pixels, std::string& error);

}  // namespace vpc
