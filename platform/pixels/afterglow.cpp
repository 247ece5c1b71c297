// The brightest colour per pixel, a row at a time: on x86 with AVX2 the
// ranks come from a byte shuffle 32 pixels at a time, with SSSE3 16 at a
// time; elsewhere from the table.
#include "platform/pixels/afterglow.h"

#include <cstring>

#include "platform/pixels/present.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORBISDUO_SHUFFLES 1
#endif

namespace vpc {

// The luma weights are scaled by 1000 to stay in integers. A colour's rank is the number of
// colours darker than it, and equal lumas are ordered by colour number, so the ranks are 0 to 15
// without repeats and two different colours never tie.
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

// The row differs where the glow keeps a colour other than the page's. A glow pixel of rank 12
// over a page pixel of rank 3 stays and counts as different; with the ranks swapped the page's
// colour takes over and the two agree.
bool brightest_plain(std::uint8_t* glow, const std::uint8_t* row) {
  bool differs = false;
  for (int i = 0; i < kScreenWidth; ++i) {
    const std::uint8_t p = row[i] & 15;
    const std::uint8_t g = glow[i] & 15;
    if (kBrightness[p] > kBrightness[g]) {
      glow[i] = p;
    } else {
      glow[i] = g;
      differs = differs || g != p;
    }
  }
  return differs;
}

#ifdef ORBISDUO_SHUFFLES
// The shuffle serves as a 16-entry table lookup: each colour number picks its rank from one
// register. The mask to four bits is needed because a shuffle index with its top bit set yields 0.
// Ranks stay below 16, so the signed comparison is right. The width must be a multiple of 16, as
// 640 is.
__attribute__((target("ssse3"))) bool brightest_shuffled(std::uint8_t* glow,
                                                         const std::uint8_t* row) {
  const __m128i ranks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBrightness.data()));
  const __m128i low_nibble = _mm_set1_epi8(15);
  __m128i differs = _mm_setzero_si128();
  for (int i = 0; i < kScreenWidth; i += 16) {
    auto* g = reinterpret_cast<__m128i*>(glow + i);
    const __m128i old = _mm_and_si128(_mm_loadu_si128(g), low_nibble);
    const __m128i now =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), low_nibble);
    const __m128i brighter =
        _mm_cmpgt_epi8(_mm_shuffle_epi8(ranks, now), _mm_shuffle_epi8(ranks, old));
    const __m128i kept =
        _mm_or_si128(_mm_and_si128(brighter, now), _mm_andnot_si128(brighter, old));
    _mm_storeu_si128(g, kept);
    differs = _mm_or_si128(differs, _mm_xor_si128(kept, now));
  }
  // Only a row without any difference compares equal to zero in all 16 bytes, which gives the mask
  // 0xFFFF.
  return _mm_movemask_epi8(_mm_cmpeq_epi8(differs, _mm_setzero_si128())) != 0xFFFF;
}

__attribute__((target("avx2"))) bool brightest_wide(std::uint8_t* glow, const std::uint8_t* row) {
  // This shuffle looks up within each 128-bit half separately, so both halves need their own copy
  // of the ranks.
  const __m256i ranks = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBrightness.data())));
  const __m256i low_nibble = _mm256_set1_epi8(15);
  __m256i differs = _mm256_setzero_si256();
  for (int i = 0; i < kScreenWidth; i += 32) {
    auto* g = reinterpret_cast<__m256i*>(glow + i);
    const __m256i old = _mm256_and_si256(_mm256_loadu_si256(g), low_nibble);
    const __m256i now =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i)), low_nibble);
    const __m256i brighter =
        _mm256_cmpgt_epi8(_mm256_shuffle_epi8(ranks, now), _mm256_shuffle_epi8(ranks, old));
    const __m256i kept = _mm256_blendv_epi8(old, now, brighter);
    _mm256_storeu_si256(g, kept);
    differs = _mm256_or_si256(differs, _mm256_xor_si256(kept, now));
  }
  return _mm256_testz_si256(differs, differs) == 0;
}
#endif

}  // namespace

bool brighten_row(std::uint8_t* glow, const std::uint8_t* row) {
#ifdef ORBISDUO_SHUFFLES
  // The processor is asked once, at the first call; the widest form it supports wins.
  static const bool wide = __builtin_cpu_supports("avx2");
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  if (wide) return brightest_wide(glow, row);
  if (shuffles) return brightest_shuffled(glow, row);
#endif
  return brightest_plain(glow, row);
}

void Afterglow::look(const Page& page, const Rows& changed) {
  if (!started_) {
    glow_ = page;
    lit_.clear();
    started_ = true;
    return;
  }
  // Rows lit by the last hold are reset even when the page did not change there, or their old glow
  // would leak into the next one.
  if (!holding_) {
    // A new hold starts from the page.
    lit_.for_each([&](int y) { glow_[y] = page[y]; });
    lit_.clear();
    changed.for_each([&](int y) { glow_[y] = page[y]; });
    return;
  }
  // Rows outside `changed` need no look: their page pixels are the same, so neither their glow nor
  // their lit state can change.
  changed.for_each([&](int y) {
    if (brighten_row(glow_[y].data(), page[y].data())) {
      lit_.add(y);
    } else {
      // The page has caught up with the glow in this row, if it was lit.
      lit_.remove(y);
    }
  });
}

// Holding is set only after the look, so the first hold replaces the old glow and later ones add
// to it.
void Afterglow::take_in(const Page& page, const Rows& changed) {
  look(page, changed);
  holding_ = true;
}

// If row 5 was lit in the last frame and nothing is held now, it is written again from the page
// although `changed` lacks it; otherwise the glow would stay in `out`.
bool Afterglow::join(const Page& page, const Rows& changed, Rows& rows, Picture& out) {
  look(page, changed);
  if (!holding_) {
    // The page, and where the frame before showed more, the page again.
    rows |= shown_lit_;
    shown_lit_.clear();
    rows.for_each([&](int y) { out[y] = page[y]; });
    return false;
  }
  rows |= lit_;
  rows |= shown_lit_;
  rows.for_each([&](int y) { out[y] = glow_[y]; });
  shown_lit_ = lit_;
  // lit_ is kept when the hold ends, because the next look needs it to know which rows to reset.
  holding_ = false;
  return !shown_lit_.empty();
}

}  // namespace vpc
