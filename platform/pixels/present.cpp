// Colour numbers to pixel words. On x86 with SSSE3 each byte plane of the
// palette is a 16-entry table for one byte shuffle, so 16 pixels take three
// shuffles and four interleaves; elsewhere a plain table lookup.
#include "platform/pixels/present.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined on x86 only. It guards the two vector converters and the choice between them in
// convert_row, so other processors build just the plain loop.
#define ORBISDUO_SHUFFLES 1
#endif

namespace vpc {
namespace {

// Takes any `count`, and does nothing for zero or less. The vector converters hand it the pixels
// left over after their last full step.
void convert_row_plain(const std::uint8_t* colours, std::uint32_t* out, int count,
                       const PixelPalette& palette) {
  // The mask keeps the index inside the 16 entries whatever the high bits hold: 0x1F reads entry
  // 15. The vector converters mask the same way, so all paths give equal pixels.
  for (int x = 0; x < count; ++x) out[x] = palette[colours[x] & 15];
}

#ifdef ORBISDUO_SHUFFLES
// The palette's pixel words split into their four bytes: plane b holds byte
// b of each of the 16 colours, the table of one byte shuffle.
struct alignas(16) BytePlanes {
  // Each plane is 16 bytes long, so the struct's alignment puts every plane on a 16-byte boundary,
  // which the aligned loads below require.
  std::uint8_t planes[4][16];
  const std::uint8_t* operator[](int b) const { return planes[b]; }
};

// With palette[1] = 0xFF0000AA, planes 0 to 3 hold 0xAA, 0x00, 0x00 and 0xFF at index 1.
BytePlanes byte_planes(const PixelPalette& palette) {
  BytePlanes split{};
  for (int i = 0; i < 16; ++i)
    for (int b = 0; b < 4; ++b)
      split.planes[b][i] = static_cast<std::uint8_t>(palette[i] >> (8 * b));
  return split;
}

// The target attribute allows SSSE3 instructions in this function alone, so it may run only after
// the processor check in convert_row.
__attribute__((target("ssse3"))) void convert_row_shuffled(const std::uint8_t* colours,
                                                           std::uint32_t* out, int count,
                                                           const PixelPalette& palette) {
  const BytePlanes planes = byte_planes(palette);
  const __m128i plane0 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[0]));
  const __m128i plane1 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[1]));
  const __m128i plane2 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[2]));
  const __m128i plane3 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[3]));
  // A byte shuffle writes 0 where the top bit of an index byte is set. Masking to 0-15 prevents
  // that and matches the plain loop.
  const __m128i low_nibble = _mm_set1_epi8(15);
  int x = 0;
  // Only full groups of 16 are read and written. A count of 40 takes two steps and leaves x = 32,
  // with 8 pixels for the plain loop.
  for (; x + 16 <= count; x += 16) {
    const __m128i index =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + x)), low_nibble);
    const __m128i b0 = _mm_shuffle_epi8(plane0, index);
    const __m128i b1 = _mm_shuffle_epi8(plane1, index);
    const __m128i b2 = _mm_shuffle_epi8(plane2, index);
    const __m128i b3 = _mm_shuffle_epi8(plane3, index);
    // Pairs up bytes 0 and 1 of each pixel, then bytes 2 and 3: the low halves hold pixels 0-7,
    // the high halves 8-15.
    const __m128i low01 = _mm_unpacklo_epi8(b0, b1);
    const __m128i high01 = _mm_unpackhi_epi8(b0, b1);
    const __m128i low23 = _mm_unpacklo_epi8(b2, b3);
    const __m128i high23 = _mm_unpackhi_epi8(b2, b3);
    auto* dst = reinterpret_cast<__m128i*>(out + x);
    // Interleaving the pairs puts each pixel's four bytes in the order 0, 1, 2, 3, which is its
    // little-endian word. The stores must keep this order: pixels 0-3, 4-7, 8-11, 12-15.
    _mm_storeu_si128(dst, _mm_unpacklo_epi16(low01, low23));
    _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(low01, low23));
    _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(high01, high23));
    _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(high01, high23));
  }
  convert_row_plain(colours + x, out + x, count - x, palette);
}

