// The measurements of the real system at a date: the dates of the events in
// the box and the table's date column; the box at the moments of 2003 and
// 2004 a lesson asks for, in both languages, as the sky showed them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "tests/support/application_start.h"
#include "tests/support/box_text.h"
#include "tests/support/cases.h"
#include "tests/support/test_machine.h"

namespace {

// The real system at a date with Venus and Mars, whatever planets a test
// before chose; each test leaves it undated.
class DatedMeasurements : public ::testing::Test {
 protected:
  void SetUp() override {
    real_planets = kDefaultPlanets;
    N = 3;
    DATEIART = 2;
    sky_date = CalendarDate{2026, 12, 1};
    INITKOORDINATEN();
  }
  void TearDown() override {
    use_language(kGermanTexts);
    sky_date.reset();
    INITKOORDINATEN();
  }
  static REAL years_until(CalendarDate date) {
    return (day_number(date) - day_number({2026, 12, 1})) / 365.25;
  }
};

TEST_F(DatedMeasurements, MarsInJanuary2027RunsBackwardsTowardsItsOppositionOf19February) {
  const OrbitSetup setup = orbit_setup();
  ASSERT_EQ(setup.day, day_number({2026, 12, 1}));
  EXPECT_FALSE(measure(setup, 0)[1].retrograde);
  EXPECT_TRUE(measure(setup, years_until({2027, 1, 20}))[1].retrograde);
  const std::optional<SkyEvent> mars = last_event(setup, 1, years_until({2027, 3, 1}));
  ASSERT_TRUE(mars);
  EXPECT_EQ(mars->kind, EventKind::Opposition);
  EXPECT_EQ(event_lines(*mars, setup.day).what, "Opposition");
  EXPECT_EQ(event_lines(*mars, setup.day).when, "am 19.02.2027");
  use_language(kEnglishTexts);
  EXPECT_EQ(event_lines(*mars, setup.day).when, "on 2027-02-19");
  EXPECT_EQ(event_lines(*mars).when.substr(0, 4), "t = ") << "undated: the years";
}

TEST_F(DatedMeasurements, TheTablesDateIsTheDayOfTheRowYearFirstInEveryLanguage) {
  const OrbitSetup setup = orbit_setup();
  for (const Texts* language : {&kGermanTexts, &kEnglishTexts}) {
    use_language(*language);
    EXPECT_EQ(table_date(setup, 0), "2026-12-01");
    EXPECT_EQ(table_date(setup, 0.75 / 365.25), "2026-12-01");
    EXPECT_EQ(table_date(setup, 31 / 365.25), "2027-01-01");
  }
  // t counts the days since the date.
  use_language(kGermanTexts);
  EXPECT_EQ(table_row(setup, 31 / 365.25, 30 / 365.25).substr(0, 21), "31,000000;2027-01-01;");
  sky_date.reset();
  INITKOORDINATEN();
  EXPECT_EQ(table_date(orbit_setup(), 31 / 365.25), "");
}

// The box the day after an event: the rows of one planet, German and
// English, as the sky had them (Mars's perihelic opposition of 2003 with its
// stations and its quadrature, Venus's greatest elongation and its inferior
// conjunction of 8 June 2004, the transit: 0 % lit, 58" across).
struct BoxMoment {
  const char* name;
  CalendarDate day;
  int first_row;
  std::vector<const char*> german;
  std::vector<const char*> english;
};

void PrintTo(const BoxMoment& m, std::ostream* os) {
  *os << m.name;
}

const BoxMoment kBoxMoments[] = {
    {"mars_stationary_retrograde",
     {2003, 7, 30},
     6,
     {"Mars         rückläufig", "146° W Morgenhimmel", "0.43 AE      Wassermann",
      "Stillstand, rückläufig", "          am 29.07.2003"},
     {"Mars         retrograde", "146° W morning sky", "0.43 AU        Aquarius",
      "stationary, retrograde", "          on 2003-07-29"}},
    {"mars_opposition",
     {2003, 8, 29},
     6,
     {"Mars         rückläufig", "173° O die ganze Nacht", "0.37 AE      Wassermann", "Opposition",
      "          am 28.08.2003"},
     {"Mars         retrograde", "173° E all night", "0.37 AU        Aquarius", "opposition",
      "          on 2003-08-28"}},
    {"mars_stationary_direct",
     {2003, 9, 28},
     6,
     {"Mars", "", "", "Stillstand, rechtläufig", "          am 27.09.2003"},
     {"Mars", "", "", "stationary, direct", "          on 2003-09-27"}},
    {"mars_eastern_quadrature",
     {2003, 12, 31},
     6,
     {"Mars", " 90° O Abendhimmel", "1.10 AE          Fische", "östliche Quadratur",
      "          am 30.12.2003"},
     {"Mars", " 90° E evening sky", "1.10 AU          Pisces", "eastern quadrature",
      "          on 2003-12-30"}},
    {"venus_greatest_eastern_elongation",
     {2004, 3, 30},
     0,
     {"Venus", " 46° O Abendhimmel", "0.71 AE           Stier", "beleuchtet  51%  ?? 24\"",
      "größte Elongation 46° O", "          am 29.03.2004"},
     {"Venus", " 46° E evening sky", "0.71 AU          Taurus", "illuminated  51% ?? 24\"",
      "max. elongation 46° E", "          on 2004-03-29"}},
    {"venus_inferior_conjunction",
     {2004, 6, 9},
     0,
     {"Venus        rückläufig", "  1° W bei der Sonne", "0.29 AE           Stier",
      "beleuchtet   0%  ?? 58\"", "untere Konjunktion", "          am 08.06.2004"},
     {"Venus        retrograde", "  1° W near the Sun", "0.29 AU          Taurus",
      "illuminated   0% ?? 58\"", "inferior conjunction", "          on 2004-06-08"}},
};

class DatedBox : public ::testing::TestWithParam<BoxMoment> {
 protected:
  void TearDown() override {
    use_language(kGermanTexts);
    measurements_shown = false;
    sky_date.reset();
    INITKOORDINATEN();
  }
};

TEST_P(DatedBox, SaysWhatTheSkyShowed) {
  const BoxMoment& m = GetParam();
  TestMachine tm("", false);
  tm.start_toolkits();
  start_application(2);
  sky_date = CalendarDate{2003, 6, 1};
  INITKOORDINATEN();
  INITANWENDUNG();
  measurements_shown = true;
  T = (day_number(m.day) - day_number({2003, 6, 1})) / 365.25;
  for (const Texts* language : {&kGermanTexts, &kEnglishTexts}) {
    use_language(*language);
    measurements_frame(true);
    const std::vector<std::string> rows = box_rows(tm.screen());
    const std::vector<const char*>& expected = language == &kGermanTexts ? m.german : m.english;
    for (std::size_t r = 0; r < expected.size(); ++r) {
      // An empty expectation: a row this moment does not test.
      if (*expected[r] == 0) continue;
      EXPECT_EQ(rows[static_cast<std::size_t>(m.first_row) + r], cp437(expected[r]))
          << language->code << " row " << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, DatedBox, ::testing::ValuesIn(kBoxMoments), CaseName());

}  // namespace
