// The lesson's clock on the headless machine: single steps of a frozen run
// forward and back, pixel for pixel; a moment gone to against a run that
// stopped there; the run to the next event against the table's event
// column; the time marks at their places and under the moving elements.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "application/time_marks.h"
#include "application/trace_record.h"
#include "graphics_toolkit/lehrgraf.h"
#include "tests/support/application_start.h"
#include "tests/support/box_text.h"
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

// With a mouse the frozen picture stays as it always was until the mouse
// moves; then two buttons below the clock step it, and a click anywhere
// else ends the pause and takes them away.
TEST(StepButtons, ComeWithTheMouseAndStepTheFrozenRun) {
  TestMachine tm("", true);
  tm.start_toolkits();
  start_application(1);
  PLANETEN = true;
  const ShotFolder shots;
  const auto click_at = [](int x, int y) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\nclick\nwait 1\n";
  };
  tm.set_script("wait 20\nclick\nwait 1\n" + shots.take("left_alone") + "mouse 400 300\nwait 1\n" +
                shots.take("buttons") + click_at(400, 460) + click_at(400, 460) +
                click_at(300, 460) + shots.take("stepped") + click_at(200, 200));
  const vpc::Page before = tm.snapshot();
  SIMULATIONSLAUF();
  const vpc::Page left_alone = shots.page("left_alone");
  const vpc::Page buttons = shots.page("buttons");
  for (auto [x, y] : {std::pair{300, 460}, {400, 460}}) {
    EXPECT_EQ(left_alone[y][x], Blue) << x;
    EXPECT_EQ(buttons[y][x], LightGray) << x;
    EXPECT_EQ(tm.screen()[y][x], Blue) << x << ": taken away";
  }
  EXPECT_EQ(count_differences(left_alone, buttons), 2 * 84 * 18);
  // Two steps forward and one back from the moment the run stopped at.
  const REAL stopped = T - DT;
  EXPECT_GT(stopped, 0);
  EXPECT_EQ(differences_outside(before, tm.screen(), 5, 51, 637, 369), 0);
  tm.set_script("wait 1\n" + shots.take("gone") + "click\n");
  go_to_moment(stopped + DT);
  EXPECT_EQ(differences_outside(shots.page("stepped"), shots.page("gone"), 268, 450, 445, 471), 0);
}

// The fast run steps by its own step; the real system at a date that ran
// to its last day beeps at a step beyond it, and a step back takes the
// note of the end away with the last step.
TEST(FrozenRunEnds, TheFastRunStepsByItsStepAndTheLastDayBeepsBeyond) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(1);
  const ShotFolder shots;
  tm.set_script("wait 20\nkey a\nwait 1\n" + shots.take("frozen") +
                "key Right\nwait 1\nkey Right\nwait 1\nkey Left\nwait 1\nkey Left\nwait 1\n" +
                shots.take("back") + "key Right\nwait 1\nkey b\n");
  SCHNELLAUF();
  EXPECT_EQ(count_differences(shots.page("frozen"), shots.page("back")), 0);
  EXPECT_NEAR(T / DT_SCHNELL, std::round(T / DT_SCHNELL), 1e-9);
  EXPECT_EQ(key_left_for_the_menus(tm), 'b');

  DATEIART = 2;
  sky_date = CalendarDate{2100, 12, 29};
  INITKOORDINATEN();
  UHR = true;
  INITANWENDUNG();
  TON_ = true;
  tm.set_script("wait 300\n" + shots.take("end") + "key Right\nwait 500\nkey Left\nwait 1\n" +
                shots.take("day_before") + "key b\n");
  const std::string heard = tm.sound_of([] { SIMULATIONSLAUF(); });
  EXPECT_EQ(tones_of(heard).size(), 1u) << "a beep at the step beyond the last day";
  EXPECT_EQ(text_at(shots.page("end"), 284, 405, 19, true), " nur 1900 bis 2100");
  EXPECT_EQ(text_at(shots.page("day_before"), 284, 405, 19, true), "     Datum (UT)");
  EXPECT_EQ(read_field(shots.page("day_before"), 320, 420, 10), "31.12.2100");
  EXPECT_EQ(*orbit_date(), (CalendarDate{2100, 12, 31}));
  sky_date.reset();
  INITKOORDINATEN();
}

