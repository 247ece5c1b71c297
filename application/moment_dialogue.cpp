// The dialogue of "go to a moment": a small window under the menu bar's
// simulation title, in the manner of the time-step dialogue. It takes a time
// in years since the model's start, or for the real system at a date a day
// from the start's date to the last one it shows; it starts with the moment
// the orbits stand at. A text that is no such moment sounds two beeps with a
// short silence between them and is edited again, what it takes standing in
// place of the title until the next key or click; Escape leaves without a
// moment.
#include <string>

#include "application/calendar_dates.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/save_under_window.h"
#include "mouse_toolkit/number_entry.h"
#include "platform/interface/console.h"

namespace {

constexpr REAL kDaysPerYear = 365.25;
// The latest moment of the undated models.
constexpr REAL kLatestYears = 200;
constexpr CalendarDate kLastSkyDay{2100, 12, 31};
// The window: 26 characters wide, the field from column 5 of its second
// line, as many cells as a time or a date takes.
constexpr int kColumns = 26;
constexpr int kTop = 15;
constexpr int kBottom = 46;
constexpr int kFieldX = 4 + 8 * 5;
constexpr int kFieldY = 14;
constexpr int kYearCells = 7;
constexpr int kDateCells = 10;
constexpr unsigned kBeepGapMs = 150;

std::string padded(std::string text) {
  if (text.size() < static_cast<std::size_t>(kColumns)) text.resize(kColumns, ' ');
  return text;
}

// The title, shown again at the first key after a refusal.
std::string title_shown;
void show_title() {
  TEXTAUSGABE(4, 4, title_shown);
}

}  // namespace

std::optional<REAL> ask_moment() {
  const bool dated = DATEIART == 2 && sky_date.has_value();
  const Texts& t = texts();
  const std::int32_t start = dated ? day_number(*sky_date) : 0;
  // The moment the orbits stand at, where they are the model's; else its
  // start.
  std::string text;
  if (dated) {
    const std::optional<CalendarDate> now = orbit_day == start ? orbit_date() : std::nullopt;
    text = local_date(now.value_or(*sky_date));
  } else {
    text = format_fixed(orbit_model == DATEIART && !orbit_day ? T : 0, 0, 2);
  }
  // Piece by piece: g++ 12 in Release warns of an overlap that joined
  // strings never have.
  std::string range;
  if (dated)
    range.append(" ")
        .append(local_date(*sky_date))
        .append(t.go_to_until)
        .append(local_date(kLastSkyDay));
  else
    range.append(t.go_to_range);
  title_shown = padded(cp437(dated ? t.go_to_date_title : t.go_to_title));

  const int left = KOPFBOX[2].X1 + 2;
  const int right = left + 8 * kColumns + 8;
  FENSTER(left, kTop, right, kBottom, 1);
  show_title();
  TEXTAUSGABE(4, kFieldY, cp437(dated ? t.go_to_date_line : t.go_to_line));
  std::optional<REAL> taken;
  void (*at_first_key)() = nullptr;
  for (;;) {
    const std::optional<std::string> typed =
        text_field_entry(kFieldX, kFieldY, text, dated ? kDateCells : kYearCells, at_first_key);
    if (!typed) break;
    if (dated) {
      const std::optional<CalendarDate> date = parse_typed_date(*typed);
      if (date && *date >= *sky_date && *date <= kLastSkyDay)
        taken = (day_number(*date) - start) / kDaysPerYear;
    } else {
      REAL years = 0;
      if (convert_decimal(*typed, years) == 0 && years >= 0 && years <= kLatestYears) taken = years;
    }
    if (taken) break;
    BEEP();
    Delay(kBeepGapMs);
    BEEP();
    TEXTINVERSE(4, 4, padded(cp437(range)));
    at_first_key = show_title;
    text = *typed;
  }
  FENSTER(left, kTop, right, kBottom, 0);
  return taken;
}
