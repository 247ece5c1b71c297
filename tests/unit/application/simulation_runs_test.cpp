// Simulation runs driven by scripted input on the headless machine: the
// XOR discipline of the moving elements, the freeze, the keys that stop and
// release a run, the traces, the fast run's step and restored settings, and
// the end of the dates the real system shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "application/calendar_dates.h"
#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/console.h"
#include "platform/interface/image_format.h"
#include "tests/support/application_start.h"
#include "tests/support/box_text.h"
#include "tests/support/cases.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

namespace {

constexpr double kDay = 1.0 / 1461.0 * 4.0;

// The application as a fresh pass of the restart loop leaves it.
class RunTest : public ::testing::Test {
 protected:
  void start(bool mouse, std::int16_t model = 1) {
    tm = std::make_unique<TestMachine>("", mouse);
    tm->start_toolkits();
    start_application(model);
  }
  int pixel(int x, int y) const { return tm->screen()[y][x]; }
  // Pixels that differ outside the two central-body images.
  int differences_beside_central_bodies(const vpc::Page& a, const vpc::Page& b) const {
    const auto inside = [](int x, int y, int left, const std::uint8_t* image) {
      return x >= left && x < left + image_format::width(image) && y >= 204 &&
             y < 204 + image_format::height(image);
    };
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        n += a[y][x] != b[y][x] && !inside(x, y, 156, PLANETP[0][PUNKTART]) &&
             !inside(x, y, 477, PLANETP[2][PUNKTART]);
    return n;
  }
  std::unique_ptr<TestMachine> tm;
};

class XorRunTest : public RunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(XorRunTest, StoppedAndReleasedRunLeavesOnlyTheCentralBodies) {
  const bool mouse = GetParam();
  start(mouse);
  ECK = true;
  PLANETEN = true;
  BAHNEN = false;
  const std::string shot = make_temp_dir() + "/frozen_run.png";
  const std::string stop = mouse ? "click" : "key Space";
  tm->set_script("wait 500\n" + stop + "\nwait 50\nshot " + shot + "\nwait 50\n" + stop + "\n");
  const vpc::Page before = tm->snapshot();
  SIMULATIONSLAUF();
  const vpc::Page after = tm->snapshot();

  EXPECT_EQ(differences_beside_central_bodies(before, after), 0);
  EXPECT_GT(count_differences(before, after), 0);
  EXPECT_GT(T, 20 * DT);  // 25 steps of 20 ms
  EXPECT_FALSE(ENDE);
  EXPECT_FALSE(MOMENTAN);
  EXPECT_EQ(AKCOLOR, 15);
  EXPECT_EQ(SIMULATIONSART, 2);
  EXPECT_EQ(KOPFART, 2);
  // Without a mouse the releasing key is left for the menu bar.
  EXPECT_EQ(key_left_for_the_menus(*tm).has_value(), !mouse);

  // The frozen picture showed the moving elements of the last time T.
  Shot frozen;
  ASSERT_TRUE(read_shot(shot, frozen));
  MOMENTAN = true;
  ZEICHNEECK();
  MOMENTAN = false;
  ZEICHNESYMBOLE();
  int mismatches = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) mismatches += frozen.at(x, y) != pixel(x, y);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(count_differences(after, tm->snapshot()), 100);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMouse, XorRunTest, ::testing::Bool());

TEST_F(RunTest, WithoutMouseTheStoppingKeyIsReadAndTheReleasingKeyLeftWaiting) {
  start(false);
  tm->set_script("wait 100\nkey a\nwait 100\nkey b\n");
  SIMULATIONSLAUF();
  EXPECT_EQ(CH, 'a');
  EXPECT_EQ(key_left_for_the_menus(*tm), 'b');
}

TEST_F(RunTest, WithoutMouseAnExtendedKeyStopsAndReleasesAtOnce) {
  start(false);
  PLANETEN = true;
  tm->set_script("wait 100\nkey F1\n");
  SIMULATIONSLAUF();
  EXPECT_EQ(CH, 0);
  EXPECT_EQ(key_left_for_the_menus(*tm), 59);
}

