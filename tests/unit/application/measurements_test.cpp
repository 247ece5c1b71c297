// The measurements of the lesson against the closed form of two circles: at
// chosen moments of both models (conjunctions, oppositions, Venus's greatest
// elongations, the turns of retrograde stretches) the elongation and its
// side, the sky, the retrograde flag and the last event; the same on the
// screen (the box's text, read back from its pixels, after a run and drawn
// afresh) and in the table's rows (parsed back in both number forms).
#include "application/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/machine/fonts/fonts.h"
#include "tests/support/application_start.h"
#include "tests/support/cases.h"
#include "tests/support/table_reader.h"
#include "tests/support/test_machine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180 / kPi;

OrbitSetup orbits_of(std::int16_t model) {
  N = 3;
  DATEIART = model;
  INITKOORDINATEN();
  return orbit_setup();
}

// One optional planet and the Earth (radius 1) on their circles, both
// starting on the x axis.
struct TwoCircles {
  double a;       // the planet's radius
  double planet;  // its angular speed
  double earth;   // the Earth's
  TwoCircles(const OrbitSetup& s, int k) {
    const int p = s.model == 2 ? (k == 0 ? 1 : 3) : (k == 0 ? 2 : 3);
    const int e = s.model == 2 ? 2 : 1;
    a = s.r[p];
    planet = s.om[p];
    earth = s.om[e];
  }
  // The planet's heliocentric angle ahead of the Earth's.
  double ahead(double t) const { return (planet - earth) * t; }
  // The angle at the Earth between the Sun and the planet, seen in the
  // frame that turns with the Earth (the Earth at (1, 0), the planet at
  // angle phi): positive east of the Sun, counter-clockwise.
  double elongation_deg(double t) const {
    const double phi = ahead(t);
    return std::atan2(-a * std::sin(phi), 1 - a * std::cos(phi)) * kDeg;
  }
  // The geocentric longitude falls while the relative angle lies within
  // the stationary points of cos phi = (w_p a^2 + w_e) / (a (w_p + w_e)).
  double stationary_cos() const { return (planet * a * a + earth) / (a * (planet + earth)); }
  bool retrograde(double t) const { return std::cos(ahead(t)) > stationary_cos(); }
  double synodic() const { return 2 * kPi / std::fabs(planet - earth); }
  double rate() const { return std::fabs(planet - earth); }
};

// Moments of a planet, built from its two circles.
struct Moment {
  const char* name;
  std::int16_t model;
  int planet;
  double (*at)(const TwoCircles&);
  std::optional<EventKind> event;  // the event at that moment
  std::optional<Sky> sky_after;
  bool retrograde_turns;
};

void PrintTo(const Moment& m, std::ostream* os) {
  *os << m.name;
}

double zero(const TwoCircles&) {
  return 0;
}
double half_synodic(const TwoCircles& c) {
  return c.synodic() / 2;
}
double synodic(const TwoCircles& c) {
  return c.synodic();
}
double western_elongation(const TwoCircles& c) {
  return std::acos(c.a) / c.rate();
}
double eastern_elongation(const TwoCircles& c) {
  return (2 * kPi - std::acos(c.a)) / c.rate();
}
double retrograde_starts(const TwoCircles& c) {
  return c.synodic() - std::acos(c.stationary_cos()) / c.rate();
}
double retrograde_ends(const TwoCircles& c) {
  return c.synodic() + std::acos(c.stationary_cos()) / c.rate();
}

