// The virtual PC's command line. The application itself reads none.
#pragma once

#include <string>

namespace vpc {

struct CommandLine {
  bool headless = false;
  std::string script_path;
  bool no_mouse = false;
  bool mute = false;
  std::string sound_log_path;
  int scale = 0;  // 0: the largest whole factor that fits the desktop
  bool fullscreen = false;
  std::string shot_dir;
  bool help = false;
  bool version = false;
};

extern const char* const kUsage;
// The usage with a line on each option, for --help.
extern const char* const kHelp;

// False with a one-line `error` naming the bad option or value.
bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error);

}  // namespace vpc
