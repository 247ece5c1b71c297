// The afterglow: a frame holds each pixel's brightest colour since the frame
// before; the frame after shows the page as it is. It takes in only the rows
// that changed and writes only the rows of a frame that may differ.
#include "platform/pixels/afterglow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

Rows rows_of(std::initializer_list<int> ys) {
  Rows rows;
  for (int y : ys) rows.add(y);
  return rows;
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
  Rows rows = Rows::all();
  EXPECT_FALSE(glow.join(empty, Rows::all(), rows, frame));
  glow.take_in(symbols, rows_of({100}));
  glow.take_in(empty, rows_of({100}));
  rows = rows_of({100, 200});
  EXPECT_TRUE(glow.join(figure, rows_of({100, 200}), rows, frame));
  EXPECT_EQ(frame[100][100], 9);
  EXPECT_EQ(frame[200][300], 15);
  // The page as it stands since that frame: the lit row is written again.
  rows.clear();
  EXPECT_FALSE(glow.join(figure, Rows{}, rows, frame));
  EXPECT_TRUE(rows.contains(100));
  EXPECT_EQ(frame, figure);
}

// Pages that change a few rows at a time, taken in at holds and joined at
// frames row by row, give the frames of the whole-picture rule: the page,
// or after holds each pixel's brightest colour of the holds and the page.
TEST(Afterglow, RowByRowGivesTheFramesOfTheWholePicture) {
  static Page page;
  static Picture frame;
  static Picture glow_whole;
  page = {};
  std::mt19937 random(25);
  Afterglow glow;
  // What changed since the afterglow last looked, and since the last frame.
  Rows since_look = Rows::all();
  Rows since_frame = Rows::all();
  glow.join(page, since_look, since_frame, frame);
  since_look.clear();
  since_frame.clear();
  bool holding = false;
  for (int step = 0; step < 600; ++step) {
    const int rows_drawn = static_cast<int>(random() % 4);
    for (int r = 0; r < rows_drawn; ++r) {
      const int y = static_cast<int>(random() % kScreenHeight);
      for (int n = 0; n < 20; ++n)
        page[y][random() % kScreenWidth] = static_cast<std::uint8_t>(random() % 16);
      since_look.add(y);
      since_frame.add(y);
    }
    const unsigned what = random() % 6;
    if (what < 3) {
      // A hold.
      if (!holding) glow_whole = page;
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
          if (kBrightness[page[y][x]] > kBrightness[glow_whole[y][x]])
            glow_whole[y][x] = page[y][x];
      holding = true;
      glow.take_in(page, since_look);
      since_look.clear();
      continue;
    }
    if (what == 3) {
      // The holds let go without a frame.
      holding = false;
      glow.let_go();
      continue;
    }
    // A frame.
    Picture& want = glow_whole;
    if (holding) {
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
          if (kBrightness[page[y][x]] > kBrightness[want[y][x]]) want[y][x] = page[y][x];
    } else {
      want = page;
    }
    const bool differs = glow.join(page, since_look, since_frame, frame);
    ASSERT_EQ(frame, want) << "step " << step;
    ASSERT_EQ(differs, want != page) << "step " << step;
    since_look.clear();
    since_frame.clear();
    holding = false;
  }
}

TEST(Afterglow, ARowTakesTheBrighterColourOfEachPixel) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 50; ++trial) {
    std::array<std::uint8_t, kScreenWidth> glow{};
    std::array<std::uint8_t, kScreenWidth> row{};
    for (int x = 0; x < kScreenWidth; ++x) {
      glow[x] = static_cast<std::uint8_t>(random() % 16);
      // Now and then a row the glow already equals.
      row[x] = trial % 5 == 0 ? glow[x] : static_cast<std::uint8_t>(random() % 16);
    }
    std::array<std::uint8_t, kScreenWidth> want = glow;
    bool differs = false;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (kBrightness[row[x]] > kBrightness[want[x]]) want[x] = row[x];
      differs = differs || want[x] != row[x];
    }
    EXPECT_EQ(brighten_row(glow.data(), row.data()), differs) << trial;
    EXPECT_EQ(glow, want) << trial;
  }
}

}  // namespace
}  // namespace vpc
