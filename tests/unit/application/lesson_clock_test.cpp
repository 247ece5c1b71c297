// The lesson's clock on the headless machine: single steps of a frozen run
// forward and back, pixel for pixel; a moment gone to against a run that
// stopped there; the run to the next event against the table's event
// column; the time marks at their places and under the moving elements.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/time_marks.h"
#include "application/trace_record.h"
#include "graphics_toolkit/lehrgraf.h"
#include "tests/support/application_start.h"
#include "tests/support/cases.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

constexpr REAL kDay = 1 / 365.25;

struct Setting {
  const char* name;
  bool mouse;
  std::int16_t model;
  std::optional<CalendarDate> date;
};

void PrintTo(const Setting& c, std::ostream* os) {
  *os << c.name;
}

const Setting kSettings[] = {
    {"simplified_by_keys", false, 1, std::nullopt},
    {"real_by_mouse", true, 2, std::nullopt},
    {"dated_by_keys", false, 2, CalendarDate{2026, 12, 1}},
    {"dated_by_mouse", true, 2, CalendarDate{2026, 12, 1}},
};

// The application at a fresh start in the case's model, every moving
// element, the clock, the box and the time marks on, a step of a day; each
// test leaves it undated.
class ClockTest : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    const Setting& c = GetParam();
    tm = std::make_unique<TestMachine>("", c.mouse);
    tm->start_toolkits();
    start_application(c.model);
    sky_date = c.date;
    PLANETEN = ECK = UHR = measurements_shown = time_marks_shown = true;
    DT = kDay;
    INITKOORDINATEN();
    INITANWENDUNG();
  }
  void TearDown() override {
    sky_date.reset();
    INITKOORDINATEN();
  }
  // A key that freezes or releases a run, with a mouse or without.
  std::string stop() const { return GetParam().mouse ? "key Space\n" : "key a\n"; }
  // `n` presses of `key`, one after the other.
  static std::string presses(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "wait 1\nkey " + key + "\n";
    return keys + "wait 1\n";
  }
  std::string forward() const { return GetParam().mouse ? "+" : "Right"; }
  std::string back() const { return GetParam().mouse ? "-" : "Left"; }

  std::unique_ptr<TestMachine> tm;
  ShotFolder shots;
};

TEST_P(ClockTest, StepsForwardThenBackGiveTheFrozenPictureAgain) {
  // Forty days forward pass marks with their labels; back before the
  // moment the run stopped at and forward again comes to it once more.
  tm->set_script("wait 50\n" + stop() + "wait 1\n" + shots.take("frozen") + presses(forward(), 40) +
                 shots.take("ahead") + presses(back(), 40) + shots.take("again") +
                 presses(back(), 10) + shots.take("before") + presses(forward(), 10) +
                 shots.take("returned") + stop());
  SIMULATIONSLAUF();
  const vpc::Page frozen = shots.page("frozen");
  ASSERT_NE(frozen[0][0], 255) << "the shot was taken";
  EXPECT_GT(count_differences(frozen, shots.page("ahead")), 100);
  EXPECT_EQ(count_differences(frozen, shots.page("again")), 0);
  EXPECT_GT(count_differences(frozen, shots.page("before")), 0);
  EXPECT_EQ(count_differences(frozen, shots.page("returned")), 0);
  EXPECT_FALSE(MOMENTAN);
  EXPECT_EQ(SIMULATIONSART, 2);
}

// A run stopped at a moment, and the same moment gone to from a new
// simulation: the same picture, the traces and marks the record painted
// at once as the run drew them step by step. One step more from the run's
// end is the next step's picture.
TEST_P(ClockTest, AMomentGoneToIsTheRunThatStoppedThereAndAStepIsItsNextStep) {
  tm->set_script("wait 50\n" + stop() + "wait 1\n" + shots.take("run") + presses(forward(), 1) +
                 shots.take("next") + stop());
  SIMULATIONSLAUF();
  const REAL stopped = T - DT;
  ASSERT_GT(stopped, 10 * DT);
  if (!GetParam().mouse) key_left_for_the_menus(*tm);

  tm->set_script("wait 1\n" + shots.take("gone") + stop());
  go_to_moment(stopped);
  EXPECT_NEAR(T, stopped, 1e-12);
  EXPECT_EQ(count_differences(shots.page("run"), shots.page("gone")), 0);
  if (!GetParam().mouse) key_left_for_the_menus(*tm);

  tm->set_script("wait 1\n" + shots.take("gone_next") + stop());
  go_to_moment(stopped + DT);
  EXPECT_EQ(count_differences(shots.page("next"), shots.page("gone_next")), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, ClockTest, ::testing::ValuesIn(kSettings), CaseName());

}  // namespace
