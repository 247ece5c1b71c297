// The orbit model: constants per model, Kepler's third law and the closed
// form in T; the real system at a date.
#include <gtest/gtest.h>

#include <cmath>

#include "application/calendar_dates.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"

namespace {

// r and om are indexed like the globals R and OM: bodies run from 1 to 3, and slot 0 is a filler
// that no check reads.
struct ModelCase {
  std::int16_t model;
  double ma;
  std::array<double, 4> r;
  std::array<double, 4> om;
};

class OrbitModelTest : public ::testing::TestWithParam<ModelCase> {
 protected:
  // Venus and Mars in the real system, whatever planets a test before chose.
  void SetUp() override {
    real_planets = kDefaultPlanets;
    N = 3;
    DATEIART = GetParam().model;
    INITKOORDINATEN();
  }
};

TEST_P(OrbitModelTest, StartsOnThePositiveXAxisWithKeplersAngularSpeeds) {
  const ModelCase& c = GetParam();
  EXPECT_EQ(T, 0);
  EXPECT_EQ(MA, c.ma);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(R[i], c.r[i]);
    // The angular speed is 2 pi / r^1.5 in radians per year: for r = 2 that is 6.2831853 /
    // 2.8284271 = 2.2214415, for r = 4 it is 6.2831853 / 8 = 0.7853982. The tolerance covers the
    // seven decimals of the table.
    EXPECT_NEAR(OM[i], c.om[i], 1e-6) << i;
  }
  BERECHNEKOORDINATEN();
  for (int i = 0; i <= 3; ++i) {
    // At T = 0 the angle is 0, with cosine exactly 1 and sine exactly 0, so these comparisons need
    // no tolerance.
    EXPECT_EQ(X[i], i == 0 ? 0 : c.r[i]);
    EXPECT_EQ(Y[i], 0);
  }
}

TEST_P(OrbitModelTest, AfterOneYearTheEarthIsBackAndTheOthersHaveMovedOn) {
  // The Earth is the body with radius 1: index 1 in model 1, but index 2 in model 2, where a
  // smaller orbit comes first.
  const int earth = GetParam().model == 1 ? 1 : 2;
  T = 1;
  BERECHNEKOORDINATEN();
  EXPECT_NEAR(X[earth], 1, 1e-7);
  EXPECT_NEAR(Y[earth], 0, 1e-7);
  if (GetParam().model == 1) {
    // Body 3 turns 0.7853982 radians in a year, which is 45 degrees, so both coordinates are 4 *
    // 0.7071 = 2.8284. Body 2 turns 2.2214415 radians, or 127.28 degrees.
    EXPECT_NEAR(X[3], 2.8284, 1e-4);
    EXPECT_NEAR(Y[3], 2.8284, 1e-4);
    EXPECT_NEAR(std::atan2(Y[2], X[2]) * 180 / 3.14159265358979, 127.3, 0.05);
  }
  // Positions depend on T alone.
  const std::array<REAL, 4> x = X;
  // Going back to 0.3 and forward again must give bit for bit the same X; a position carried on
  // from the previous one would pick up rounding errors.
  T = 0.3;
  BERECHNEKOORDINATEN();
  T = 1;
  BERECHNEKOORDINATEN();
  EXPECT_EQ(X, x);
}

INSTANTIATE_TEST_SUITE_P(
    Models, OrbitModelTest,
    ::testing::Values(ModelCase{1, 5.0, {0, 1.0, 2.0, 4.0}, {0, 6.2831853, 2.2214415, 0.7853982}},
                      ModelCase{
                          2, 2.5, {0, 0.723, 1.0, 1.524}, {0, 10.220507, 6.2831853, 3.3396613}}));

TEST(OrbitModel, NoBodiesNoPositions) {
  DATEIART = 1;
  INITKOORDINATEN();
  // With N = 0 the calculation has no body to move, so X[1] keeps its starting 1.0 although half a
  // year would have taken it to -1. N is put back afterwards for the tests that follow.
  N = 0;
  T = 0.5;
  BERECHNEKOORDINATEN();
  EXPECT_EQ(X[1], 1.0);
  N = 3;
}

TEST(OrbitModel, InitialisingTheModelMakesTheOrbitsItsOwn) {
  for (std::int16_t model : {1, 2}) {
    DATEIART = model;
    INITKOORDINATEN();
    EXPECT_EQ(orbit_model, model);
  }
}

// The real system at a date with Venus and Mars, whatever planets a test
// before chose; every test leaves it undated.
class DatedOrbitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    real_planets = kDefaultPlanets;
    N = 3;
    DATEIART = 2;
  }
  void TearDown() override {
    sky_date.reset();
    INITKOORDINATEN();
  }
  static void start_at(CalendarDate date) {
    sky_date = date;
    INITKOORDINATEN();
  }
  // The longitude of body i in degrees, 0 to 360.
  static double longitude(int i) {
    const double degrees = std::atan2(Y[i], X[i]) * 180 / 3.14159265358979;
    return degrees < 0 ? degrees + 360 : degrees;
  }
};

