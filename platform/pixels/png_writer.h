// Shots and worksheet pictures: colour numbers as a PNG with a palette
// (the screen's 16 colours, or the print palette), pixel value = colour
// number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/pixels/present.h"

namespace vpc {

// The PNG, in memory, of `width` x `height` colour numbers, row by row,
// each below the palette's size; false with the reason in `error`.
bool encode_indexed_png(const std::uint8_t* pixels, int width, int height,
                        std::span<const Rgb> palette, std::vector<std::uint8_t>& png,
                        std::string& error);

// A 640 x 480 shot in the screen's colours.
inline bool encode_shot_png(const std::uint8_t* pixels, std::vector<std::uint8_t>& png,
                            std::string& error) {
  return encode_indexed_png(pixels, kScreenWidth, kScreenHeight, kPalette, png, error);
}

}  // namespace vpc
