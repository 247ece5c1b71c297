// The start that both program entries share (entry/main.cpp for the headless run
// and the window, entry/web_main.cpp for the page): the program's
// language, the date of the real system it starts at, and the one run of
// the program on the virtual PC.
#pragma once

#include <optional>
#include <string_view>

#include "application/calendar_dates.h"
#include "application/texts.h"
#include "platform/session/run.h"

// The real system's date to start at: none (the program's own start), the
// host's date today, or a date given.
struct StartDate {
  bool today = false;
  std::optional<CalendarDate> date;
};

// "" (none), "today" or a date YYYY-MM-DD from 1900-01-01 to 2100-12-31;
// false for anything else.
bool parse_start_date(std::string_view text, StartDate& start);

// The program run on `backend` in `language` from `start`: its texts and
// the virtual PC's, the date, the run with `options`, the table that the
// host's actions save. The exit code of the run (1 after an internal error,
// said on standard error).
int run_program(vpc::Backend& backend, vpc::RunOptions options, const Texts& language,
                const StartDate& start);
