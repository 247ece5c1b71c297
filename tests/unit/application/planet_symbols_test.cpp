// Planet symbols and quadrilateral: which bodies and segments appear for
// each model and choice of optional planets, where the images sit, and the
// XOR discipline that takes them away again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/image_format.h"
#include "tests/support/test_machine.h"

namespace {

// A screen position with x as the column and y as the row; the page itself is indexed the other
// way round, [y][x].
struct Point {
  int x;
  int y;
};

// Screen pixel of a world point, column and row truncated as LINIE does.
Point line_pixel(int world, double x, double y) {
  const R_REAL& w = WELT[world];
  // The inside of a window begins one pixel after X1 and Y1. Rows grow downwards while the world's
  // y grows upwards, hence the distance from the upper limit Y2.
  return {KOOR[world].X1 + 1 + static_cast<int>((x - w.X1) * w.MX),
          KOOR[world].Y1 + 1 + static_cast<int>((w.Y2 - y) * w.MY)};
}

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular from p, as a fraction of the way from a to b. Limiting it
  // to 0 to 1 makes points beyond an end measure to that end, and a segment of length 0 is treated
  // as the point a.
  double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

struct FigureCase {
  std::int16_t model;
  bool venus;
  bool mars;
  // Segments as pairs of body indices, the same in both worlds.
  std::vector<std::pair<int, int>> segments;
  // Bodies with a symbol in world 1 and in world 2.
  std::vector<int> helio_symbols;
  // The body at the centre of a world has no entry in its list: the Sun, 0, is missing from the
  // heliocentric one and the Earth from this one.
  std::vector<int> geo_symbols;
};

class FigureTest : public ::testing::TestWithParam<FigureCase> {
 protected:
  // The order counts: the model and the choice of planets are set before the orbits and worlds are
  // built, and T only after INITKOORDINATEN, which puts it back to 0.
  void SetUp() override {
    tm.start_toolkits();
    INITSPRITES();
    const FigureCase& c = GetParam();
    N = 3;
    DATEIART = c.model;
    VENUS_ = c.venus;
    MARS_ = c.mars;
    // Selects the symbols in column 2 of PLANETP, the column the symbol test compares with.
    PUNKTART = 2;
    NETZ = false;
    LEGENDE = false;
    UHR = false;
    // Where the legend was drawn last: blanking it covers only its box.
    XTAB = 10;
    YTAB = 400;
    INITKOORDINATEN();
    WELTDEFINIEREN();
    T = 0.3;  // every body well apart from the others
    BERECHNEKOORDINATEN();
  }
  int earth() const { return GetParam().model == 1 ? 1 : 2; }
  // Position of body i in world 1 (heliocentric) or 2 (geocentric).
  std::pair<double, double> at(int world, int i) const {
    // Seen from the Earth every position is taken relative to it, which puts the Earth at the
    // origin and the Sun at minus the Earth's place.
    if (world == 1) return {X[i], Y[i]};
    return {X[i] - X[earth()], Y[i] - Y[earth()]};
  }
  // Rows of PLANETP follow the symbols and not the body numbers. In model 2 the two agree; in
  // model 1 bodies 1, 2 and 3 use rows 2, 3 and 4.
  int symbol_row(int i) const {
    if (i == 0) return 0;
    if (i == earth()) return 2;
    if (GetParam().model == 1) return i == 2 ? 3 : 4;
    return i;
  }
  TestMachine tm;
};

TEST_P(FigureTest, QuadrilateralHasExactlyTheTabledSegmentsAndIsErasedByASecondCall) {
  const FigureCase& c = GetParam();
  const vpc::Page before = tm.snapshot();
  MOMENTAN = true;
  ZEICHNEECK();
  const vpc::Page shown = tm.snapshot();
  std::vector<std::pair<Point, Point>> drawn;
  for (int world : {1, 2})
    for (auto [a, b] : c.segments) {
      const auto [ax, ay] = at(world, a);
      const auto [bx, by] = at(world, b);
      drawn.push_back({line_pixel(world, ax, ay), line_pixel(world, bx, by)});
    }
  for (const auto& [a, b] : drawn) {
    // One lit pixel among the nine around the midpoint is enough, because halving and the line's
    // own rounding can miss the exact pixel by one.
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    int lit = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) lit += shown[mid.y + dy][mid.x + dx] == 15;
    EXPECT_GT(lit, 0) << "segment through " << mid.x << ", " << mid.y;
  }
  int stray = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // Each changed pixel must lie near some expected segment. The limit of 1.5 just admits a
      // diagonal neighbour at 1.41, so an extra segment between other bodies would show up as
      // stray pixels.
      if (before[y][x] == shown[y][x]) continue;
      double nearest = 1e9;
      for (const auto& [a, b] : drawn)
        nearest = std::fmin(nearest, distance_to_segment({x, y}, a, b));
      stray += nearest > 1.5;
    }
  EXPECT_EQ(stray, 0);
  // Nothing has changed since the first call, so the same pixels are XORed again and the old
  // picture returns.
  ZEICHNEECK();
  MOMENTAN = false;
  EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
}

