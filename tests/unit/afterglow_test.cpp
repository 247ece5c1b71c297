// The afterglow: a frame joins each pixel's brightest colour of the holds
// taken in with the page; the frame after shows the page as it is.
#include "platform/afterglow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vpc {
namespace {

TEST(Afterglow, BrightnessRanksEveryColourOnce) {
  std::array<std::uint8_t, 16> sorted = kBrightness;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(kBrightness[0], 0);                 // black
  EXPECT_EQ(kBrightness[15], 15);               // white
  EXPECT_GT(kBrightness[14], kBrightness[12]);  // yellow over light red
  EXPECT_GT(kBrightness[8], kBrightness[1]);    // dark grey over blue
}

TEST(Afterglow, AFrameJoinsWhatWasDrawnOneAfterTheOther) {
  static Page empty;
  static Page symbols;
  static Page figure;
  static Picture frame;
  empty = {};
  symbols = {};
  figure = {};
  symbols[100][100] = 9;  // a light blue symbol
  figure[200][300] = 15;  // a white line of the figure
  figure[100][100] = 1;   // a darker colour under the symbol
  Afterglow glow;
  EXPECT_FALSE(glow.join(empty, frame));
  glow.take_in(symbols, 1);
  glow.take_in(empty, 2);
  EXPECT_TRUE(glow.join(figure, frame));
  EXPECT_EQ(frame[100][100], 9);
  EXPECT_EQ(frame[200][300], 15);
  // The page as it stands since that frame.
  EXPECT_FALSE(glow.join(figure, frame));
  EXPECT_EQ(frame, figure);
}

}  // namespace
}  // namespace vpc
