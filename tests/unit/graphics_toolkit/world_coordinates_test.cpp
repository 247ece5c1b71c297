// World coordinate systems: the mapping with its two ways of making
// integers, clipping to the plot area, the dot grid and axes, XOR lines.
#include "graphics_toolkit/world_coordinates.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/test_machine.h"

namespace {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tm.start_toolkits();
    WELTCLSDEF(1, "   Welt   ", -5, 5, -5, 5, "", "");
  }
  int pixel(int x, int y) const { return tm.screen()[y][x]; }
  TestMachine tm;
};

TEST_F(WorldTest, ScalesComeFromTheWholeWindow) {
  EXPECT_DOUBLE_EQ(WELT[1].MX, 31.4);
  EXPECT_DOUBLE_EQ(WELT[1].MY, 32.0);
}

struct PointCase {
  double x;
  double y;
  int screen_x;  // -1: clipped, nothing drawn
  int screen_y;
};

class PunktTest : public WorldTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PunktTest, TruncatesTheColumnRoundsTheRowAndClips) {
  const PointCase& c = GetParam();
  const vpc::Page before = tm.snapshot();
  PUNKT(c.x, c.y, 1, 4);
  if (c.screen_x < 0) {
    EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
  } else {
    EXPECT_EQ(count_differences(before, tm.snapshot()), 1);
    EXPECT_EQ(pixel(c.screen_x, c.screen_y), 4);
  }
  EXPECT_EQ(GetColor(), AKCOLOR);
  // The viewport is the whole screen again.
  PutPixel(0, 0, 9);
  EXPECT_EQ(pixel(0, 0), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PunktTest,
    ::testing::Values(PointCase{2.5, 2.5, 240, 131},
                      PointCase{0, 0.2, 162, 51 + 154},  // 153.6 rounded
                      PointCase{-5, 5, 5, 51},           // upper left of the plot area
                      PointCase{5, 0, -1, 0},            // column 314: beyond the frame
                      PointCase{0, -5, -1, 0},           // row 320: beyond the frame
                      PointCase{0, -4.95, 162, 369},     // row 318.4: the last row inside
                      PointCase{-5.02, 0, 5, 211},       // column -0.63 truncated to 0
                      PointCase{0, 5.02, -1, 0}));       // row -0.64 rounded to -1

TEST_F(WorldTest, LineEndPointsAreTruncatedInBothAxes) {
  LINIE(0, 0.2, 0, 0.2, 1, 4);
  EXPECT_EQ(pixel(162, 51 + 153), 4);
  EXPECT_EQ(pixel(162, 51 + 154), 0);
}

TEST_F(WorldTest, LineIsCutAtThePlotAreaAndSparesTheFrame) {
  LINIE(-10, 0, 10, 0, 1, 4);
  for (int x = 5; x <= 317; ++x) ASSERT_EQ(pixel(x, 211), 4) << x;
  EXPECT_EQ(pixel(4, 211), 15);
  EXPECT_EQ(pixel(318, 211), 15);
  EXPECT_EQ(pixel(3, 211), 0);
  EXPECT_EQ(pixel(319, 211), 0);
}

TEST_F(WorldTest, LineInXorModeTwiceRestoresAndCopyModeTwiceChangesNothing) {
  WELTCLS(1);
  PUNKT(1, 1, 1, 12);
  const vpc::Page before = tm.snapshot();
  MOMENTAN = true;
  LINIE(-4, -3, 4.5, 3.7, 1, 15);
  EXPECT_GT(count_differences(before, tm.snapshot()), 200);
  LINIE(-4, -3, 4.5, 3.7, 1, 15);
  EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
  MOMENTAN = false;

  LINIE(-4, -3, 4.5, 3.7, 1, 10);
  const vpc::Page once = tm.snapshot();
  LINIE(-4, -3, 4.5, 3.7, 1, 10);
  EXPECT_EQ(count_differences(once, tm.snapshot()), 0);
  // Copy mode and the drawing colour are back for whoever draws next.
  Line(0, 0, 0, 0);
  Line(0, 0, 0, 0);
  EXPECT_EQ(pixel(0, 0), AKCOLOR);
}

struct GridCase {
  std::uint8_t world;
  std::array<int, 10> columns;
  int axis_x;
};

class GridTest : public WorldTest, public ::testing::WithParamInterface<GridCase> {};

// Everything WELTDEF draws inside the window rectangle: the frame, 100 dots
// and the two axes, nothing else.
TEST_P(GridTest, DotsAndAxesSitOnTheirPixelColumnsAndRows) {
  const GridCase& c = GetParam();
  const std::array<int, 10> rows{338, 306, 274, 242, 210, 178, 146, 114, 82, 50};
  WELTDEF(c.world, "", -2.5, 2.5, -2.5, 2.5, "", "");
  const R_INTE k = KOOR[c.world];
  std::set<std::pair<int, int>> lit;
  for (int x = k.X1; x <= k.X2; ++x) {
    lit.insert({x, k.Y1});
    lit.insert({x, k.Y2});
    lit.insert({x, 211});
  }
  for (int y = k.Y1; y <= k.Y2; ++y) {
    lit.insert({k.X1, y});
    lit.insert({k.X2, y});
    lit.insert({c.axis_x, y});
  }
  for (int y : rows)
    for (int x : c.columns) lit.insert({x, y});
  for (int y = k.Y1; y <= k.Y2; ++y)
    for (int x = k.X1; x <= k.X2; ++x)
      ASSERT_EQ(pixel(x, y), lit.count({x, y}) ? 15 : 0) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, GridTest,
    ::testing::Values(GridCase{1, {35, 67, 98, 130, 161, 192, 224, 255, 287, 318}, 161},
                      GridCase{2, {355, 387, 418, 450, 481, 512, 544, 575, 607, 638}, 481}));

TEST_F(WorldTest, NoAxisForARangeStartingAtZero) {
  WELTCLSDEF(1, "", 0, 10, 0, 10, "", "");
  WELTCLS(1);
  int lit = 0;
  for (int y = 51; y <= 369; ++y)
    for (int x = 5; x <= 317; ++x) lit += pixel(x, y) != 0;
  EXPECT_EQ(lit, 81);  // only the grid dots off the frame lines
}

TEST_F(WorldTest, WeltdefKeepsTheOldPictureWeltclsErasesItButKeepsTheTitle) {
  WELTDEF(1, "   heliozentrisches Weltbild   ", -5, 5, -5, 5, "", "");
  EXPECT_EQ(pixel(5, 31), UECOLOR);
  PUNKT(1, 1, 1, 12);
  WELTDEF(1, "   heliozentrisches Weltbild   ", -5, 5, -5, 5, "", "");
  EXPECT_EQ(pixel(5 + 188, 51 + 128), 12);
  WELTCLS(1);
  EXPECT_EQ(pixel(5 + 188, 51 + 128), 0);
  EXPECT_EQ(pixel(5, 31), UECOLOR);
  EXPECT_EQ(AKCOLOR, 15);
}

}  // namespace