TEST_P(FigureTest, SymbolsOfTheShownBodiesSitWithTheirPixel5And6OnTheBody) {
  const FigureCase& c = GetParam();
  const vpc::Page before = tm.snapshot();
  ZEICHNESYMBOLE();
  const vpc::Page shown = tm.snapshot();
  std::vector<std::pair<Point, const std::uint8_t*>> placed;
  for (int world : {1, 2})
    for (int i : world == 1 ? c.helio_symbols : c.geo_symbols) {
      const auto [x, y] = at(world, i);
      // Taking off 5 columns and 6 rows gives the image's top left corner, so that its pixel (5,
      // 6) falls on the body. The row is rounded here, unlike in line_pixel.
      const Point p{KOOR[world].X1 + 1 + world_column(world, x) - 5,
                    KOOR[world].Y1 + 1 + world_row_rounded(world, y) - 6};
      placed.push_back({p, PLANETP[symbol_row(i)][2]});
    }
  // Shows at the end that at least one image was compared; with an empty list the loops would pass
  // without testing anything.
  int covered = 0;
  for (const auto& [p, image] : placed) {
    const int w = image_format::width(image);
    const int h = image_format::height(image);
    covered += w * h;
    // XOR of the screens before and after gives back the image, whatever lay underneath. This
    // holds only while no two symbols overlap, which the choice of T sees to.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(shown[p.y + y][p.x + x] ^ before[p.y + y][p.x + x],
                  image_format::pixel(image, x, y))
            << p.x << ", " << p.y;
  }
  // Starts with all changed pixels and takes off those within the images; what remains was drawn
  // elsewhere.
  int changed_outside = count_differences(before, shown);
  for (const auto& [p, image] : placed) {
    const int w = image_format::width(image);
    const int h = image_format::height(image);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        changed_outside -= before[p.y + y][p.x + x] != shown[p.y + y][p.x + x];
  }
  EXPECT_EQ(changed_outside, 0);
  EXPECT_GT(covered, 0);
  ZEICHNESYMBOLE();
  EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
}

// With both optional planets off there is one segment, Sun to Earth. One planet makes a triangle,
// and both make the closed round 0, 1, 2, 3, 0.
INSTANTIATE_TEST_SUITE_P(
    ModelsAndPlanets, FigureTest,
    ::testing::Values(
        FigureCase{1, false, false, {{0, 1}}, {1}, {0}},
        FigureCase{1, false, true, {{0, 1}, {1, 3}, {3, 0}}, {1, 3}, {0, 3}},
        FigureCase{1, true, false, {{0, 1}, {1, 2}, {2, 0}}, {1, 2}, {0, 2}},
        FigureCase{1, true, true, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {1, 2, 3}, {0, 2, 3}},
        FigureCase{2, false, false, {{0, 2}}, {2}, {0}},
        FigureCase{2, false, true, {{0, 2}, {2, 3}, {3, 0}}, {2, 3}, {0, 3}},
        FigureCase{2, true, false, {{0, 1}, {1, 2}, {2, 0}}, {1, 2}, {0, 1}},
        FigureCase{2, true, true, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {1, 2, 3}, {0, 1, 3}}));

TEST(PlanetSymbols, PointersFollowTheirNames) {
  INITSPRITES();
  // The first index is the first digit of the name and the second index the second digit.
  EXPECT_EQ(PLANETP[2][3], P23P);
  EXPECT_EQ(PLANETP[4][2], P42P);
  EXPECT_EQ(PLANETP[0][1], P01P);
  EXPECT_EQ(image_format::width(P32P), 14);
  EXPECT_EQ(image_format::height(P32P), 13);
  EXPECT_EQ(image_format::width(LEHRP), 71);
  EXPECT_EQ(image_format::width(BAYP), 37);
  EXPECT_EQ(image_format::width(HOHP), 39);
}

TEST(PlanetSymbols, SymbolAcrossTheWindowEdgeIsCutAndRestored) {
  TestMachine tm;
  tm.start_toolkits();
  INITSPRITES();
  WELTDEF(1, "", -5, 5, -5, 5, "", "");
  WELTCLS(1);
  const vpc::Page before = tm.snapshot();
  // The upper left corner, a point just inside the lower right one, and a place close to the left
  // edge: at each of them part of the image would reach beyond the window.
  for (auto [x, y] : {std::pair{-5.0, 5.0}, {4.99, -4.99}, {-4.9, 0.0}}) {
    ZEICHENP(x, y, 1, 3, 2);
    const vpc::Page shown = tm.snapshot();
    // Counts changes beyond columns 5 to 317 and rows 51 to 369, where a symbol that is not cut
    // would spill over.
    int outside = 0;
    for (int row = 0; row < kScreenHeight; ++row)
      for (int col = 0; col < kScreenWidth; ++col)
        outside +=
            before[row][col] != shown[row][col] && (col < 5 || col > 317 || row < 51 || row > 369);
    // A symbol left out altogether would also change nothing outside, so some part of it has to
    // appear.
    EXPECT_GT(count_differences(before, shown), 0) << x;
    EXPECT_EQ(outside, 0) << x;
    // The second call must cut the image at the same pixels as the first, or remains of it would
    // stay at the edge.
    ZEICHENP(x, y, 1, 3, 2);
    EXPECT_EQ(count_differences(before, tm.snapshot()), 0) << x;
  }
}

}  // namespace
