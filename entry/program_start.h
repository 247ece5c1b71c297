// What both program entries share (entry/main.cpp for the headless run and
// the window, entry/web_main.cpp for the page): the program as a run runs
// it, and the real system's date to start at as the command line and the
// page's address give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/session/run.h"

// ORBISDUO with its fresh start and its last run's table.
vpc::Program orbisduo_program();

// The real system's date to start at: none for "", `today` for "today", or
// the date YYYY-MM-DD; each from 1900-01-01 to 2100-12-31. False for
// anything else, with its line (without the program's name) in `error`.
bool parse_start_date(std::string_view text, CalendarDate today, std::optional<CalendarDate>& start,
                      std::string& error);

// The real system's planets to start with: "" for the program's own, or an
// inner and an outer planet as parse_planets takes them. False for anything
// else, with its line (without the program's name) in `error`.
bool check_start_planets(std::string_view text, std::string& error);
