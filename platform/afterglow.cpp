// The brightest colour per pixel: on x86 with SSSE3 the ranks come from a
// byte shuffle, 16 pixels at a time; elsewhere from the table.
#include "platform/afterglow.h"

#include <cstring>

#include "platform/present.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORBISDUO_SHUFFLES 1
#endif

namespace vpc {

// Each rank counts the colours that come before this one, by luma and then by number, so the ranks
// are a permutation of 0 to 15 even where two colours share a luma. Equal ranks therefore mean the
// same colour, and a strict comparison is enough below.
const std::array<std::uint8_t, 16> kBrightness = [] {
  std::array<int, 16> luma{};
  for (std::size_t i = 0; i < 16; ++i)
    luma[i] = 299 * kPalette[i].r + 587 * kPalette[i].g + 114 * kPalette[i].b;
  std::array<std::uint8_t, 16> rank{};
  for (std::size_t i = 0; i < 16; ++i)
    for (std::size_t j = 0; j < 16; ++j)
      if (luma[j] < luma[i] || (luma[j] == luma[i] && j < i)) ++rank[i];
  return rank;
}();

namespace {

constexpr int kPixels = kScreenWidth * kScreenHeight;

void brightest_plain(std::uint8_t* glow, const std::uint8_t* page) {
  for (int i = 0; i < kPixels; ++i) {
    const std::uint8_t p = page[i] & 15;
    if (kBrightness[p] > kBrightness[glow[i] & 15]) glow[i] = p;
  }
}

#ifdef ORBISDUO_SHUFFLES
// Needs kPixels to be a multiple of 16 (640 x 480 gives 19200 blocks) and a processor with SSSE3,
// because the attribute enables those instructions for this function alone.
__attribute__((target("ssse3"))) void brightest_shuffled(std::uint8_t* glow,
                                                         const std::uint8_t* page) {
  const __m128i ranks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBrightness.data()));
  // The shuffle yields 0 for an index byte whose top bit is set, so both inputs are first cut to
  // their low four bits.
  const __m128i low_nibble = _mm_set1_epi8(15);
  for (int i = 0; i < kPixels; i += 16) {
    auto* g = reinterpret_cast<__m128i*>(glow + i);
    const __m128i old = _mm_and_si128(_mm_loadu_si128(g), low_nibble);
    const __m128i now =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(page + i)), low_nibble);
    // A mask byte is 0xFF where the page is brighter, else 0: rank 9 over an old 3 takes the
    // page's colour, 3 over an old 9 keeps the glow.
    const __m128i brighter =
        _mm_cmpgt_epi8(_mm_shuffle_epi8(ranks, now), _mm_shuffle_epi8(ranks, old));
    _mm_storeu_si128(g,
                     _mm_or_si128(_mm_and_si128(brighter, now), _mm_andnot_si128(brighter, old)));
  }
}
#endif

void brightest(Picture& glow, const Page& page) {
#ifdef ORBISDUO_SHUFFLES
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  if (shuffles) {
    brightest_shuffled(&glow[0][0], &page[0][0]);
    return;
  }
#endif
  brightest_plain(&glow[0][0], &page[0][0]);
}

}  // namespace

void Afterglow::take_in(const Page& page, std::uint64_t generation) {
  // The generation counts only while holding: after a join the next page is copied even if its
  // number is unchanged, which also discards the old glow.
  if (!holding_) {
    glow_ = page;
  } else if (generation != generation_) {
    brightest(glow_, page);
  }
  holding_ = true;
  generation_ = generation;
}

bool Afterglow::join(const Page& page, Picture& out) {
  if (!holding_) {
    out = page;
    return false;
  }
  brightest(glow_, page);
  out = glow_;
  holding_ = false;
  return std::memcmp(&out[0][0], &page[0][0], sizeof(Page)) != 0;
}

}  // namespace vpc
