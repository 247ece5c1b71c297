/*
 * Looks up each colour number's low four bits and writes rows apart by a pitch counted in pixels.
 */
#include "platform/present.h"

namespace vpc {

void convert_to_argb(const Picture& picture, std::uint32_t* out, int pitch_pixels) {
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* src = picture[y].data();
    std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    for (int x = 0; x < kScreenWidth; ++x) dst[x] = kArgbPalette[src[x] & 15];
  }
}

}  // namespace vpc