// Where a run to the next event starts and what it stops at: the first
// event of a shown planet after the start, in the step the table's event
// column names it; for the real system at a date the day it falls on.
struct NextEvent {
  const char* name;
  std::int16_t model;
  std::optional<CalendarDate> date;
  REAL start_days;
  bool inner;
  const char* event;
  std::optional<CalendarDate> on;
};

void PrintTo(const NextEvent& c, std::ostream* os) {
  *os << c.name;
}

class NextEventTest : public ::testing::TestWithParam<NextEvent> {
 protected:
  void TearDown() override {
    sky_date.reset();
    INITKOORDINATEN();
  }
};

TEST_P(NextEventTest, StopsAtTheStepTheTableMarksTheEventIn) {
  const NextEvent& c = GetParam();
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(c.model);
  sky_date = c.date;
  VENUS_ = c.inner;
  PLANETEN = UHR = true;
  tm.set_script("wait 1\nkey a\n");
  go_to_moment(c.start_days * kDay);
  const REAL start = T;
  key_left_for_the_menus(tm);
  tm.set_script("wait 3000\nkey a\n");
  run_to_next_event();
  EXPECT_EQ(SIMULATIONSART, 4) << "the menu offers the next event again";
  const OrbitSetup setup = orbit_setup();
  const std::string row = table_row(setup, T, T - DT);
  EXPECT_EQ(row.substr(row.rfind(';') + 1), c.event);
  for (const SkyEvent& event : events_between(setup, start, T - DT))
    EXPECT_FALSE(event.planet == 0 ? VENUS_ : MARS_) << "an earlier one at " << event.t / kDay;
  if (c.on) {
    const std::vector<SkyEvent> events = events_between(setup, T - DT, T);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(date_after(*setup.day, events.front().t), *c.on);
    EXPECT_LE(day_number(*orbit_date()) - day_number(*c.on), 1) << "the step after it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NextEventTest,
    ::testing::Values(NextEvent{"simplified_from_the_start", 1, std::nullopt, 0, true,
                                "Stillstand direkt Planet A", std::nullopt},
                      NextEvent{"simplified_quadrature", 1, std::nullopt, 60, true,
                                "Quadratur Ost Planet B", std::nullopt},
                      NextEvent{"simplified_conjunction", 1, std::nullopt, 100, true,
                                "Konjunktion Planet B", std::nullopt},
                      NextEvent{"simplified_opposition", 1, std::nullopt, 370, false,
                                "Opposition Planet B", std::nullopt},
                      NextEvent{"real_station", 2, std::nullopt, 0, true, "Stillstand direkt Venus",
                                std::nullopt},
                      NextEvent{"real_conjunction_without_venus", 2, std::nullopt, 300, false,
                                "Konjunktion Mars", std::nullopt},
                      NextEvent{"dated_venus_first", 2, CalendarDate{2026, 12, 1}, 0, true,
                                "groesste Elongation West Venus", CalendarDate{2027, 1, 3}},
                      NextEvent{"dated_mars_stops", 2, CalendarDate{2026, 12, 1}, 0, false,
                                "Stillstand retrograd Mars", CalendarDate{2027, 1, 10}},
                      NextEvent{"dated_mars_opposition", 2, CalendarDate{2026, 12, 1}, 41, false,
                                "Opposition Mars", CalendarDate{2027, 2, 19}},
                      NextEvent{"dated_mars_turns_again", 2, CalendarDate{2026, 12, 1}, 81, false,
                                "Stillstand direkt Mars", CalendarDate{2027, 4, 1}},
                      NextEvent{"dated_mars_quadrature", 2, CalendarDate{2026, 12, 1}, 122, false,
                                "Quadratur Ost Mars", CalendarDate{2027, 5, 25}}),
    CaseName());

// The log of three years of the real system from the first of June 2026, in
// both languages, as stored; each interval the days between the event and
// the last one of its kind.
TEST(EventLog, ThreeYearsOfTheRealSystemInBothLanguages) {
  real_planets = kDefaultPlanets;
  N = 3;
  DATEIART = 2;
  sky_date = CalendarDate{2026, 6, 1};
  INITKOORDINATEN();
  const REAL t = (day_number({2029, 6, 1}) - day_number({2026, 6, 1})) * kDay;
  for (const Texts* language : {&kGermanTexts, &kEnglishTexts}) {
    use_language(*language);
    SCOPED_TRACE(language->code);
    std::ifstream stored(std::string(ORBISDUO_TEST_DATA) + "/event-log-" +
                         std::string(language->code) + ".txt");
    std::vector<std::string> expected;
    for (std::string line; std::getline(stored, line);) expected.push_back(line);
    std::vector<std::string> lines = event_log_lines(orbit_setup(), t, {true, true});
    lines.insert(lines.begin(), event_log_title(orbit_setup(), t));
    EXPECT_EQ(lines, expected);
    // What an interval says against the dates of the lines: within a day,
    // as the dates are days and the intervals from the moments.
    std::map<std::string, int> last_day;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // A byte a character.
      const std::string line = cp437(lines[i]);
      const std::optional<CalendarDate> date = parse_typed_date(line.substr(1, 10));
      ASSERT_TRUE(date) << line;
      // What and whose, an angle left out.
      std::string what = line.substr(16, line.find("  ", 16) - 16);
      std::erase_if(what, [](char c) { return (c >= '0' && c <= '9') || c == '\xF8'; });
      const auto before = last_day.find(what);
      const std::string interval = line.substr(50);
      if (before == last_day.end()) {
        EXPECT_EQ(interval.find_first_not_of(' '), std::string::npos) << line;
      } else {
        EXPECT_NEAR(std::stoi(interval), day_number(*date) - before->second, 1) << line;
      }
      last_day[what] = day_number(*date);
    }
  }
  use_language(kGermanTexts);
  sky_date.reset();
  INITKOORDINATEN();
}