TEST_F(DatedOrbitTest, TheEarthStandsOppositeTheSunOfTheEquinoxesAndSolstices) {
  // The Sun seen from the Earth at 0, 90, 180 and 270 degrees puts the
  // Earth at 180, 270, 0 and 90, counter-clockwise from the x axis.
  struct Moment {
    CalendarDate date;
    double earth;
  };
  for (const Moment& m :
       {Moment{{2027, 3, 20}, 180}, Moment{{2027, 6, 21}, 270}, Moment{{2027, 9, 23}, 0},
        Moment{{2026, 12, 21}, 90}, Moment{{1900, 3, 21}, 180}, Moment{{2100, 9, 23}, 0}}) {
    start_at(m.date);
    // The remainder brings the difference into -180 to 180, so 359.6 against 0 counts as -0.4. One
    // degree is about the Earth's way in a day (360 / 365.25), as the table knows the moments only
    // to the day.
    EXPECT_NEAR(std::remainder(longitude(2) - m.earth, 360.0), 0, 1.0) << iso_date(m.date);
  }
}

TEST_F(DatedOrbitTest, PlanetsRunOnTheirEllipsesByTheSameLawFromTheDate) {
  start_at({2026, 12, 1});
  EXPECT_EQ(T, 0);
  EXPECT_EQ(MA, 2.75) << "Mars and the Earth both at aphelion, 2.68 AU apart, in the windows";
  EXPECT_EQ(orbit_day, day_number({2026, 12, 1}));
  const std::array<REAL, 4> x = X;
  const std::array<REAL, 4> y = Y;
  BERECHNEKOORDINATEN();
  EXPECT_EQ(X, x) << "the start is the date's place, as at T = 0";
  EXPECT_EQ(Y, y);
  EXPECT_NE(Y[3], 0) << "not in one line on the x axis";
  EXPECT_EQ(X[0], 0);
  EXPECT_EQ(Y[0], 0);
  // 100 steps of a day after the date stand where the date 100 days later
  // starts.
  for (int step = 0; step < 100; ++step) T = T + 1 / 365.25;
  BERECHNEKOORDINATEN();
  const std::array<REAL, 4> later_x = X;
  const std::array<REAL, 4> later_y = Y;
  start_at({2027, 3, 11});
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(later_x[i], X[i], 1e-9) << i;
    EXPECT_NEAR(later_y[i], Y[i], 1e-9) << i;
  }
}

// Over two years each planet's distance from the Sun runs between its
// perihelion and its aphelion; Mars rises and sinks by its inclination.
TEST_F(DatedOrbitTest, TheOrbitsAreTheirEllipses) {
  start_at({2003, 1, 1});
  const OrbitSetup setup = orbit_setup();
  struct Range {
    double nearest, farthest, highest;
  };
  std::array<Range, 4> seen{};
  for (auto& r : seen) r = {10, 0, 0};
  for (double t = 0; t < 2; t += 1 / 365.25) {
    const BodyPositions at = positions_at(setup, t);
    for (std::size_t i = 1; i <= 3; ++i) {
      const double r = std::hypot(at.x[i], at.y[i], at.z[i]);
      seen[i] = {std::min(seen[i].nearest, r), std::max(seen[i].farthest, r),
                 std::max(seen[i].highest, std::fabs(at.z[i]))};
    }
  }
  const struct {
    double perihelion, aphelion, height;
  } expected[4] = {
      {}, {0.7184, 0.7282, 0.0428}, {0.9833, 1.0167, 0.0001}, {1.3814, 1.6660, 0.0536}};
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_NEAR(seen[i].nearest, expected[i].perihelion, 0.001) << i;
    EXPECT_NEAR(seen[i].farthest, expected[i].aphelion, 0.001) << i;
    EXPECT_NEAR(seen[i].highest, expected[i].height, 0.0005) << i;
  }
}

TEST_F(DatedOrbitTest, OnlyTheRealModelTakesTheDate) {
  // The date stays set through the whole test; only the change of DATEIART, followed by a new
  // initialisation, decides whether it counts.
  sky_date = CalendarDate{2026, 12, 1};
  DATEIART = 1;
  INITKOORDINATEN();
  EXPECT_FALSE(orbit_day);
  EXPECT_EQ(Y[3], 0);
  EXPECT_FALSE(orbit_date());
  DATEIART = 2;
  INITKOORDINATEN();
  T = 1;
  EXPECT_EQ(orbit_date(), (CalendarDate{2027, 12, 1})) << "a year of 365.25 days";
  // About 8000 years after 2026 lies near the year 10026. orbit_date still returns a value there,
  // and it is is_real_date that turns it down.
  T = 8000;
  EXPECT_FALSE(is_real_date(*orbit_date())) << "beyond the year 9999";
}

}  // namespace
