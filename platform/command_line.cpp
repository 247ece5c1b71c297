/*
 * Walks the arguments once, left to right, and turns each option into a field of CommandLine,
 * stopping at the first one it cannot accept. Help and version are plain flags here, so the
 * arguments after them are still checked and "--help --bogus" fails. A repeated option keeps its
 * last value. An option's name stands in the usage, in the help and in the parser's chain, so a
 * new one has to be added to all three.
 */
#include "platform/command_line.h"

#include <charconv>
#include <string_view>

namespace vpc {

const char* const kUsage =
    "usage: orbisduo [--headless] [--script FILE] [--no-mouse] [--mute] [--sound-log FILE]\n"
    "                [--scale N] [--fullscreen] [--shot-dir DIR] [--help] [--version]\n";

// Starts with an empty line and holds no usage line of its own, so it reads as the continuation of
// kUsage.
const char* const kHelp =
    "\n"
    "orbisduo shows three planets circling the Sun, heliocentric and geocentric at once.\n"
    "\n"
    "  --headless         no window and no sound; a virtual clock, input from --script\n"
    "  --script FILE      read input commands (wait, key, type, mouse, press, release,\n"
    "                     click, shot, quit) from FILE\n"
    "  --no-mouse         behave as if no mouse were present\n"
    "  --mute             keep the speaker silent\n"
    "  --sound-log FILE   write every speaker change to FILE\n"
    "  --scale N          window scale factor 1 to 8 (default: the largest that fits)\n"
    "  --fullscreen       start in full screen (F11 or Alt+Enter switch)\n"
    "  --shot-dir DIR     folder for the screenshots taken with F12\n"
    "  --help, --version  print this or the version and exit\n"
    "\n"
    "Exit codes: 0 ended, 1 internal error, 2 bad command line or script,\n"
    "3 the script ended while the program waited for input, 4 a shot or the\n"
    "sound log could not be written completely, 128 + N ended by signal N.\n";

// `out` is not reset: fields no option touches keep what the caller put there, and after a failure
// the options already read remain set.
bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances the loop's own `i`, so the value is not read again as an option. Whatever follows
    // is taken as it is: "--script --mute" names a script "--mute". A value joined with "=" is not
    // split off and ends as an unknown option.
    auto value = [&](std::string& target) {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--no-mouse") {
      out.no_mouse = true;
    } else if (arg == "--mute") {
      out.mute = true;
    } else if (arg == "--fullscreen") {
      out.fullscreen = true;
    } else if (arg == "--help") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--script") {
      if (!value(out.script_path)) return false;
    } else if (arg == "--sound-log") {
      if (!value(out.sound_log_path)) return false;
    } else if (arg == "--shot-dir") {
      if (!value(out.shot_dir)) return false;
    } else if (arg == "--scale") {
      std::string text;
      if (!value(text)) return false;
      int n = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      // from_chars stops at the first character that is no digit, so "4x" is caught by the end
      // check and an overflowing number by `ec`. Refusing 0 keeps it free as the field's mark for
      // the largest fitting factor.
      if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 8) {
        error = "bad value '" + text + "' for --scale (1 to 8)";
        return false;
      }
      out.scale = n;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
  }
  return true;
}

}  // namespace vpc
