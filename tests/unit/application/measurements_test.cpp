// The measurements of the lesson against the closed form of two circles: at
// chosen moments of both models (conjunctions, oppositions, quadratures,
// Venus's greatest elongations, the stationary points of the retrograde
// stretches) the elongation and its side, the sky, the distance, the lit
// fraction, the retrograde flag and the last event; every event of a few
// synodic periods in its order; the same on the screen (the box's text, read
// back from its pixels, after a run and drawn afresh) and in the table's rows
// (parsed back in both number forms).
#include "application/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/application_start.h"
#include "tests/support/box_text.h"
#include "tests/support/cases.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/table_reader.h"
#include "tests/support/test_machine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180 / kPi;

// The orbits of `model` with Venus and Mars, whatever planets a test before
// chose (in one shuffled process a test of the planets chosen may run first).
OrbitSetup orbits_of(std::int16_t model) {
  real_planets = kDefaultPlanets;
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
  // From the Earth at (1, 0) to the planet at a (cos phi, sin phi).
  double distance(double t) const {
    const double phi = ahead(t);
    return std::hypot(a * std::cos(phi) - 1, a * std::sin(phi));
  }
  // The angle at the planet between the Sun and the Earth gives the lit
  // part of the disc seen from the Earth.
  double illuminated(double t) const { return (1 + (a - std::cos(ahead(t))) / distance(t)) / 2; }
  double longitude_deg(double t) const {
    const double degrees = std::atan2(a * std::sin(planet * t) - std::sin(earth * t),
                                      a * std::cos(planet * t) - std::cos(earth * t)) *
                           kDeg;
    return degrees < 0 ? degrees + 360 : degrees;
  }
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
// An outer planet falls behind the Earth: 90 degrees east of the Sun after
// its opposition, west of it before the next.
double eastern_quadrature(const TwoCircles& c) {
  return std::acos(1 / c.a) / c.rate();
}
double western_quadrature(const TwoCircles& c) {
  return c.synodic() - std::acos(1 / c.a) / c.rate();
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
    {"venus_retrograde_starts", 2, 0, retrograde_starts, EventKind::RetrogradeStation, Sky::Evening,
     true},
    {"venus_retrograde_ends", 2, 0, retrograde_ends, EventKind::DirectStation, Sky::Morning, true},
    {"mars_opposition_at_the_start", 2, 1, zero, EventKind::Opposition, Sky::AllNight, false},
    {"mars_eastern_quadrature", 2, 1, eastern_quadrature, EventKind::Quadrature, Sky::Evening,
     false},
    {"mars_conjunction", 2, 1, half_synodic, EventKind::Conjunction, Sky::NearSun, false},
    {"mars_western_quadrature", 2, 1, western_quadrature, EventKind::Quadrature, Sky::Morning,
     false},
    {"mars_retrograde_starts", 2, 1, retrograde_starts, EventKind::RetrogradeStation, Sky::Morning,
     true},
    {"mars_opposition", 2, 1, synodic, EventKind::Opposition, Sky::AllNight, false},
    {"mars_retrograde_ends", 2, 1, retrograde_ends, EventKind::DirectStation, Sky::Evening, true},
    {"planet_a_conjunction", 1, 0, half_synodic, EventKind::Conjunction, Sky::NearSun, false},
    {"planet_a_retrograde_starts", 1, 0, retrograde_starts, EventKind::RetrogradeStation,
     Sky::Morning, true},
    {"planet_a_opposition", 1, 0, synodic, EventKind::Opposition, Sky::AllNight, false},
    {"planet_a_western_quadrature", 1, 0, western_quadrature, EventKind::Quadrature, Sky::Morning,
     false},
    {"planet_a_retrograde_ends", 1, 0, retrograde_ends, EventKind::DirectStation, Sky::Evening,
     true},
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
    EXPECT_NEAR(measures.distance_au, circles.distance(at), 1e-12);
    EXPECT_NEAR(measures.illuminated, circles.illuminated(at), 1e-9);
    EXPECT_NEAR(std::remainder(measures.longitude_deg - circles.longitude_deg(at), 360), 0, 1e-9);
    EXPECT_EQ(measures.diameter_arcsec.has_value(), m.model == 2) << "real planets only";
    EXPECT_FALSE(measures.constellation) << "at a date only";
    if (at != t) {
      EXPECT_EQ(measures.retrograde, circles.retrograde(at));
    }
  }
  if (m.retrograde_turns) {
    EXPECT_NE(measured(t - kApart).retrograde, measured(t + kApart).retrograde);
  }
  if (m.sky_after) {
    EXPECT_EQ(measured(t + kApart).sky, *m.sky_after);
  }

  if (m.event) {
    // Passed just after its moment, not before; at the start, at once.
    const std::optional<SkyEvent> last = last_event(setup, m.planet, t == 0 ? 0 : t + kApart);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->kind, *m.event);
    EXPECT_EQ(last->planet, m.planet);
    EXPECT_NEAR(last->t, t, 1e-9);
    EXPECT_NEAR(std::remainder(last->elongation_deg - circles.elongation_deg(t), 360), 0, 1e-6);
    const std::optional<SkyEvent> before = last_event(setup, m.planet, t - kApart);
    EXPECT_TRUE(!before || before->t < t - kApart);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModels, MeasuredMoment, ::testing::ValuesIn(kMoments), CaseName());

