// The measurements of the real system at a date: the dates of the events in
// the box and the table's date column.
#include <gtest/gtest.h>

#include <optional>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/texts.h"

namespace {

// The real system at a date; each test leaves it undated.
class DatedMeasurements : public ::testing::Test {
 protected:
  void SetUp() override {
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

}  // namespace
