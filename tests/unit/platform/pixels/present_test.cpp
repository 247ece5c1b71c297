// Colour numbers to pixel words: the shuffled conversion gives exactly the
// palette's words, in any byte order, at every length and offset.
#include "platform/pixels/present.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vpc {
namespace {

TEST(Present, ConvertedRowsAreThePalettesWords) {
  std::mt19937 random(16);
  std::vector<std::uint8_t> colours(200);
  // High bits set too: only the colour number counts.
  for (std::uint8_t& c : colours) c = static_cast<std::uint8_t>(random());
  static PixelPalette bytes_reversed{};
  for (std::size_t i = 0; i < 16; ++i) bytes_reversed[i] = __builtin_bswap32(kArgbPalette[i]);
  for (const PixelPalette* palette :
       {&kArgbPalette, static_cast<const PixelPalette*>(&bytes_reversed)}) {
    for (int offset : {0, 1, 3}) {
      for (int count : {0, 1, 15, 16, 17, 31, 32, 33, 64, 127, 190}) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(count) + 1, 7);
        convert_row(colours.data() + offset, out.data(), count, *palette);
        for (int x = 0; x < count; ++x)
          ASSERT_EQ(out[static_cast<std::size_t>(x)],
                    (*palette)[colours[static_cast<std::size_t>(offset + x)] & 15])
              << "offset " << offset << ", count " << count << ", pixel " << x;
        EXPECT_EQ(out.back(), 7u) << "nothing past the row";
      }
    }
  }
}

}  // namespace
}  // namespace vpc
