// The real system's planets as the class chooses them: the names the start
// takes, the traces of Mercury, Jupiter and Saturn on their circles against
// the closed form, their symbols, legend and box, the windows' scale and
// its marks, and the table's header.
#include "application/planet_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/application_start.h"
#include "tests/support/box_text.h"
#include "tests/support/cases.h"
#include "tests/support/test_machine.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Named {
  const char* text;
  std::optional<PlanetChoice> choice;
};

TEST(PlanetChoice, TheStartTakesOneInnerAndOneOuterPlanetByTheirEnglishNames) {
  const PlanetChoice mj{Planet::Mercury, Planet::Jupiter};
  for (const Named& c : {
           Named{"mercury,jupiter", mj},
           Named{"jupiter,mercury", mj},
           Named{"Mercury,JUPITER", mj},
           Named{"venus,mars", PlanetChoice{}},
           Named{"saturn,venus", PlanetChoice{Planet::Venus, Planet::Saturn}},
           Named{"", std::nullopt},
           Named{"mercury", std::nullopt},
           Named{"mercury,", std::nullopt},
           Named{",jupiter", std::nullopt},
           Named{"mercury,venus", std::nullopt},
           Named{"mars,jupiter", std::nullopt},
           Named{"earth,mars", std::nullopt},
           Named{"mercury, jupiter", std::nullopt},
           Named{"mercury,jupiter,saturn", std::nullopt},
           Named{"merkur,jupiter", std::nullopt},
           Named{"mercury;jupiter", std::nullopt},
       }) {
    EXPECT_EQ(parse_planets(c.text), c.choice) << "'" << c.text << "'";
  }
}

TEST(PlanetChoice, EveryRestartComesBackToThePlanetsOfTheStart) {
  TestMachine tm("", false);
  reset_program("de", std::nullopt, "saturn,mercury");
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Mercury, Planet::Saturn}));
  real_planets = {};
  restart_defaults();
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Mercury, Planet::Saturn}));
  reset_program("de", std::nullopt, "pluto,mars");
  EXPECT_EQ(real_planets, kDefaultPlanets) << "what the start refuses is the default";
}

// A planet of the real system without a date: its circle's radius, its
// trace colour.
struct Circle {
  Planet planet;
  double r;
  int colour;
};
const Circle kMercury{Planet::Mercury, 0.387, LightGray};
const Circle kJupiter{Planet::Jupiter, 5.203, Brown};
const Circle kSaturn{Planet::Saturn, 9.537, LightMagenta};

// A line of the pull-down names a pair in 21 characters, the check mark's
// three after them: in every language every pair fits.
TEST(PlanetChoice, EveryPairsNameFitsItsLineInEveryLanguage) {
  for (const Texts* language : languages()) {
    use_language(*language);
    for (const Planet inner : {Planet::Mercury, Planet::Venus})
      for (const Planet outer : {Planet::Mars, Planet::Jupiter, Planet::Saturn}) {
        const std::string line = " " + std::string(planet_name(inner)) + " " +
                                 std::string(language->planets_joint) + " " +
                                 std::string(planet_name(outer));
        EXPECT_LE(cp437(line).size(), 21u) << line;
      }
  }
  use_language(kGermanTexts);
}

struct TraceCase {
  const char* name;
  Circle inner;
  Circle outer;
  double years;  // a turn of the outer planet at least
  double ma;
};

void PrintTo(const TraceCase& c, std::ostream* os) {
  *os << c.name;
}

class NewPlanetTraces : public ::testing::TestWithParam<TraceCase> {};

// A screen pixel of the colour `colour` within a pixel of (column, row) of
// the plot area of `world`.
bool near_colour(const vpc::Page& screen, std::uint8_t world, int column, int row, int colour) {
  const R_INTE& k = KOOR[world];
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = k.X1 + 1 + column + dx;
      const int y = k.Y1 + 1 + row + dy;
      if (x > k.X1 && x < k.X2 && y > k.Y1 && y < k.Y2 && screen[y][x] == colour) return true;
    }
  return false;
}

