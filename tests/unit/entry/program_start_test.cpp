// The real system's date to start at, as --date and the page's ?date= give
// it: a date of the range, or the computer's own date, which is held to the
// same range.
#include "entry/program_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(StartDate, TodayIsTheComputersDateWithinTheSameRangeAsAGivenOne) {
  struct Case {
    const char* text;
    CalendarDate today;
    std::optional<CalendarDate> start;
    const char* error;
  };
  const Case cases[] = {
      {"", {2026, 12, 26}, std::nullopt, ""},
      {"today", {2026, 12, 26}, CalendarDate{2026, 12, 26}, ""},
      {"today", {1900, 1, 1}, CalendarDate{1900, 1, 1}, ""},
      {"today", {2100, 12, 31}, CalendarDate{2100, 12, 31}, ""},
      {"today",
       {1899, 12, 31},
       std::nullopt,
       "--date today: this computer's date, 1899-12-31, is not from 1900-01-01 to 2100-12-31"},
      {"today",
       {2101, 1, 1},
       std::nullopt,
       "--date today: this computer's date, 2101-01-01, is not from 1900-01-01 to 2100-12-31"},
      {"2100-12-31", {1899, 1, 1}, CalendarDate{2100, 12, 31}, ""},
      {"2101-01-01",
       {2026, 12, 26},
       std::nullopt,
       "bad value '2101-01-01' for --date (a date from 1900-01-01 to 2100-12-31, or today)"},
      {"\x1b[2J",
       {2026, 12, 26},
       std::nullopt,
       "bad value '\\x1B[2J' for --date (a date from 1900-01-01 to 2100-12-31, or today)"},
  };
  for (const Case& c : cases) {
    std::optional<CalendarDate> start = CalendarDate{2000, 1, 1};
    std::string error;
    EXPECT_EQ(parse_start_date(c.text, c.today, start, error), std::string(c.error).empty())
        << c.text;
    EXPECT_TRUE(start == c.start) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