// The measured positions are the ones the runs draw, to the last bit; the
// circles lie in the windows' plane.
TEST(Measurements, PositionsAreTheOnesTheRunsDraw) {
  for (const bool dated : {false, true}) {
    if (dated) sky_date = CalendarDate{2003, 6, 1};
    for (const std::int16_t model : {1, 2}) {
      const OrbitSetup setup = orbits_of(model);
      for (const double t : {0.0, 0.3, 1.0, 17.25, 97.5}) {
        T = t;
        BERECHNEKOORDINATEN();
        const BodyPositions at = positions_at(setup, t);
        for (std::size_t i = 0; i < 4; ++i) {
          EXPECT_EQ(at.x[i], X[i]) << model << " " << t << " " << i;
          EXPECT_EQ(at.y[i], Y[i]) << model << " " << t << " " << i;
          if (!setup.day) {
            EXPECT_EQ(at.z[i], 0);
          }
        }
      }
    }
  }
  sky_date.reset();
  orbits_of(1);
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

// Every event of a planet's course in one synodic period from the start,
// in the order of time.
using Period = std::vector<std::pair<double (*)(const TwoCircles&), EventKind>>;
struct Course {
  const char* name;
  std::int16_t model;
  int planet;
  Period period;
};

void PrintTo(const Course& c, std::ostream* os) {
  *os << c.name;
}

double direct_station(const TwoCircles& c) {
  return std::acos(c.stationary_cos()) / c.rate();
}

// An outer planet starts at its opposition.
const Period kOuterPeriod = {{zero, EventKind::Opposition},
                             {direct_station, EventKind::DirectStation},
                             {eastern_quadrature, EventKind::Quadrature},
                             {half_synodic, EventKind::Conjunction},
                             {western_quadrature, EventKind::Quadrature},
                             {retrograde_starts, EventKind::RetrogradeStation}};

const Course kCourses[] = {
    {"venus",
     2,
     0,
     {{zero, EventKind::InferiorConjunction},
      {direct_station, EventKind::DirectStation},
      {western_elongation, EventKind::GreatestElongation},
      {half_synodic, EventKind::SuperiorConjunction},
      {eastern_elongation, EventKind::GreatestElongation},
      {retrograde_starts, EventKind::RetrogradeStation}}},
    {"mars", 2, 1, kOuterPeriod},
    {"planet_a", 1, 0, kOuterPeriod},
    {"planet_b", 1, 1, kOuterPeriod},
};

class EventCourse : public ::testing::TestWithParam<Course> {};

// Three synodic periods of events from the start, from the one source, as
// the circles give them; and the last event at any moment is the one before
// it in that list.
TEST_P(EventCourse, FollowsTheCircles) {
  const Course& c = GetParam();
  const OrbitSetup setup = orbits_of(c.model);
  const TwoCircles circles(setup, c.planet);
  const double s = circles.synodic();
  std::vector<std::pair<double, EventKind>> expected;
  for (int period = 0; period < 3; ++period)
    for (const auto& [at, kind] : c.period) expected.emplace_back(at(circles) + period * s, kind);
  std::vector<SkyEvent> found;
  for (const SkyEvent& e : events_between(setup, std::nullopt, 3 * s - 0.01))
    if (e.planet == c.planet) found.push_back(e);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].kind, expected[i].second) << i;
    EXPECT_NEAR(found[i].t, expected[i].first, 1e-9) << i;
    const std::optional<SkyEvent> last = last_event(setup, c.planet, expected[i].first + 0.01);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->kind, expected[i].second) << i;
    EXPECT_NEAR(last->t, expected[i].first, 1e-9) << i;
  }
  // Both planets' events in one list, in the order of time; an interval
  // holds the events after its start up to its end.
  const std::vector<SkyEvent> all = events_between(setup, 0.0, 3 * s);
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].t, all[i].t);
  EXPECT_TRUE(all.empty() || all.front().t > 0) << "not the start's own";
}