// Both planets' traces in both windows lie on their circles about the Sun
// and on the closed form of their geocentric curves, and cover them: the
// inner at index 1, the outer at 3, each with Kepler's third law, the Earth
// on its circle of radius 1.
TEST_P(NewPlanetTraces, FollowTheClosedFormOfTheirCircles) {
  const TraceCase& c = GetParam();
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(2);
  real_planets = {c.inner.planet, c.outer.planet};
  INITPARAMETER();
  INITANWENDUNG();
  EXPECT_EQ(MA, c.ma);
  tm.set_script("wait 1\nkey a\n");
  go_to_moment(c.years);
  ASSERT_GE(T, c.years);
  const vpc::Page& screen = tm.screen();

  for (const Circle& circle : {c.inner, c.outer}) {
    SCOPED_TRACE(planet_name(circle.planet));
    const double r = circle.r;
    const double om = kTwoPi / std::pow(r, 1.5);
    const int colour = circle.colour;
    for (const std::uint8_t world : {1, 2}) {
      SCOPED_TRACE(int(world));
      const R_INTE& k = KOOR[world];
      const int width = k.X2 - k.X1 - 1;
      const int height = k.Y2 - k.Y1 - 1;
      // The closed form at every step of the run, as PUNKT maps it.
      std::vector<std::vector<bool>> on_curve(height, std::vector<bool>(width, false));
      int steps = 0, covered = 0;
      REAL t = 0;
      for (; t <= T + DT / 2; t = t + DT, ++steps) {
        double x = r * std::cos(om * t);
        double y = r * std::sin(om * t);
        if (world == 2) {
          x -= std::cos(kTwoPi * t);
          y -= std::sin(kTwoPi * t);
        }
        const int column = world_column(world, x);
        const int row = world_row_rounded(world, y);
        if (column < 0 || column >= width || row < 0 || row >= height) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (row + dy >= 0 && row + dy < height && column + dx >= 0 && column + dx < width)
              on_curve[row + dy][column + dx] = true;
        covered += near_colour(screen, world, column, row, colour);
      }
      int traced = 0, stray = 0;
      for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
          if (screen[k.Y1 + 1 + row][k.X1 + 1 + column] != colour) continue;
          ++traced;
          stray += !on_curve[row][column];
        }
      // Mercury's circle is some 60 pixels round in Jupiter's windows.
      EXPECT_GT(traced, 40);
      EXPECT_EQ(stray, 0) << "of " << traced << " pixels of the trace";
      // Other traces drawn later cross it here and there.
      EXPECT_GT(covered, 0.97 * steps) << covered << " of " << steps << " steps";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NewPlanetTraces,
    ::testing::Values(TraceCase{"mercury_jupiter", kMercury, kJupiter, 11.87, 6.25},
                      TraceCase{"mercury_saturn", kMercury, kSaturn, 29.46, 10.5}),
    CaseName());

// The legend names the planets chosen, each with its symbols and its
// trace colour; so do the box, the settings and the table's header.
TEST(NewPlanets, TheLegendTheBoxAndTheTableNameThem) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(2);
  real_planets = {Planet::Mercury, Planet::Saturn};
  measurements_shown = true;
  INITPARAMETER();
  INITANWENDUNG();
  const vpc::Page& screen = tm.screen();
  // The trace samples of the legend's rows 1 and 3.
  EXPECT_EQ(screen[422][40], LightGray);
  EXPECT_EQ(screen[458][40], LightMagenta);
  const std::vector<std::string> rows = box_rows(screen);
  EXPECT_EQ(rows[0].substr(0, 8), "Merkur  ") << "six rows for the inner planet";
  EXPECT_EQ(rows[6].substr(0, 8), "Saturn  ");
  EXPECT_EQ(name_of_planet(orbit_setup(), 0), "Merkur");
  const std::string header = table_header(real_planets);
  EXPECT_NE(header.find(";Planet A/Merkur x;"), std::string::npos) << header;
  EXPECT_NE(header.find(";Erdabstand Planet B/Saturn;"), std::string::npos) << header;
  EXPECT_EQ(header.find("Venus"), std::string::npos) << header;
  EXPECT_EQ(header.find("Mars"), std::string::npos) << header;
}

// Beyond Mars the windows carry the scale: a stroke on each axis at every
// whole AU (longer at every fifth) and the fifth labelled; Mars's windows,
// the Parts' own, have none.
TEST(NewPlanets, TheAxesCarryMarksOfWholeAstronomicalUnitsBeyondMars) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(2);
  const vpc::Page mars = tm.screen();
  real_planets = {Planet::Venus, Planet::Jupiter};
  INITPARAMETER();
  INITANWENDUNG();
  const vpc::Page& jupiter = tm.screen();
  for (const std::uint8_t world : {1, 2}) {
    const R_INTE& k = KOOR[world];
    // The horizontal axis's row and the vertical axis's column.
    const int axis_y = 211;
    const int axis_x = world == 1 ? 161 : 481;
    for (int n = -6; n <= 6; ++n) {
      if (n == 0) continue;
      const int x = k.X1 + 1 + world_column(world, n);
      const int y = k.Y1 + 1 + world_row_rounded(world, n);
      const int half = n % 5 == 0 ? 2 : 1;
      for (int d = -half; d <= half; ++d) {
        EXPECT_EQ(jupiter[axis_y + d][x], White) << n << " AU on the horizontal axis";
        EXPECT_EQ(jupiter[y][axis_x + d], White) << n << " AU on the vertical axis";
      }
      EXPECT_NE(mars[axis_y + 1][x], White) << "no mark at " << n << " in Mars's window";
    }
    // "5 AE" below the mark of 5 AU, in the small font.
    const int five = k.X1 + 1 + world_column(world, 5);
    int lit = 0;
    for (int y = axis_y + 4; y < axis_y + 14; ++y)
      for (int x = five - 12; x <= five + 12; ++x) lit += jupiter[y][x] == White;
    EXPECT_GT(lit, 10) << "the label of 5 AU";
  }
}

}  // namespace