TEST_F(RunTest, WithMouseOtherKeysAreReadAndIgnored) {
  start(true);
  PLANETEN = true;
  tm->set_script("wait 200\nkey a\nwait 200\nkey Space\nwait 100\nkey x\nwait 100\nkey Enter\n");
  SIMULATIONSLAUF();
  // About 40 steps of 10 ms: the letter did not stop the run.
  EXPECT_GT(T / DT, 30);
  EXPECT_FALSE(KeyPressed());
}

struct TraceCase {
  std::int16_t model;
  std::uint8_t world;
  int colour;
};

class TraceTest : public RunTest, public ::testing::WithParamInterface<TraceCase> {};

// The Earth's trace about the Sun and the Sun's trace about the Earth are
// both circles of radius 1.
TEST_P(TraceTest, TraceIsACircleOfRadiusOne) {
  const TraceCase& c = GetParam();
  start(false, c.model);
  // 2000 steps at 10 us each: more than one year.
  tm->set_script("wait 20\nkey Space\nwait 1\nkey Space\n");
  SIMULATIONSLAUF();
  ASSERT_GT(T, 1.0);
  const R_INTE k = KOOR[c.world];
  const R_REAL& w = WELT[c.world];
  int points = 0;
  int off_circle = 0;
  std::array<int, 8> octants{};
  for (int y = k.Y1 + 1; y < k.Y2; ++y)
    for (int x = k.X1 + 1; x < k.X2; ++x) {
      if (pixel(x, y) != c.colour) continue;
      const double wx = w.X1 + (x - k.X1 - 1 + 0.5) / w.MX;
      const double wy = w.Y2 - (y - k.Y1 - 1) / w.MY;
      ++points;
      off_circle += std::fabs(std::hypot(wx, wy) - 1) > 1.5 / w.MY;
      const double turn = std::atan2(wy, wx) / (2 * 3.14159265358979) + 1;
      ++octants[static_cast<int>(turn * 8) % 8];
    }
  EXPECT_GT(points, static_cast<int>(5.5 * w.MX));  // most of 2 pi r
  EXPECT_EQ(off_circle, 0);
  for (int n : octants) EXPECT_GT(n, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TraceTest,
                         ::testing::Values(TraceCase{1, 1, 11}, TraceCase{1, 2, 14},
                                           TraceCase{2, 1, 11}, TraceCase{2, 2, 14}));

struct FastCase {
  double dt;
  double fast_step;
};

class FastRunTest : public RunTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastRunTest, StepIsTenNormalStepsAtMostTwoDaysAndSettingsComeBack) {
  start(false);
  DT = GetParam().dt;
  PUNKTART = 1;
  tm->set_script("wait 200\nkey Space\nwait 10\nkey Space\n");
  SCHNELLAUF();
  EXPECT_NEAR(DT_SCHNELL, GetParam().fast_step, 1e-12);
  EXPECT_GT(T, 10 * DT_SCHNELL);
  EXPECT_NEAR(T / DT_SCHNELL, std::round(T / DT_SCHNELL), 1e-6);
  EXPECT_EQ(DATEIART, 1);
  EXPECT_EQ(PUNKTART, 1);
  EXPECT_EQ(SIMULATIONSART, 7) << "the menu offers the fast run again";
  EXPECT_EQ(KOPFART, 2);
  EXPECT_FALSE(ENDE);
  // The orbits and the screen are the real model's.
  EXPECT_EQ(MA, 2.5);
  EXPECT_EQ(R[1], 0.723);
  EXPECT_EQ(pixel(30, 418 + 4), 10);
  EXPECT_EQ(orbit_model, 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, FastRunTest,
                         ::testing::Values(FastCase{kDay / 4, 2 * kDay}, FastCase{0.1 * kDay, kDay},
                                           FastCase{10 * kDay, 2 * kDay}));

TEST_F(RunTest, AtADateTheFastRunStartsFromTheDateAndMovesThePlanetsByTheirLaw) {
  start(false, 2);
  sky_date = CalendarDate{2026, 12, 1};
  tm->set_script("wait 200\nkey Space\nwait 10\nkey Space\n");
  SCHNELLAUF();
  EXPECT_EQ(orbit_day, day_number({2026, 12, 1}));
  // Steps of two days: the planets stand where the date that many days
  // later puts them.
  const double days = T * 365.25;
  ASSERT_GT(days, 20);
  ASSERT_NEAR(days, 2 * std::round(days / 2), 1e-6);
  const std::array<REAL, 4> x = X;
  const std::array<REAL, 4> y = Y;
  sky_date = date_of_day(day_number({2026, 12, 1}) + static_cast<int>(std::round(days)));
  INITKOORDINATEN();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(X[i], x[i], 1e-9) << i;
    EXPECT_NEAR(Y[i], y[i], 1e-9) << i;
  }
  sky_date.reset();
  INITKOORDINATEN();
}