TEST(EventLog, ShowsAPageAtATimeAndLeavesTheScreenAsItWas) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(2);
  VENUS_ = MARS_ = true;
  T = 10;
  const std::vector<std::string> lines = event_log_lines(orbit_setup(), T, {true, true});
  ASSERT_GT(lines.size(), 30u);
  const vpc::Page before = tm.snapshot();
  const ShotFolder shots;
  tm.set_script("wait 1\n" + shots.take("first") + "key PgDn\nwait 1\n" + shots.take("second") +
                "key End\nwait 1\n" + shots.take("last") + "key Enter\n");
  show_event_log();
  // The window at (10, 270): its title on the first row, fifteen lines, the
  // footer with the lines shown.
  const auto row = [](const vpc::Page& page, int i) {
    return text_at(page, 12, 274 + 12 * i, 76, true);
  };
  const auto shown = [&](std::size_t i) {
    const std::string line = cp437(lines[i]);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(shots.page("first"), 0), " Ereignisse t = 0.00 a bis t = 10.00 a");
  EXPECT_EQ(row(shots.page("first"), 1), shown(0));
  EXPECT_EQ(row(shots.page("second"), 1), shown(15));
  EXPECT_EQ(row(shots.page("last"), 15), shown(lines.size() - 1));
  const std::string count = std::to_string(lines.size());
  EXPECT_NE(row(shots.page("first"), 16).find("1-15/" + count), std::string::npos);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

