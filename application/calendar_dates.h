// Dates of the calendar for the real system at a date: day numbers to count
// with, the range the program takes, and the forms a date is written in (the
// ISO form of the command line, the page's address and the table; the
// language's form on the screen and in the date dialogue).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/interface/console.h"

// The days from 2000-01-01 to `date`, negative before it; proleptic
// Gregorian throughout.
std::int32_t day_number(const CalendarDate& date);
CalendarDate date_of_day(std::int32_t day);

// A day the calendar has (no 31 April; 29 February in leap years only),
// in the years 1 to 9999.
bool is_real_date(const CalendarDate& date);
// The dates the real system can be set to: 1900-01-01 to 2100-12-31.
bool is_sky_date(const CalendarDate& date);

// YYYY-MM-DD exactly, a real date; nullopt for any other text.
std::optional<CalendarDate> parse_iso_date(std::string_view text);
std::string iso_date(const CalendarDate& date);

// The date in the form of the language in use (26.12.2026 or 2026-12-26),
// ten characters; ten question marks for a year beyond 9999.
std::string local_date(const CalendarDate& date);
// A date as typed: day first with points (1.2.2027 or 01.02.2027) or year
// first with hyphens (2027-2-1), in every language; nullopt unless it is a
// real date.
std::optional<CalendarDate> parse_typed_date(std::string_view text);