TEST_F(RunTest, FastRunInTheRealModelIsContinuedFromItsTime) {
  start(false, 2);
  tm->set_script("wait 200\nkey Space\nwait 10\nkey Space\n");
  SCHNELLAUF();
  ASSERT_EQ(key_left_for_the_menus(*tm), ' ');
  EXPECT_EQ(orbit_model, DATEIART);
  EXPECT_EQ(DATEIART, 2);
  const double fast_end = T;
  tm->set_script("wait 100\nkey Space\nwait 10\nkey Space\n");
  SIMULATIONSLAUF();
  EXPECT_GT(T, fast_end + 100 * DT);
}

struct RangeEndCase {
  const char* name;
  bool mouse;
  bool fast;
};

void PrintTo(const RangeEndCase& c, std::ostream* os) {
  *os << c.name;
}

class RangeEndTest : public RunTest, public ::testing::WithParamInterface<RangeEndCase> {
 protected:
  void TearDown() override {
    sky_date.reset();
    INITKOORDINATEN();
  }
};

// A run of the real system at a date stops by itself on the last day it
// shows, its picture frozen and a note in the clock's box (drawn for it, the
// clock being off) until the next key or click; a continued run stops there
// at once.
TEST_P(RangeEndTest, StopsOnTheLastDayWithANote) {
  const RangeEndCase& c = GetParam();
  start(c.mouse, 2);
  sky_date = CalendarDate{2100, 12, 1};
  INITKOORDINATEN();
  INITANWENDUNG();
  PLANETEN = true;
  DT = 1 / 365.25;
  const ShotFolder shots;
  const std::string release = c.mouse ? "click\n" : "key Space\n";
  tm->set_script("wait 300\n" + shots.take("frozen") + release);
  if (c.fast)
    SCHNELLAUF();
  else
    SIMULATIONSLAUF();
  EXPECT_EQ(orbit_date(), (CalendarDate{2100, 12, 31}));
  const vpc::Page frozen = shots.page("frozen");
  EXPECT_EQ(text_at(frozen, 284, 405, 19, true), " nur 1900 bis 2100");
  EXPECT_EQ(read_field(frozen, 320, 420, 10), "31.12.2100");
  EXPECT_NE(count_differences(frozen, tm->snapshot()), 0) << "the symbols were frozen";
  for (int x = 280; x <= 440; ++x) ASSERT_EQ(pixel(x, 420), Blue) << "the clock is off again";
  // Without a mouse the releasing key stays for the menu bar.
  EXPECT_EQ(key_left_for_the_menus(*tm).has_value(), !c.mouse);
  EXPECT_EQ(SIMULATIONSART, c.fast ? 7 : 2);

  const REAL last = T;
  tm->set_script("wait 100\n" + release);
  SIMULATIONSLAUF();
  EXPECT_EQ(T, last) << "no step beyond";
}

INSTANTIATE_TEST_SUITE_P(Runs, RangeEndTest,
                         ::testing::Values(RangeEndCase{"by_keys", false, false},
                                           RangeEndCase{"by_mouse", true, false},
                                           RangeEndCase{"fast", false, true}),
                         CaseName());

}  // namespace