const Moment kMoments[] = {
    {"venus_inferior_conjunction_at_the_start", 2, 0, zero, EventKind::InferiorConjunction,
     Sky::NearSun, false},
    {"venus_greatest_western_elongation", 2, 0, western_elongation, EventKind::GreatestElongation,
     Sky::Morning, false},
    {"venus_superior_conjunction", 2, 0, half_synodic, EventKind::SuperiorConjunction, Sky::NearSun,
     false},
    {"venus_greatest_eastern_elongation", 2, 0, eastern_elongation, EventKind::GreatestElongation,
     Sky::Evening, false},
    {"venus_inferior_conjunction", 2, 0, synodic, EventKind::InferiorConjunction, Sky::NearSun,
     false},
    {"venus_retrograde_starts", 2, 0, retrograde_starts, std::nullopt, Sky::Evening, true},
    {"venus_retrograde_ends", 2, 0, retrograde_ends, std::nullopt, Sky::Morning, true},
    {"mars_opposition_at_the_start", 2, 1, zero, EventKind::Opposition, Sky::Evening, false},
    {"mars_conjunction", 2, 1, half_synodic, EventKind::Conjunction, Sky::NearSun, false},
    {"mars_retrograde_starts", 2, 1, retrograde_starts, std::nullopt, Sky::Morning, true},
    {"mars_opposition", 2, 1, synodic, EventKind::Opposition, Sky::Evening, false},
    {"mars_retrograde_ends", 2, 1, retrograde_ends, std::nullopt, Sky::Evening, true},
    {"planet_a_conjunction", 1, 0, half_synodic, EventKind::Conjunction, Sky::NearSun, false},
    {"planet_a_retrograde_starts", 1, 0, retrograde_starts, std::nullopt, Sky::Morning, true},
    {"planet_a_opposition", 1, 0, synodic, EventKind::Opposition, Sky::Evening, false},
    {"planet_a_retrograde_ends", 1, 0, retrograde_ends, std::nullopt, Sky::Evening, true},
    {"planet_b_conjunction", 1, 1, half_synodic, EventKind::Conjunction, Sky::NearSun, false},
};

// A moment apart: some nine hours.
constexpr double kApart = 1e-3;

class MeasuredMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(MeasuredMoment, AgreesWithTheClosedForm) {
  const Moment& m = GetParam();
  const OrbitSetup setup = orbits_of(m.model);
  const TwoCircles circles(setup, m.planet);
  const double t = m.at(circles);
  const auto measured = [&](double at) {
    return measure(setup, at)[static_cast<std::size_t>(m.planet)];
  };
  for (const double at : {t - kApart, t, t + kApart}) {
    SCOPED_TRACE("t = " + std::to_string(at));
    const PlanetMeasures measures = measured(at);
    // 180 and -180 are one direction.
    const double expected = circles.elongation_deg(at);
    EXPECT_NEAR(std::remainder(measures.elongation_deg - expected, 360), 0, 1e-9);
    EXPECT_GT(measures.elongation_deg, -180);
    EXPECT_LE(measures.elongation_deg, 180);
    if (at != t) {
      EXPECT_EQ(measures.retrograde, circles.retrograde(at));
    }
  }
  if (m.retrograde_turns) {
    EXPECT_NE(measured(t - kApart).retrograde, measured(t + kApart).retrograde);
  }
  if (m.sky_after) {
    EXPECT_EQ(sky_of(measured(t + kApart).elongation_deg), *m.sky_after);
  }

  if (m.event) {
    // Passed just after its moment, not before; at the start, at once.
    const std::optional<SkyEvent> last = last_event(setup, m.planet, t == 0 ? 0 : t + kApart);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->kind, *m.event);
    EXPECT_NEAR(last->t, t, 1e-9);
    EXPECT_NEAR(std::remainder(last->elongation_deg - circles.elongation_deg(t), 360), 0, 1e-6);
    const std::optional<SkyEvent> before = last_event(setup, m.planet, t - kApart);
    EXPECT_TRUE(!before || before->t < t - kApart);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModels, MeasuredMoment, ::testing::ValuesIn(kMoments), CaseName());

// The measured positions are the ones the runs draw, to the last bit.
TEST(Measurements, PositionsAreTheOnesTheRunsDraw) {
  for (const std::int16_t model : {1, 2}) {
    const OrbitSetup setup = orbits_of(model);
    for (const double t : {0.0, 0.3, 1.0, 17.25, 1234.5}) {
      T = t;
      BERECHNEKOORDINATEN();
      const BodyPositions at = positions_at(setup, t);
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(at.x[i], X[i]) << model << " " << t << " " << i;
        EXPECT_EQ(at.y[i], Y[i]) << model << " " << t << " " << i;
      }
    }
  }
}

