// The virtual PC's command line. The application itself reads none.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pixels/scaling.h"

namespace vpc {

struct CommandLine {
  bool headless = false;
  std::string script_path;
  bool no_mouse = false;
  bool mute = false;
  std::string sound_log_path;
  std::string table_path;
  int speed = 100;  // percent; 0: max
  int scale = 0;    // 0: the largest whole factor that fits the desktop
  // Unset: sharp in a window, fit in full screen.
  std::optional<Scaling> scaling;
  bool afterglow = true;
  bool fullscreen = false;
  std::string shot_dir;
  // The code of the language of the program's texts; the program checks it.
  std::string language = "de";
  // The real system at this date from the start: YYYY-MM-DD or "today";
  // empty for none. The program checks it.
  std::string date;
  // The real system's planets: an inner and an outer one by their English
  // names, "mercury,jupiter"; empty for the program's own. The program
  // checks them.
  std::string planets;
  bool help = false;
  bool version = false;
  bool page = false;
};

// One option of the command line. A flag has no `value_name`; an option
// with one takes its value as the next argument or after '='.
struct Option {
  std::string_view name;        // without the leading "--"
  char short_name = 0;          // the one-letter form after '-', 0 if none
  std::string_view value_name;  // "FILE", "N", ...; empty for a flag
  std::string_view help;        // for --help; '\n' continues on the next line
  // Stores the option in `out`. For a value the option does not take it
  // returns false and says in `takes` what it does take ("1 to 8").
  bool (*apply)(CommandLine& out, const std::string& value, std::string& takes);
};

// Every option, in the order the usage and the help list them.
std::span<const Option> command_line_options();

// The usage lines, made from the table.
std::string usage();
// The usage, a line or more on each option and the exit codes, for --help.
std::string help();

// False with a one-line `error` naming the bad option or value.
bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error);

}  // namespace vpc