// The same with 32 pixels a step: each 128-bit lane shuffles and
// interleaves on its own (the tables stand in both), so the lanes hold
// pixels 0-15 and 16-31, put together again at the stores.
__attribute__((target("avx2"))) void convert_row_wide(const std::uint8_t* colours,
                                                      std::uint32_t* out, int count,
                                                      const PixelPalette& palette) {
  const BytePlanes planes = byte_planes(palette);
  const __m256i plane0 =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(planes[0])));
  const __m256i plane1 =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(planes[1])));
  const __m256i plane2 =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(planes[2])));
  const __m256i plane3 =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(planes[3])));
  const __m256i low_nibble = _mm256_set1_epi8(15);
  int x = 0;
  for (; x + 32 <= count; x += 32) {
    const __m256i index = _mm256_and_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + x)), low_nibble);
    const __m256i b0 = _mm256_shuffle_epi8(plane0, index);
    const __m256i b1 = _mm256_shuffle_epi8(plane1, index);
    const __m256i b2 = _mm256_shuffle_epi8(plane2, index);
    const __m256i b3 = _mm256_shuffle_epi8(plane3, index);
    const __m256i low01 = _mm256_unpacklo_epi8(b0, b1);
    const __m256i high01 = _mm256_unpackhi_epi8(b0, b1);
    const __m256i low23 = _mm256_unpacklo_epi8(b2, b3);
    const __m256i high23 = _mm256_unpackhi_epi8(b2, b3);
    // p0 now holds pixels 0-3 and 16-19, p1 4-7 and 20-23, p2 8-11 and 24-27, p3 12-15 and 28-31.
    const __m256i p0 = _mm256_unpacklo_epi16(low01, low23);
    const __m256i p1 = _mm256_unpackhi_epi16(low01, low23);
    const __m256i p2 = _mm256_unpacklo_epi16(high01, high23);
    const __m256i p3 = _mm256_unpackhi_epi16(high01, high23);
    auto* dst = reinterpret_cast<__m256i*>(out + x);
    // 0x20 joins the low lanes of two registers and 0x31 the high ones, so the four stores hold
    // pixels 0-7, 8-15, 16-23 and 24-31.
    _mm256_storeu_si256(dst, _mm256_permute2x128_si256(p0, p1, 0x20));
    _mm256_storeu_si256(dst + 1, _mm256_permute2x128_si256(p2, p3, 0x20));
    _mm256_storeu_si256(dst + 2, _mm256_permute2x128_si256(p0, p1, 0x31));
    _mm256_storeu_si256(dst + 3, _mm256_permute2x128_si256(p2, p3, 0x31));
  }
  convert_row_plain(colours + x, out + x, count - x, palette);
}
#endif

}  // namespace

void convert_row(const std::uint8_t* colours, std::uint32_t* out, int count,
                 const PixelPalette& palette) {
#ifdef ORBISDUO_SHUFFLES
  // Static, so the processor is asked once and not for every row.
  static const bool wide = __builtin_cpu_supports("avx2");
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  if (wide) {
    convert_row_wide(colours, out, count, palette);
    return;
  }
  if (shuffles) {
    convert_row_shuffled(colours, out, count, palette);
    return;
  }
#endif
  convert_row_plain(colours, out, count, palette);
}

void convert_picture(const Picture& picture, std::uint32_t* out, int pitch_pixels,
                     const PixelPalette& palette) {
  // The row offset is multiplied as ptrdiff_t, not int. Where the pitch exceeds the screen width,
  // the pixels between rows stay untouched.
  for (int y = 0; y < kScreenHeight; ++y)
    convert_row(picture[y].data(), out + static_cast<std::ptrdiff_t>(y) * pitch_pixels,
                kScreenWidth, palette);
}

}  // namespace vpc
