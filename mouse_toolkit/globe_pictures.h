// The two halves of the splash screen's globe sheet: 48 frames of the Earth
// turning once, ten 62-pixel cells to a row. PK1 (623 x 188) holds frames 1
// to 30 and goes to (0, 0); PK2 (623 x 125) holds frames 31 to 48 and goes to
// (0, 186), over the last two rows of PK1.
#pragma once

#include <cstdint>

namespace pictures {
extern const std::uint8_t PK1[];
extern const std::uint8_t PK2[];
}  // namespace pictures
