// The application screen: world windows, legend, clock box and central
// bodies.
#include <gtest/gtest.h>

#include <utility>

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "tests/support/box_text.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

class WorldViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tm.start_toolkits();
    INITSPRITES();
    N = 3;
    DATEIART = 1;
    PUNKTART = 2;
    XUHR = 280;
    YUHR = 400;
    NETZ = true;
    LEGENDE = true;
    UHR = true;
    // Comes after the model is chosen, and a test that changes the model's date calls it again so
    // that the coordinates follow.
    INITKOORDINATEN();
  }
  int pixel(int x, int y) const { return tm.screen()[y][x]; }
  // Pixels of colour `colour` and whether all of them lie in the rectangle.
  int count(int colour, int x1, int y1, int x2, int y2, bool& all_inside) const {
    int n = 0;
    // Stays true when no pixel has the colour, so the flag means something only together with the
    // count.
    all_inside = true;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (pixel(x, y) == colour) {
          ++n;
          all_inside = all_inside && x >= x1 && x <= x2 && y >= y1 && y <= y2;
        }
    return n;
  }
  TestMachine tm;
};

TEST_F(WorldViewsTest, ScreenLayoutWithAndWithoutGrid) {
  WELTDEFINIEREN();
  EXPECT_EQ(pixel(0, 0), 1);
  EXPECT_EQ(pixel(639, 479), 1);
  EXPECT_EQ(pixel(4, 50), 15);  // frames
  EXPECT_EQ(pixel(638, 370), 15);
  EXPECT_EQ(pixel(5, 31), 14);  // title bars
  EXPECT_EQ(pixel(380, 31), 14);
  EXPECT_EQ(pixel(4, 393), 15);    // legend frame
  EXPECT_EQ(pixel(280, 400), 14);  // clock frame
  EXPECT_EQ(pixel(300, 430), 0);
  EXPECT_EQ(pixel(35, 338), 15);  // grid and axes
  EXPECT_EQ(pixel(161, 100), 15);
  EXPECT_EQ(pixel(600, 211), 15);
  EXPECT_DOUBLE_EQ(WELT[2].MX, 31.4);

  // The grid and clock points checked above must now show the ground, black in the windows and
  // blue under the clock, while frames and title bars stay.
  NETZ = false;
  UHR = false;
  WELTDEFINIEREN();
  EXPECT_EQ(pixel(35, 338), 0);
  EXPECT_EQ(pixel(161, 100), 0);
  EXPECT_EQ(pixel(4, 50), 15);
  EXPECT_EQ(pixel(5, 31), 14);
  EXPECT_EQ(pixel(280, 400), 1);
}

TEST_F(WorldViewsTest, LegendListsAllFourBodiesInTheirTraceColours) {
  const std::array<std::array<int, 4>, 2> colours{{{14, 11, 12, 13}, {14, 10, 11, 12}}};
  for (std::int16_t model : {1, 2}) {
    DATEIART = model;
    // The legend names the bodies whether or not these two are switched on.
    VENUS_ = false;
    MARS_ = false;
    PLANETENLEGENDE(true);
    for (int row = 0; row < 4; ++row) {
      // Rows are 18 pixels apart, so the samples lie at y = 404, 422, 440 and 458.
      const int y = 400 + 18 * row + 4;
      EXPECT_EQ(pixel(30, y), colours[model - 1][row]) << model << ", " << row;
      EXPECT_EQ(pixel(80, y), colours[model - 1][row]) << model << ", " << row;
    }
    EXPECT_EQ(AKCOLOR, 15);
  }
}

TEST_F(WorldViewsTest, HidingLegendAndClockFillsExactlyTheirBoxesBlue) {
  bool inside = false;
  // Colour 2 everywhere first, so that each blue pixel found later was painted by the calls under
  // test.
  FARBBLOCK(0, 0, 639, 479, 2);
  PLANETENLEGENDE(true);
  PLANETENLEGENDE(false);
  // The box is 210 - 4 + 1 = 207 wide and 479 - 393 + 1 = 87 high. As many blue pixels as its
  // area, none of them outside, leaves no gap in it.
  EXPECT_EQ(count(1, 4, 393, 210, 479, inside), 207 * 87);
  EXPECT_TRUE(inside);

  // Filled anew because the legend's box is still blue and would be counted outside the clock's.
  FARBBLOCK(0, 0, 639, 479, 2);
  UHRRAHMEN(true);
  UHRRAHMEN(false);
  EXPECT_EQ(count(1, 280, 400, 440, 440, inside), 161 * 41);
  EXPECT_TRUE(inside);
}

