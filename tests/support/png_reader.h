// Reads the program's shots back: a 640 x 480 palette PNG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Shot {
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  int color_type = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::vector<std::uint8_t> pixels;  // colour numbers, row by row
  std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// False when the file is missing or not a palette PNG.
bool read_shot(const std::string& path, Shot& shot);