INSTANTIATE_TEST_SUITE_P(Planets, EventCourse, ::testing::ValuesIn(kCourses), CaseName());

TEST(Measurements, TextsSayTheSideAndTheSky) {
  const struct {
    double elongation;
    const char* text;
    Sky sky;
  } cases[] = {{-46.3, " 46° W", Sky::Morning}, {46.3, " 46° O", Sky::Evening},
               {0.4, "  0°", Sky::NearSun},     {-5, "  5° W", Sky::NearSun},
               {5.2, "  5° O", Sky::Evening},   {180, "180°", Sky::AllNight},
               {-179.6, "180°", Sky::AllNight}, {-120.5, "121° W", Sky::Morning},
               {174.9, "175° O", Sky::Evening}, {-175, "175° W", Sky::AllNight},
               {177.2, "177° O", Sky::AllNight}};
  for (const auto& c : cases) {
    EXPECT_EQ(elongation_text(c.elongation), c.text) << c.elongation;
    EXPECT_EQ(sky_of(c.elongation, c.elongation), c.sky) << c.elongation;
  }
  // Off the ecliptic: Mars at its opposition of 2003, 6.6 degrees south of
  // the point opposite the Sun; Venus 8 degrees north of the Sun at an
  // inferior conjunction.
  EXPECT_EQ(sky_of(173.4, 179.9), Sky::AllNight);
  EXPECT_EQ(sky_of(-8.3, -0.1), Sky::Morning);
  EXPECT_EQ(sky_text(Sky::NearSun), "bei der Sonne");
  EXPECT_EQ(sky_text(Sky::AllNight), "die ganze Nacht");
  EXPECT_EQ(distance_text(0.3727), "0.37 AE");
  const SkyEvent opposition{EventKind::Opposition, 1.0912, 180};
  EXPECT_EQ(event_lines(opposition).what, "Opposition");
  EXPECT_EQ(event_lines(opposition).when, "t = 1.09 a");
  const struct {
    SkyEvent event;
    const char* german;
    const char* english;
  } events[] = {
      {{EventKind::Quadrature, 0.3, 90.2}, "östliche Quadratur", "eastern quadrature"},
      {{EventKind::Quadrature, 0.3, -89.9}, "westliche Quadratur", "western quadrature"},
      {{EventKind::RetrogradeStation, 0.3, 137},
       "Stillstand, rückläufig",
       "stationary, retrograde"},
      {{EventKind::DirectStation, 0.3, -137}, "Stillstand, rechtläufig", "stationary, direct"},
      {{EventKind::GreatestElongation, 0.5, -46.3},
       "größte Elongation 46° W",
       "max. elongation 46° W"},
  };
  for (const auto& e : events) EXPECT_EQ(event_lines(e.event).what, e.german);
  use_language(kEnglishTexts);
  EXPECT_EQ(elongation_text(46.3), " 46° E");
  EXPECT_EQ(sky_text(Sky::Morning), "morning sky");
  EXPECT_EQ(sky_text(Sky::AllNight), "all night");
  EXPECT_EQ(distance_text(2.5), "2.50 AU");
  for (const auto& e : events) EXPECT_EQ(event_lines(e.event).what, e.english);
  EXPECT_EQ(event_lines(opposition).when, "t = 1.09 yr");
  use_language(kGermanTexts);
}

