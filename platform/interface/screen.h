// The screen of the virtual PC: 640 x 480 pixels of colour numbers, on two
// pages. Shared by the device, the machine that holds the pages and the
// back ends that present them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kPageCount = 2;

namespace vpc {

using Page = std::array<std::array<std::uint8_t, kScreenWidth>, kScreenHeight>;
// A picture of colour numbers as it is presented.
using Picture = Page;

}  // namespace vpc
