#include "platform/present.h"

namespace vpc {

const std::uint32_t kArgbPalette[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

void convert_to_argb(const Picture& picture, std::uint32_t* out, int pitch_pixels) {
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* src = picture[y].data();
    std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    for (int x = 0; x < kScreenWidth; ++x) dst[x] = kArgbPalette[src[x] & 15];
  }
}

}  // namespace vpc