// The time marks of the Earth lie on its circle every 30 days, a stroke
// across it (along the radius); those of the real system at a date on the
// first of each month, where the ellipses put the bodies; the moving
// elements drawn over them and taken away again leave them as they were.
TEST(TimeMarks, LieOnTheOrbitsAtTheirMomentsAndOutlastTheSymbols) {
  for (const std::optional<CalendarDate> date :
       {std::optional<CalendarDate>{}, std::optional<CalendarDate>{{2026, 12, 15}}}) {
    SCOPED_TRACE(date ? "dated" : "undated");
    TestMachine tm("", false);
    tm.start_toolkits();
    start_application(2);
    sky_date = date;
    time_marks_shown = true;
    BAHNEN = false;
    const ShotFolder shots;
    tm.set_script("wait 1\n" + shots.take("marks") + "key a\n");
    go_to_moment(200 * kDay);
    const vpc::Page marks = shots.page("marks");
    const OrbitSetup setup = orbit_setup();
    const std::vector<TimeMark> all = time_marks_between(setup, std::nullopt, T);
    // Days 0 to 180, or the firsts of January to July 2027.
    ASSERT_EQ(all.size(), 7u);
    for (const TimeMark& mark : all) {
      const BodyPositions at = positions_at(setup, mark.t);
      const auto screen = [](std::uint8_t world, REAL x, REAL y) {
        const R_INTE& k = KOOR[world];
        return std::pair{k.X1 + 1 + world_column(world, x), k.Y1 + 1 + world_row_rounded(world, y)};
      };
      // The Earth in window 1, the Sun in window 2, Venus and Mars in both.
      const auto [ex, ey] = screen(1, at.x[2], at.y[2]);
      EXPECT_EQ(marks[ey][ex], LightCyan) << mark.t / kDay;
      const auto [sx, sy] = screen(2, -at.x[2], -at.y[2]);
      EXPECT_EQ(marks[sy][sx], Yellow) << mark.t / kDay;
      for (int p : {1, 3}) {
        const auto [hx, hy] = screen(1, at.x[p], at.y[p]);
        EXPECT_EQ(marks[hy][hx], trace_colour(2, p)) << p << " at " << mark.t / kDay;
        const auto [gx, gy] = screen(2, at.x[p] - at.x[2], at.y[p] - at.y[2]);
        EXPECT_EQ(marks[gy][gx], trace_colour(2, p)) << p << " at " << mark.t / kDay;
      }
      if (!date) {
        // Two pixels out and in across the Earth's circle: along its
        // radius, as the screen's scales stretch it.
        const REAL angle = std::atan2(at.y[2], at.x[2]);
        const REAL nx = std::cos(angle) * WELT[1].MY;
        const REAL ny = -std::sin(angle) * WELT[1].MX;
        const REAL length = std::hypot(nx, ny);
        for (int j : {-2, 2}) {
          const int x = ex + static_cast<int>(std::lround(j * nx / length));
          const int y = ey + static_cast<int>(std::lround(j * ny / length));
          EXPECT_EQ(marks[y][x], LightCyan) << "stroke at " << mark.t / kDay << ", " << j;
        }
      }
    }
    if (date) {
      EXPECT_EQ(all.front().label, "1");
      EXPECT_EQ(date_after(*setup.day, all.front().t), (CalendarDate{2027, 1, 1}));
    } else {
      EXPECT_EQ(all.front().label, "0");
      EXPECT_EQ(all[1].label, std::nullopt);
      EXPECT_EQ(all[3].label, "90");
      EXPECT_NEAR(all[3].t, 90 * kDay, 1e-12);
    }

    // The same moment with the symbols and the quadrilateral over the marks,
    // frozen, then taken away.
    key_left_for_the_menus(tm);
    PLANETEN = ECK = true;
    tm.set_script("wait 1\n" + shots.take("symbols") + "key a\n");
    go_to_moment(all.back().t);
    const vpc::Page with_symbols = shots.page("symbols");
    const vpc::Page after = tm.snapshot();
    PLANETEN = ECK = false;
    key_left_for_the_menus(tm);
    tm.set_script("wait 1\n" + shots.take("plain") + "key a\n");
    go_to_moment(all.back().t);
    EXPECT_GT(count_differences(with_symbols, shots.page("plain")), 100);
    EXPECT_EQ(count_differences(after, shots.page("plain")), 0);
    sky_date.reset();
    INITKOORDINATEN();
  }
}

// The record takes back exactly what a step changed, also where traces of
// other bodies and marks crossed, and keeps nothing for a pixel drawn again
// in its own colour.
TEST(TraceRecord, AStepBackWritesTheColoursFromBefore) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(1);
  const vpc::Page before = tm.snapshot();
  const R_INTE& k = KOOR[1];
  record_step(1);
  for (int c = 0; c < 10; ++c) {
    PutPixel(k.X1 + 1 + c, k.Y1 + 1, LightRed);
    record_pixel(1, c, 0, LightRed);
  }
  record_step(2);
  for (int c = 5; c < 15; ++c) {
    PutPixel(k.X1 + 1 + c, k.Y1 + 1, LightRed);
    record_pixel(1, c, 0, LightRed);
  }
  EXPECT_EQ(recorded_changes(), 15u) << "five pixels were red already";
  record_step(3);
  PutPixel(k.X1 + 1 + 7, k.Y1 + 1, Yellow);
  record_pixel(1, 7, 0, Yellow);
  record_pixel(1, -1, 0, Yellow);
  EXPECT_EQ(recorded_changes(), 16u) << "nothing outside the plot area";
  const vpc::Page drawn = tm.snapshot();
  take_back_after(1);
  EXPECT_EQ(recorded_changes(), 10u);
  for (int c = 0; c < 15; ++c) {
    const int x = k.X1 + 1 + c;
    EXPECT_EQ(tm.screen()[k.Y1 + 1][x], c < 10 ? int{LightRed} : before[k.Y1 + 1][x]) << c;
  }
  EXPECT_EQ(count_differences(drawn, tm.snapshot()), 6);
}

}  // namespace