TEST(Measurements, VenusGreatestElongationIs46Degrees) {
  const OrbitSetup setup = orbits_of(2);
  const TwoCircles venus(setup, 0);
  const std::optional<SkyEvent> east = last_event(setup, 0, eastern_elongation(venus) + kApart);
  ASSERT_TRUE(east.has_value());
  EXPECT_NEAR(east->elongation_deg, std::asin(0.723) * kDeg, 1e-6);
  EXPECT_NEAR(east->elongation_deg, 46.3, 0.01);
  EXPECT_EQ(event_lines(*east).what, "größte Elongation 46° O");
  EXPECT_EQ(elongation_text(-east->elongation_deg), " 46° W");
}

TEST(Measurements, EventsFollowEachOtherAsTheCirclesSay) {
  // Each of Venus's events comes round once a synodic period, in order.
  const OrbitSetup setup = orbits_of(2);
  const TwoCircles venus(setup, 0);
  const double s = venus.synodic();
  const struct {
    double t;
    EventKind kind;
  } expected[] = {{0, EventKind::InferiorConjunction},
                  {western_elongation(venus), EventKind::GreatestElongation},
                  {s / 2, EventKind::SuperiorConjunction},
                  {eastern_elongation(venus), EventKind::GreatestElongation}};
  for (int period = 0; period < 3; ++period)
    for (const auto& e : expected) {
      const double t = e.t + period * s;
      const std::optional<SkyEvent> last = last_event(setup, 0, t + 0.01);
      ASSERT_TRUE(last.has_value());
      EXPECT_EQ(last->kind, e.kind) << t;
      EXPECT_NEAR(last->t, t, 1e-9);
    }
}

TEST(Measurements, TextsSayTheSideAndTheSky) {
  const struct {
    double elongation;
    const char* text;
    Sky sky;
  } cases[] = {{-46.3, " 46° W", Sky::Morning}, {46.3, " 46° O", Sky::Evening},
               {0.4, "  0°", Sky::NearSun},     {-5, "  5° W", Sky::NearSun},
               {5.2, "  5° O", Sky::Evening},   {180, "180°", Sky::Evening},
               {-179.6, "180°", Sky::Morning},  {-120.5, "121° W", Sky::Morning}};
  for (const auto& c : cases) {
    EXPECT_EQ(elongation_text(c.elongation), c.text) << c.elongation;
    EXPECT_EQ(sky_of(c.elongation), c.sky) << c.elongation;
  }
  EXPECT_EQ(sky_text(Sky::NearSun), "bei der Sonne");
  const SkyEvent opposition{EventKind::Opposition, 1.0912, 180};
  EXPECT_EQ(event_lines(opposition).what, "Opposition");
  EXPECT_EQ(event_lines(opposition).when, "t = 1.09 a");
  use_language(kEnglishTexts);
  EXPECT_EQ(elongation_text(46.3), " 46° E");
  EXPECT_EQ(sky_text(Sky::Morning), "morning sky");
  EXPECT_EQ(event_lines(SkyEvent{EventKind::GreatestElongation, 0.5, -46.3}).what,
            "max. elongation 46° W");
  EXPECT_EQ(event_lines(opposition).when, "t = 1.09 yr");
  use_language(kGermanTexts);
}

