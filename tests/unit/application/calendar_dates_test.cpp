// Calendar dates: day numbers, the range of the real system at a date, and
// the written forms (ISO for the command line, the language's on screen, and
// both as typed).
#include "application/calendar_dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "application/texts.h"

namespace {

// A typed text and its date; no date means that the text must be refused.
struct Typed {
  const char* text;
  std::optional<CalendarDate> date;
};

void PrintTo(const Typed& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class TypedDateTest : public ::testing::TestWithParam<Typed> {};

TEST_P(TypedDateTest, TakesBothFormsAndOnlyRealDates) {
  const std::optional<CalendarDate> date = parse_typed_date(GetParam().text);
  // An ASSERT, so that both sides hold a date when they are compared below.
  ASSERT_EQ(date.has_value(), GetParam().date.has_value());
  if (date) {
    EXPECT_EQ(*date, *GetParam().date);
  }
}

// 2028 is a leap year, while 2100 is none, being divisible by 100 but not by 400. Day and month
// may have one digit, but the year needs four, and each order has its own separator: dots with the
// day first, hyphens with the year first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDateTest,
    ::testing::Values(Typed{"26.12.2026", CalendarDate{2026, 12, 26}},
                      Typed{"1.2.2027", CalendarDate{2027, 2, 1}},
                      Typed{"2027-02-01", CalendarDate{2027, 2, 1}},
                      Typed{"2027-2-1", CalendarDate{2027, 2, 1}},
                      Typed{"29.02.2028", CalendarDate{2028, 2, 29}},
                      Typed{"29.02.2100", std::nullopt}, Typed{"31.04.2026", std::nullopt},
                      Typed{"2026-13-01", std::nullopt}, Typed{"00.01.2026", std::nullopt},
                      Typed{"26.12.26", std::nullopt}, Typed{"26.12.2026.", std::nullopt},
                      Typed{"26-12-2026", std::nullopt}, Typed{"2026.12.26", std::nullopt},
                      Typed{"12..2026", std::nullopt}, Typed{"+1.2.2027", std::nullopt},
                      Typed{"1E3", std::nullopt}, Typed{"", std::nullopt}));

TEST(CalendarDates, TheCommandLineFormIsExactlyYearMonthDay) {
  EXPECT_EQ(parse_iso_date("2026-12-01"), (CalendarDate{2026, 12, 1}));
  for (const char* text : {"2026-12-1", "01.12.2026", "2026-12-01 ", "2026-02-30", "today", ""})
    EXPECT_FALSE(parse_iso_date(text)) << '"' << text << '"';
  // The year is filled up to four digits with zeros.
  EXPECT_EQ(iso_date({812, 3, 4}), "0812-03-04");
}

TEST(CalendarDates, DayNumbersCountFromTheFirstOf2000) {
  // January and February 2000 have 31 + 29 days, hence 60 for the first of March.
  EXPECT_EQ(day_number({2000, 1, 1}), 0);
  EXPECT_EQ(day_number({2000, 3, 1}), 60) << "2000 is a leap year";
  EXPECT_EQ(day_number({1900, 3, 1}), -36465) << "1900 is none";
  // Every day of the range, one after the other.
  const std::int32_t first = day_number({1900, 1, 1});
  const std::int32_t last = day_number({2100, 12, 31});
  // Of the 201 years, 51 are divisible by four; without 1900 and 2100, 49 leap days remain.
  EXPECT_EQ(last - first + 1, 201 * 365 + 49) << "1900 and 2100 without 29 February";
  for (std::int32_t day = first; day <= last; ++day) {
    const CalendarDate date = date_of_day(day);
    // ASSERT stops at the first wrong day instead of reporting tens of thousands.
    ASSERT_TRUE(is_sky_date(date)) << day;
    ASSERT_EQ(day_number(date), day);
  }
  EXPECT_FALSE(is_sky_date(date_of_day(first - 1)));
  EXPECT_FALSE(is_sky_date(date_of_day(last + 1)));
}

TEST(CalendarDates, TheScreenShowsTheLanguagesForm) {
  EXPECT_EQ(local_date({2027, 2, 1}), "01.02.2027");
  // A year of five digits does not fit the ten characters of the form, which is filled with
  // question marks instead.
  EXPECT_EQ(local_date({10000, 1, 1}), "??????????");
  use_language(kEnglishTexts);
  EXPECT_EQ(local_date({2027, 2, 1}), "2027-02-01");
  // The language is shared by the whole program, so German is put back for the tests that follow.
  use_language(kGermanTexts);
}

}  // namespace
