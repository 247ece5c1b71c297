// The toolkit's built-in button picture (58 x 18): a light grey bevelled
// button with the word Taste.
#pragma once

#include <cstdint>

namespace pictures {
extern const std::uint8_t BALK1[];
}  // namespace pictures