// The box's text, read back from the screen: each 8 x 8 cell of the default
// font whose lit pixels (black ones in inverse) match a glyph; rows without
// their trailing blanks.
std::string text_at(const vpc::Page& screen, int x, int y, int columns, bool inverse = false) {
  std::string text;
  for (int c = 0; c < columns; ++c) {
    const auto lit = [&](int row, int bit) {
      return (screen[y + row][x + 8 * c + bit] != 0) != inverse;
    };
    bool blank = true;
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit) blank = blank && !lit(row, bit);
    char found = blank ? ' ' : '?';
    for (int code = 1; code < 256 && !blank && found == '?'; ++code) {
      bool same = true;
      for (int row = 0; row < 8 && same; ++row)
        for (int bit = 0; bit < 8 && same; ++bit)
          same = (((fonts::kDefaultFont[code][row] >> (7 - bit)) & 1) != 0) == lit(row, bit);
      if (same) found = static_cast<char>(code);
    }
    text += found;
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Rows of the box, four for each of the two planets.
std::vector<std::string> box_rows(const vpc::Page& screen) {
  std::vector<std::string> rows;
  for (const int top : {391, 435})
    for (int r = 0; r < 4; ++r) rows.push_back(text_at(screen, 450, top + 10 * r + 2, 23));
  return rows;
}

// The elongation in its six columns, then the sky.
std::string elongation_row(double elongation) {
  std::string row = cp437(elongation_text(elongation));
  row.resize(7, ' ');
  return row + cp437(sky_text(sky_of(elongation)));
}

// A row with `right` at its right end.
std::string right_aligned(const std::string& left, const std::string& right) {
  std::string row = cp437(left);
  const std::string tail = cp437(right);
  if (tail.empty()) return row;
  if (row.size() + tail.size() < 23) row += std::string(23 - row.size() - tail.size(), ' ');
  return row + tail;
}

class Box : public ::testing::Test {
 protected:
  void SetUp() override {
    tm.start_toolkits();
    start_application(2);
    measurements_shown = true;
  }
  void TearDown() override {
    use_language(kGermanTexts);
    measurements_shown = false;
  }
  TestMachine tm{"", false};
};

TEST_F(Box, ShowsVenusAtItsGreatestWesternElongationAndMarsRetrograde) {
  const TwoCircles venus(orbit_setup(), 0);
  const TwoCircles mars(orbit_setup(), 1);
  // Venus just past its elongation; Mars, far from the Sun, going back.
  T = western_elongation(venus) + 0.01;
  measurements_frame(true);
  const std::vector<std::string> rows = box_rows(tm.screen());
  EXPECT_EQ(rows[0], "Venus");
  EXPECT_EQ(rows[1], cp437(" 46° W Morgenhimmel"));
  EXPECT_EQ(rows[2], cp437("größte Elongation 46° W"));
  EXPECT_EQ(rows[3],
            right_aligned("", "t = " + format_fixed(western_elongation(venus), 0, 2) + " a"));
  EXPECT_EQ(rows[4], right_aligned("Mars", mars.retrograde(T) ? "rückläufig" : ""));
  EXPECT_EQ(rows[5], elongation_row(mars.elongation_deg(T)));
  EXPECT_EQ(rows[6], "Opposition");
  EXPECT_EQ(rows[7], right_aligned("", "t = 0.00 a"));
  EXPECT_EQ(text_at(tm.screen(), 450, 380, 11, true), " Messwerte") << "the caption";
}

TEST_F(Box, InEnglishTheSimplifiedModelAtPlanetAsOpposition) {
  use_language(kEnglishTexts);
  start_application(1);
  const TwoCircles planet_a(orbit_setup(), 0);
  const TwoCircles planet_b(orbit_setup(), 1);
  T = planet_a.synodic() + 0.001;
  measurements_frame(true);
  const std::vector<std::string> rows = box_rows(tm.screen());
  EXPECT_EQ(rows[0], right_aligned("Planet A", "retrograde"));
  EXPECT_EQ(rows[1], cp437("180°   evening sky"));
  EXPECT_EQ(rows[2], "opposition");
  EXPECT_EQ(rows[3], right_aligned("", "t = " + format_fixed(planet_a.synodic(), 0, 2) + " yr"));
  EXPECT_EQ(rows[4], right_aligned("Planet B", planet_b.retrograde(T) ? "retrograde" : ""));
}

TEST_F(Box, ShowsOnlyThePlanetsSwitchedOnAndGoesWithTheSwitch) {
  VENUS_ = false;
  T = 0.3;
  measurements_frame(true);
  std::vector<std::string> rows = box_rows(tm.screen());
  for (int r = 0; r < 4; ++r) EXPECT_EQ(rows[r], "") << r;
  EXPECT_EQ(rows[4].substr(0, 4), "Mars");
  measurements_frame(false);
  for (int y = 375; y <= 479; ++y)
    for (int x = 446; x <= 638; ++x) ASSERT_EQ(tm.screen()[y][x], Blue) << x << "," << y;
}

// The settings menu's eleventh line by mouse: a click on it switches the box
// on, and the menu, shown again, is left by moving up onto the bar.
TEST(SettingsMenu, ItsEleventhLineSwitchesTheBoxByMouse) {
  TestMachine tm("wait 100\nmouse 267 137\nwait 100\nclick\nwait 300\nmouse 267 2\nwait 100\n",
                 true);
  tm.start_toolkits();
  start_application(1);
  DARSTELLUNGSMENU();
  EXPECT_TRUE(measurements_shown);
  EXPECT_EQ(DARSTELLUNGSART, 11);
  EXPECT_EQ(tm.screen()[375][446], LightCyan) << "the box's frame";
  EXPECT_EQ(text_at(tm.screen(), 450, 380, 11, true), " Messwerte");
  measurements_shown = false;
}

// A run's box, followed step by step, is the box drawn afresh at its end.
class BoxAfterARun : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(BoxAfterARun, IsTheBoxDrawnAfreshAtItsMoment) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(GetParam());
  measurements_shown = true;
  UHR = true;
  INITANWENDUNG();
  // 20 years of steps of a day, far past a few events of every planet.
  DT = 1.0 / 365.25;
  tm.set_script("wait 80\nkey a\nwait 10\nkey b\n");
  SIMULATIONSLAUF();
  ASSERT_GT(T, 15);
  const std::vector<std::string> followed = box_rows(tm.screen());
  measurements_frame(true);
  EXPECT_EQ(box_rows(tm.screen()), followed);
  const OrbitSetup setup = orbit_setup();
  for (int k = 0; k < 2; ++k) {
    const std::optional<SkyEvent> last = last_event(setup, k, T);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(followed[static_cast<std::size_t>(4 * k + 2)], cp437(event_lines(*last).what));
  }
  measurements_shown = false;
}