// The elongation in its six columns, then the sky.
std::string elongation_row(double elongation) {
  std::string row = cp437(elongation_text(elongation));
  row.resize(7, ' ');
  return row + cp437(sky_text(sky_of(elongation, elongation)));
}

// A row with `right` at its right end.
std::string right_aligned(const std::string& left, const std::string& right) {
  std::string row = cp437(left);
  const std::string tail = cp437(right);
  if (tail.empty()) return row;
  if (row.size() + tail.size() < 23) row += std::string(23 - row.size() - tail.size(), ' ');
  return row + tail;
}

// An inner planet's phase: the lit part in 16 columns, the disc (no glyph)
// in two, the apparent diameter right-aligned in the last four.
std::string phase_row(double illuminated, const std::string& diameter) {
  std::string percent = std::to_string(std::lround(illuminated * 100)) + "%";
  percent.insert(0, 4 - percent.size(), ' ');
  std::string row = cp437(texts().measurements.illuminated) + " " + percent;
  row.resize(17, ' ');
  return right_aligned(row + "??", diameter);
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

TEST_F(Box, ShowsVenusAtItsGreatestWesternElongationAndMarsAfterItsStation) {
  const TwoCircles venus(orbit_setup(), 0);
  const TwoCircles mars(orbit_setup(), 1);
  // Venus just past its elongation, half lit; Mars, far from the Sun,
  // forwards again after its loop.
  T = western_elongation(venus) + 0.001;
  measurements_frame(true);
  const std::vector<std::string> rows = box_rows(tm.screen());
  EXPECT_EQ(rows[0], "Venus");
  EXPECT_EQ(rows[1], cp437(" 46° W Morgenhimmel"));
  EXPECT_EQ(rows[2], "0.69 AE") << "the distance only: no constellation without a date";
  EXPECT_EQ(rows[3], phase_row(venus.illuminated(T), "24\""));
  EXPECT_NEAR(venus.illuminated(T), 0.5, 0.02);
  EXPECT_EQ(rows[4], cp437("größte Elongation 46° W"));
  EXPECT_EQ(rows[5],
            right_aligned("", "t = " + format_fixed(western_elongation(venus), 0, 2) + " a"));
  EXPECT_EQ(rows[6], right_aligned("Mars", mars.retrograde(T) ? "rückläufig" : ""));
  EXPECT_EQ(rows[7], elongation_row(mars.elongation_deg(T)));
  EXPECT_EQ(rows[8], cp437(distance_text(mars.distance(T))));
  EXPECT_EQ(rows[9], cp437("Stillstand, rechtläufig"));
  EXPECT_EQ(rows[10], right_aligned("", "t = " + format_fixed(direct_station(mars), 0, 2) + " a"));
}

// Venus's disc: lit on the side of the Sun, as much as its phase says.
TEST_F(Box, DrawsVenussPhaseAsADisc) {
  const TwoCircles venus(orbit_setup(), 0);
  struct Moment {
    double t;
    int lit_left;
    int lit_right;
  };
  // In the morning sky the Sun, below the horizon, lies to the east: the
  // left; half lit at the elongation, a thin crescent just after the
  // inferior conjunction, all lit at the superior one.
  const auto count = [&](double t) {
    T = t;
    measurements_frame(true);
    Moment m{t, 0, 0};
    for (int y = 405; y < 414; ++y)
      for (int x = 586; x < 602; ++x) {
        if (tm.screen()[y][x] != White || x == 593) continue;
        (x < 593 ? m.lit_left : m.lit_right)++;
      }
    return m;
  };
  const Moment half = count(western_elongation(venus));
  EXPECT_GT(half.lit_left, 15);
  EXPECT_EQ(half.lit_right, 0);
  const Moment evening = count(eastern_elongation(venus));
  EXPECT_EQ(evening.lit_left, 0);
  EXPECT_EQ(evening.lit_right, half.lit_left);
  const Moment crescent = count(0.02);
  EXPECT_LT(crescent.lit_left + crescent.lit_right, half.lit_left / 2);
  const Moment full = count(half_synodic(venus));
  EXPECT_EQ(full.lit_left + full.lit_right, 2 * half.lit_left) << "all of it";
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
  EXPECT_EQ(rows[1], cp437("180°   all night"));
  EXPECT_EQ(rows[2], "1.00 AU");
  EXPECT_EQ(rows[3], "opposition");
  EXPECT_EQ(rows[4], right_aligned("", "t = " + format_fixed(planet_a.synodic(), 0, 2) + " yr"));
  EXPECT_EQ(rows[5], right_aligned("Planet B", planet_b.retrograde(T) ? "retrograde" : ""));
  EXPECT_EQ(rows[7], cp437(distance_text(planet_b.distance(T))));
}

TEST_F(Box, ShowsOnlyThePlanetsSwitchedOnAndGoesWithTheSwitch) {
  VENUS_ = false;
  T = 0.3;
  measurements_frame(true);
  std::vector<std::string> rows = box_rows(tm.screen());
  for (int r = 0; r < 6; ++r) EXPECT_EQ(rows[r], "") << r;
  EXPECT_EQ(rows[6].substr(0, 4), "Mars");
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
  EXPECT_EQ(box_rows(tm.screen())[0].substr(0, 8), "Planet A");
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
  // The event's row: after the name, the elongation, the distance and an
  // inner planet's phase; the second planet after the first one's rows.
  const bool real = GetParam() == 2;
  const std::size_t what_rows[2] = {real ? 4u : 3u, real ? 9u : 8u};
  for (int k = 0; k < 2; ++k) {
    const std::optional<SkyEvent> last = last_event(setup, k, T);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(followed[what_rows[k]], cp437(event_lines(*last).what));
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
  const std::vector<std::string> header =
      table_fields(table_header(PlanetChoice{}), form.separator);
  ASSERT_EQ(header.size(), 25u) << table_header(PlanetChoice{});
  EXPECT_EQ(header[0], "t");
  for (const std::int16_t model : {1, 2}) {
    const OrbitSetup setup = orbits_of(model);
    const int earth = model == 2 ? 2 : 1;
    const std::array<int, 2> planets = model == 2 ? std::array{1, 3} : std::array{2, 3};
    const TwoCircles circles[2] = {TwoCircles(setup, 0), TwoCircles(setup, 1)};
    for (const double t : {0.0, 0.25 / 365.25, half_synodic(circles[0]), 3.7, 41.07}) {
      SCOPED_TRACE(std::to_string(model) + " at " + std::to_string(t));
      // The first row of a simulation, then rows a quarter day apart.
      const std::optional<REAL> since = t == 0 ? std::nullopt : std::optional(t - 0.25 / 365.25);
      const std::string row = table_row(setup, t, since);
      for (const char c : row) ASSERT_TRUE(c >= 32 && c < 127) << row;
      const std::vector<std::string> f = table_fields(row, form.separator);
      ASSERT_EQ(f.size(), 25u) << row;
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
        EXPECT_NEAR(value(18 + k), circles[k].distance(t), 5e-7);
        const double longitude = value(20 + k);
        EXPECT_TRUE(longitude >= 0 && longitude < 360) << longitude;
        EXPECT_NEAR(std::remainder(longitude - circles[k].longitude_deg(t), 360), 0, 5e-7);
        EXPECT_NEAR(value(22 + k), circles[k].illuminated(t), 5e-7);
      }
      EXPECT_NEAR(value(8), -x(earth), 5e-7);
      EXPECT_NEAR(value(9), -y(earth), 5e-7);
      for (const std::string& field : f)
        EXPECT_TRUE(field != "-0,000000" && field != "-0.000000") << "no negative zero";
      // The start's own events; none in a quarter day of the others.
      const bool german = form.separator == ';';
      std::string events;
      if (t == 0)
        events = model == 2 ? (german ? "untere Konjunktion Venus / Opposition Mars"
                                      : "inferior conjunction Venus / opposition Mars")
                            : (german ? "Opposition Planet A / Opposition Planet B"
                                      : "opposition Planet A / opposition Planet B");
      EXPECT_EQ(f[24], events);
    }
  }
}

// The events of a step, in the table's words: those after the row before
// up to the row's own moment.
TEST(TableRow, NamesTheEventsOfItsStep) {
  const OrbitSetup setup = orbits_of(2);
  const TwoCircles venus(setup, 0);
  const TwoCircles mars(setup, 1);
  const double day = 1 / 365.25;
  const struct {
    double t;
    const char* german;
    const char* english;
  } cases[] = {
      {half_synodic(venus), "obere Konjunktion Venus", "superior conjunction Venus"},
      {western_elongation(venus), "groesste Elongation West Venus",
       "greatest elongation west Venus"},
      {eastern_quadrature(mars), "Quadratur Ost Mars", "eastern quadrature Mars"},
      {western_quadrature(mars), "Quadratur West Mars", "western quadrature Mars"},
      {retrograde_starts(mars), "Stillstand retrograd Mars", "stationary retrograde Mars"},
      {retrograde_ends(venus), "Stillstand direkt Venus", "stationary direct Venus"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table_fields(table_row(setup, c.t + day / 2, c.t - day / 2), ';')[24], c.german);
    EXPECT_EQ(table_fields(table_row(setup, c.t - day / 2, c.t - day), ';')[24], "")
        << "before the event's step";
    use_language(kEnglishTexts);
    EXPECT_EQ(table_fields(table_row(setup, c.t + day / 2, c.t - day / 2), ',')[24], c.english);
    use_language(kGermanTexts);
  }
  // Two in one step: Mars's opposition and station after a long step.
  const std::string both =
      table_fields(table_row(setup, retrograde_ends(mars) + day, mars.synodic() - day), ';')[24];
  EXPECT_EQ(both, "Opposition Mars / Stillstand direkt Mars");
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
  key_left_for_the_menus(tm);
  const REAL first_end = T;
  tm.set_script("wait 1300\nkey a\nwait 10\nkey b\n");
  SIMULATIONSLAUF();
  // The second run's first step is the first run's last row.
  const std::size_t steps = static_cast<std::size_t>(std::lround((T - first_end) / DT));
  ASSERT_GT(steps, kLastRunRows);

  std::vector<std::uint8_t> bytes;
  last_run_table(bytes);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), kLastRunRows + 2);
  EXPECT_EQ(lines[0], table_header(PlanetChoice{}));
  EXPECT_EQ(lines[1], "# Reales System");
  const OrbitSetup setup = orbit_setup();
  const REAL oldest = first_end + static_cast<REAL>(steps - kLastRunRows + 1) * DT;
  EXPECT_NEAR(number(table_fields(lines[2], ';')[0], ','), oldest * 365.25, 1e-6);
  EXPECT_EQ(lines.back(), table_row(setup, T, T - DT));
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
