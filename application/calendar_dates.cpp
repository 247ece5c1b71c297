// Calendar dates: day numbers through the standard library's calendar, and
// the two written forms of a date.
#include "application/calendar_dates.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "application/texts.h"

namespace {

namespace chrono = std::chrono;

// Day 0 of the count: 1999-12-31 is day -1 and 2000-02-29 is day 59.
constexpr chrono::sys_days kDayZero = chrono::year{2000} / chrono::January / 1;
constexpr CalendarDate kFirstSkyDate{1900, 1, 1};
constexpr CalendarDate kLastSkyDate{2100, 12, 31};
constexpr int kLastYear = 9999;

// Does no checking of its own: a date such as 31 April gives a value whose ok() is false, which
// is_real_date relies on.
chrono::year_month_day civil(const CalendarDate& date) {
  return chrono::year{date.year} / chrono::month{static_cast<unsigned>(date.month)} /
         chrono::day{static_cast<unsigned>(date.day)};
}

// A whole number of `fewest` to `most` digits, all of `text`.
std::optional<int> digits(std::string_view text, std::size_t fewest, std::size_t most) {
  // The upper bound also keeps the number small: callers allow four digits at most, so the
  // conversion below cannot overflow an int.
  if (text.size() < fewest || text.size() > most) return std::nullopt;
  int n = 0;
  // from_chars alone would accept a leading minus and stop quietly at the first character that is
  // no digit, so "-5" and "5x" are turned away here.
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// Three numbers separated by `separator`, each with its count of digits.
struct Part {
  std::size_t fewest;
  std::size_t most;
};
std::optional<std::array<int, 3>> split(std::string_view text, char separator,
                                        const std::array<Part, 3>& parts) {
  std::array<int, 3> numbers{};
  for (std::size_t i = 0; i < 3; ++i) {
    // The last part takes all that remains, so a surplus separator, as in "1.2.2027.", ends up
    // inside it and fails the digit check.
    const std::size_t end = i < 2 ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::optional<int> n = digits(text.substr(0, end), parts[i].fewest, parts[i].most);
    if (!n) return std::nullopt;
    numbers[i] = *n;
    // Drops the part just read together with its separator, so the next search starts at the
    // following part.
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  return numbers;
}

std::optional<CalendarDate> real(const CalendarDate& date) {
  if (!is_real_date(date)) return std::nullopt;
  return date;
}

}  // namespace

std::int32_t day_number(const CalendarDate& date) {
  return static_cast<std::int32_t>((chrono::sys_days{civil(date)} - kDayZero).count());
}

CalendarDate date_of_day(std::int32_t day) {
  const chrono::year_month_day ymd{kDayZero + chrono::days{day}};
  return CalendarDate{static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                      static_cast<int>(unsigned{ymd.day()})};
}

bool is_real_date(const CalendarDate& date) {
  // The ranges come before civil(), because a negative month or day would turn into a huge
  // unsigned value there; ok() then settles the length of the month and leap years.
  return date.year >= 1 && date.year <= kLastYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= 31 && civil(date).ok();
}

bool is_sky_date(const CalendarDate& date) {
  return is_real_date(date) && date >= kFirstSkyDate && date <= kLastSkyDate;
}

std::optional<CalendarDate> parse_iso_date(std::string_view text) {
  const auto n = split(text, '-', {{{4, 4}, {2, 2}, {2, 2}}});
  if (!n) return std::nullopt;
  return real(CalendarDate{(*n)[0], (*n)[1], (*n)[2]});
}

std::string iso_date(const CalendarDate& date) {
  char text[16] = "";
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string local_date(const CalendarDate& date) {
  // Any date that is not real gives the question marks, so the text keeps its ten characters.
  if (!is_real_date(date)) return std::string(10, '?');
  const DateForm form = texts().date_form;
  char text[16] = "";
  if (form.order == DateOrder::DayFirst)
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", date.day, form.separator, date.month,
                  form.separator, date.year);
  else
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", date.year, form.separator, date.month,
                  form.separator, date.day);
  return text;
}

std::optional<CalendarDate> parse_typed_date(std::string_view text) {
  // The separator decides the form. "1.2.2027" splits into 1, 2, 2027 and is reordered to year
  // 2027, month 2, day 1; "31.4.2027" splits too but is refused as unreal, without trying the
  // hyphen form.
  if (const auto n = split(text, '.', {{{1, 2}, {1, 2}, {4, 4}}}))
    return real(CalendarDate{(*n)[2], (*n)[1], (*n)[0]});
  if (const auto n = split(text, '-', {{{4, 4}, {1, 2}, {1, 2}}}))
    return real(CalendarDate{(*n)[0], (*n)[1], (*n)[2]});
  return std::nullopt;
}