INSTANTIATE_TEST_SUITE_P(Models, BoxAfterARun, ::testing::Values(1, 2));

// A number of the table, with its six decimals.
double number(const std::string& field, char decimal_mark) {
  EXPECT_EQ(field.size() - field.find(decimal_mark), 7u) << "six decimals: " << field;
  return table_number(field, decimal_mark);
}

struct Form {
  const char* name;
  const Texts* language;
  char separator;
  char decimal_mark;
};

void PrintTo(const Form& f, std::ostream* os) {
  *os << f.name;
}

class TableRow : public ::testing::TestWithParam<Form> {
 protected:
  void TearDown() override { use_language(kGermanTexts); }
};

TEST_P(TableRow, HoldsTheClosedFormInTheLanguagesNumbers) {
  const Form& form = GetParam();
  use_language(*form.language);
  const std::vector<std::string> header = table_fields(table_header(), form.separator);
  ASSERT_EQ(header.size(), 18u) << table_header();
  EXPECT_EQ(header[0], "t");
  for (const std::int16_t model : {1, 2}) {
    const OrbitSetup setup = orbits_of(model);
    const int earth = model == 2 ? 2 : 1;
    const std::array<int, 2> planets = model == 2 ? std::array{1, 3} : std::array{2, 3};
    const TwoCircles circles[2] = {TwoCircles(setup, 0), TwoCircles(setup, 1)};
    for (const double t : {0.0, 0.25 / 365.25, half_synodic(circles[0]), 3.7, 41.07}) {
      SCOPED_TRACE(std::to_string(model) + " at " + std::to_string(t));
      const std::string row = table_row(setup, t);
      for (const char c : row) ASSERT_TRUE(c >= 32 && c < 127) << row;
      const std::vector<std::string> f = table_fields(row, form.separator);
      ASSERT_EQ(f.size(), 18u) << row;
      const auto value = [&](int i) {
        return number(f[static_cast<std::size_t>(i)], form.decimal_mark);
      };
      EXPECT_NEAR(value(0), t * 365.25, 5e-7);
      EXPECT_EQ(f[1], "") << "no date";
      const auto x = [&](int body) { return setup.r[body] * std::cos(setup.om[body] * t); };
      const auto y = [&](int body) { return setup.r[body] * std::sin(setup.om[body] * t); };
      EXPECT_NEAR(value(2), x(earth), 5e-7);
      EXPECT_NEAR(value(3), y(earth), 5e-7);
      for (int k = 0; k < 2; ++k) {
        const int p = planets[static_cast<std::size_t>(k)];
        EXPECT_NEAR(value(4 + 2 * k), x(p), 5e-7);
        EXPECT_NEAR(value(5 + 2 * k), y(p), 5e-7);
        EXPECT_NEAR(value(10 + 2 * k), x(p) - x(earth), 5e-7);
        EXPECT_NEAR(value(11 + 2 * k), y(p) - y(earth), 5e-7);
        const double e = value(14 + k);
        EXPECT_NEAR(std::remainder(e - circles[k].elongation_deg(t), 360), 0, 5e-7);
        EXPECT_EQ(f[static_cast<std::size_t>(16 + k)], circles[k].retrograde(t) ? "1" : "0");
      }
      EXPECT_NEAR(value(8), -x(earth), 5e-7);
      EXPECT_NEAR(value(9), -y(earth), 5e-7);
      for (const std::string& field : f)
        EXPECT_TRUE(field != "-0,000000" && field != "-0.000000") << "no negative zero";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TableRow,
                         ::testing::Values(Form{"german", &kGermanTexts, ';', ','},
                                           Form{"english", &kEnglishTexts, ',', '.'}),
                         CaseName());

// The last run's table: its latest kLastRunRows steps, made again from the
// moments alone, as --table streamed them.
TEST(LastRunTable, KeepsTheLatestStepsOfTheLastRunOnly) {
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(2);
  BAHNEN = false;
  // A first run, then a second that goes past the ring's size.
  tm.set_script("wait 20\nkey a\nwait 10\nkey b\n");
  SIMULATIONSLAUF();
  ReadKey();
  const REAL first_end = T;
  tm.set_script("wait 1300\nkey a\nwait 10\nkey b\n");
  SIMULATIONSLAUF();
  const std::size_t steps = static_cast<std::size_t>(std::lround((T - first_end) / DT)) + 1;
  ASSERT_GT(steps, kLastRunRows);

  std::vector<std::uint8_t> bytes;
  last_run_table(bytes);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), kLastRunRows + 2);
  EXPECT_EQ(lines[0], table_header());
  EXPECT_EQ(lines[1], "# Reales System");
  const OrbitSetup setup = orbit_setup();
  const REAL oldest = first_end + static_cast<REAL>(steps - kLastRunRows) * DT;
  EXPECT_NEAR(number(table_fields(lines[2], ';')[0], ','), oldest * 365.25, 1e-6);
  EXPECT_EQ(lines.back(), table_row(setup, T));
  // The rows' days follow one another by the step.
  double before = -1;
  for (std::size_t i = 2; i < lines.size(); i += 997) {
    const double t = number(table_fields(lines[i], ';')[0], ',');
    if (before >= 0) {
      EXPECT_NEAR(t - before, 997 * DT * 365.25, 1e-4);
    }
    before = t;
  }
}

}  // namespace
