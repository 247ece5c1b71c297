#include "entry/program_start.h"

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"

vpc::Program orbisduo_program() {
  return {&reset_program, &ORBISDUO, &last_run_table};
}

bool parse_start_date(std::string_view text, vpc::StartDate& start) {
  start = {};
  if (text.empty()) return true;
  if (text == "today") {
    start.today = true;
    return true;
  }
  start.date = parse_iso_date(text);
  return start.date && is_sky_date(*start.date);
}