TEST_F(WorldViewsTest, ClockWritesTheTimeBetweenEqualsSignAndUnit) {
  UHRRAHMEN(true);
  const vpc::Page frame = tm.snapshot();
  T = 0;
  UHRZEIT();
  const vpc::Page zero = tm.snapshot();
  T = 12.34;
  UHRZEIT();
  // "0.00" right-aligned: three blanks, then "0.00" from x = 369.
  int zero_outside = 0;
  int changed_outside = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // The field holds seven characters of 8 pixels from x = 345; the three blanks before 0.00
      // end at 345 + 3 * 8 = 369.
      const bool in_field = x >= 345 && x <= 401 && y >= 420 && y <= 430;
      zero_outside += frame[y][x] != zero[y][x] && !(in_field && x >= 369);
      changed_outside += zero[y][x] != pixel(x, y) && !in_field;
    }
  EXPECT_GT(count_differences(frame, zero), 0);
  EXPECT_EQ(zero_outside, 0);
  EXPECT_GT(count_differences(zero, tm.snapshot()), 0);
  EXPECT_EQ(changed_outside, 0);
  // Back from 12.34 to the shorter 0.00: the blank in front must wipe out the leading digit, or
  // the picture would differ from the first one.
  T = 0;
  UHRZEIT();
  EXPECT_EQ(count_differences(zero, tm.snapshot()), 0);
}

TEST_F(WorldViewsTest, ForTheRealSystemAtADateTheClockShowsTheDate) {
  DATEIART = 2;
  sky_date = CalendarDate{2026, 12, 30};
  INITKOORDINATEN();
  UHRRAHMEN(true);
  // No line in years under the caption: the date at once, nothing else.
  EXPECT_EQ(read_field(tm.screen(), 284, 420, 4), std::string(4, ' '));
  EXPECT_EQ(read_field(tm.screen(), 320, 420, 10), "30.12.2026");
  // Twelve steps of a quarter day are three days, which carries 30 December over the year's end to
  // 2 January.
  for (const auto& [steps, shown] : {std::pair{0, "30.12.2026"}, std::pair{12, "02.01.2027"}}) {
    T = 0;
    // Added up step by step as in a run, so that the clock's date has to bear the rounding errors
    // of the sum.
    for (int step = 0; step < steps; ++step) T = T + 1 / 1461.0;
    UHRZEIT();
    EXPECT_EQ(read_field(tm.screen(), 320, 420, 10), shown);
  }
  // The date is global and would carry over into later tests; the coordinates are computed again
  // without it.
  sky_date.reset();
  INITKOORDINATEN();
}

// The note at the end of the dates stands in the clock's box, drawn for it
// when the clock is off, and goes with the box as it was.
TEST_F(WorldViewsTest, TheRangesEndIsNotedInTheClocksBox) {
  DATEIART = 2;
  sky_date = CalendarDate{2100, 12, 31};
  INITKOORDINATEN();
  // With the clock on, its box must return with the time in it; with the clock off, the bare
  // ground must return.
  for (const bool clock : {true, false}) {
    UHR = clock;
    UHRRAHMEN(UHR);
    const vpc::Page before = tm.snapshot();
    range_end_note(true);
    EXPECT_EQ(text_at(tm.screen(), 284, 405, 19, true), " nur 1900 bis 2100");
    EXPECT_EQ(read_field(tm.screen(), 320, 420, 10), "31.12.2100");
    range_end_note(false);
    EXPECT_EQ(count_differences(before, tm.snapshot()), 0) << clock;
  }
  sky_date.reset();
  INITKOORDINATEN();
}

TEST_F(WorldViewsTest, CentralBodiesAreCopiedOverWhatIsThere) {
  for (std::int16_t type : {1, 2, 3}) {
    PUNKTART = type;
    FARBBLOCK(0, 0, 639, 479, 2);
    // Drawn twice on purpose: an XOR drawing would cancel itself the second time, while a copy
    // leaves the picture as it is.
    ZENTRALKOERPER();
    ZENTRALKOERPER();
    for (const auto& [image, left] : {std::pair{PLANETP[0][type], 156}, {PLANETP[2][type], 477}}) {
      const int w = image_format::width(image);
      const int h = image_format::height(image);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(pixel(left + x, 204 + y), image_format::pixel(image, x, y))
              << type << ": " << x;
      // The first column to the right of the picture keeps the fill colour, so the copy is no
      // wider than its image.
      EXPECT_EQ(pixel(left + w, 204), 2);
    }
  }
}

}  // namespace
