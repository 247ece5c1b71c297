// The toolkit's built-in button pictures (58 x 18): a light grey bevelled
// button with the word Taste, and one with the word Space.
#pragma once

#include <cstdint>

namespace pictures {
extern const std::uint8_t BALK1[];
extern const std::uint8_t BALK1_EN[];
}  // namespace pictures
