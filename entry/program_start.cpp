/*
 * Gives a run the application's entry points and checks the start date and the planets that arrive
 * as text. An empty text passes both checks. A date is handed back through `start`, while planets
 * are only tested here and the caller passes their text on to the run.
 */
#include "entry/program_start.h"

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "platform/session/host_texts.h"

vpc::Program orbisduo_program() {
  return {&reset_program, &ORBISDUO, &last_run_table};
}

bool parse_start_date(std::string_view text, CalendarDate today, std::optional<CalendarDate>& start,
                      std::string& error) {
  // Cleared first, so that an empty text leaves no date from the caller.
  start.reset();
  if (text.empty()) return true;
  if (text == "today") {
    if (is_sky_date(today)) {
      start = today;
      return true;
    }
    error = "--date today: this computer's date, " + iso_date(today) +
            ", is not from 1900-01-01 to 2100-12-31";
    return false;
  }
  start = parse_iso_date(text);
  if (start && is_sky_date(*start)) return true;
  // A well-formed date outside the range was already stored; it must not outlast the refusal.
  start.reset();
  error = "bad value '" + vpc::shown(text) +
          "' for --date (a date from 1900-01-01 to 2100-12-31, or today)";
  return false;
}

bool check_start_planets(std::string_view text, std::string& error) {
  if (text.empty() || parse_planets(text)) return true;
  error = "bad value '" + vpc::shown(text) +
          "' for --planets (mercury or venus, and mars, jupiter or saturn, joined by a comma: "
          "mercury,jupiter)";
  return false;
}
