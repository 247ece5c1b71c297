// PLATFORM: window (SDL2). The program's icon as ARGB pixels, made at build
// time from application/install/orbisduo.svg by tools/icon_rasterizer.
#pragma once

#include <cstdint>

namespace vpc {

inline constexpr int kWindowIconSize = 64;
extern const std::uint32_t kWindowIcon[kWindowIconSize * kWindowIconSize];

}  // namespace vpc
