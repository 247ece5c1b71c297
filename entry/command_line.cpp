// The command line is one table: each option is one entry with its name,
// its value, its help and what it stores. Parsing, the usage and the help
// are all made from the table.
#include "entry/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/machine/speed.h"
#include "platform/session/host_texts.h"

namespace vpc {
namespace {

// A whole number from lo to hi, all of `text`.
bool whole_number(const std::string& text, int lo, int hi, int& out) {
  int n = 0;
  // from_chars skips no blanks and takes no plus sign, and an empty text gives an error. The test
  // of `end` refuses a number with anything after it: "8x" parses as 8 but stops at the x. A
  // number too large for int comes back as an error code, not as a wrapped value. `out` is written
  // only once everything has passed, so a refused value leaves the default in place.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

// A flag, and an option whose value is kept as it is.
template <bool CommandLine::*field>
bool set_flag(CommandLine& out, const std::string&, std::string&) {
  out.*field = true;
  return true;
}
// The member is a template argument, so each instantiation is a plain function whose address fits
// Option::apply. Neither setter can fail, so both ignore the text about accepted values.
template <std::string CommandLine::*field>
bool set_text(CommandLine& out, const std::string& value, std::string&) {
  out.*field = value;
  return true;
}

// The lambdas capture nothing, as they must to convert to the function pointer in Option. A
// handler that can return false has to fill `takes`, because parse_command_line puts it into the
// error line.
constexpr Option kOptions[] = {
    {"headless", 0, "", "no window and no sound; a virtual clock, input from --script",
     set_flag<&CommandLine::headless>},
    {"script", 0, "FILE",
     "read input commands (wait, key, type, mouse, press, release,\nclick, shot, quit) from FILE",
     set_text<&CommandLine::script_path>},
    {"no-mouse", 0, "", "behave as if no mouse were present", set_flag<&CommandLine::no_mouse>},
    {"mute", 0, "", "keep the speaker silent", set_flag<&CommandLine::mute>},
    {"sound-log", 0, "FILE", "write every speaker change to FILE",
     set_text<&CommandLine::sound_log_path>},
    {"table", 0, "FILE",
     "write a row of measurements for every step of every run to\nFILE, a table for spreadsheets",
     set_text<&CommandLine::table_path>},
    {"speed", 0, "PERCENT|max",
     "the speed of the virtual PC, 10 to 1000 (default 100, a PC\nof about 1992); max: as fast as "
     "this computer can",
     [](CommandLine& out, const std::string& value, std::string& takes) {
       // Set before the value is parsed, so that it is there when parse_speed refuses.
       takes = "10 to 1000, or max";
       return parse_speed(value, out.speed);
     }},
    {"scale", 0, "N", "window scale factor 1 to 8 (default: the largest that fits)",
     [](CommandLine& out, const std::string& value, std::string& takes) {
       takes = "1 to 8";
       return whole_number(value, 1, 8, out.scale);
     }},
    {"scaling", 0, "sharp|fit",
     "sharp: whole factors only; fit: the largest 4:3 picture\n(default: sharp in a window, fit in "
     "full screen)",
     [](CommandLine& out, const std::string& value, std::string& takes) {
       takes = "sharp or fit";
       if (value != "sharp" && value != "fit") return false;
       // Assigning engages the optional, so an explicit "sharp" stays distinct from the option not
       // being given at all.
       out.scaling = value == "fit" ? Scaling::Fit : Scaling::Sharp;
       return true;
     }},
    {"no-afterglow", 0, "", "show the picture exactly as it stands at each frame",
     [](CommandLine& out, const std::string&, std::string&) {
       out.afterglow = false;
       return true;
     }},
    {"fullscreen", 0, "", "start in full screen (F11 or Alt+Enter switch)",
     set_flag<&CommandLine::fullscreen>},
    {"shot-dir", 0, "DIR",
     "folder for the screenshots taken with F12, the worksheet\npictures taken with Shift+F12 "
     "and the tables of Alt+F12",
     set_text<&CommandLine::shot_dir>},
    // The program knows its languages and checks the code.
    {"lang", 0, "de|en", "the language of the program's texts (default: de)",
     set_text<&CommandLine::language>},
    // The program knows the calendar and checks the date.
    {"date", 0, "YYYY-MM-DD|today",
     "start with the real system at this date (a day of Universal\nTime), from 1900-01-01 to "
     "2100-12-31; today: the computer's\ndate",
     set_text<&CommandLine::date>},
    // The program knows the planets and checks them.
    {"planets", 0, "INNER,OUTER",
     "the real system's planets: mercury or venus, and mars,\njupiter or saturn, in any order "
     "(default: venus,mars)",
     set_text<&CommandLine::planets>},
    {"help", 'h', "", "print this help and exit", set_flag<&CommandLine::help>},
    {"version", 'V', "", "print the version and exit", set_flag<&CommandLine::version>},
    {"page", 0, "",
     "print where the browser page is installed and exit: one file\nthat runs in any browser, "
     "to copy to other computers",
     set_flag<&CommandLine::page>},
};

// Only the full name matches, with no abbreviations. The pointer leads into the constant table and
// stays valid; null means no such option.
const Option* find_long(std::string_view name) {
  for (const Option& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

const Option* find_short(char letter) {
  for (const Option& o : kOptions)
    if (o.short_name != 0 && o.short_name == letter) return &o;
  return nullptr;
}

// "--script FILE" or "-h, --help": the left column of the help. (Strings
// are appended to, never prefixed: GCC 12 warns wrongly about prefixing.)
std::string help_label(const Option& o) {
  std::string label = "  ";
  if (o.short_name != 0) label.append("-").append(1, o.short_name).append(", ");
  label.append("--").append(o.name);
  if (!o.value_name.empty()) label.append(" ").append(o.value_name);
  return label;
}

}  // namespace

std::span<const Option> command_line_options() {
  return kOptions;
}

std::string usage() {
  // Items are wrapped whole at 90 columns. Continuation lines are indented by the 15 characters of
  // the lead, so their items line up under the first one.
  constexpr std::size_t kWidth = 90;
  constexpr std::string_view kLead = "usage: orbisduo";
  std::string text(kLead);
  std::size_t line_length = text.size();
  for (const Option& o : kOptions) {
    std::string item = "[--";
    item.append(o.name);
    if (!o.value_name.empty()) item.append(" ").append(o.value_name);
    item.append("]");
    // The 1 is the blank before the item. After "[--sound-log FILE]" the first line is 85 long;
    // "[--table FILE]" would make it 85 + 1 + 14 = 100, so it starts the next line.
    if (line_length + 1 + item.size() > kWidth) {
      text.append("\n").append(kLead.size(), ' ');
      line_length = kLead.size();
    }
    text.append(" ").append(item);
    line_length += 1 + item.size();
  }
  return text.append("\n");
}

std::string help() {
  std::size_t column = 0;
  // A first pass finds the widest label, so that all help texts start in one column. "  --date
  // YYYY-MM-DD|today" has 25 characters, which with the gap of 2 gives column 27.
  for (const Option& o : kOptions) column = std::max(column, help_label(o).size() + 2);
  std::string text = usage();
  text.append(
      "\norbisduo shows three planets circling the Sun, heliocentric and geocentric at once.\n\n");
  for (const Option& o : kOptions) {
    std::string label = help_label(o);
    // This can only pad, never cut, since the column is at least 2 wider than every label.
    label.resize(column, ' ');
    text.append(label);
    for (const char ch : o.help) {
      text.append(1, ch);
      if (ch == '\n') text.append(column, ' ');
    }
    text.append("\n");
  }
  return text.append(
      "\n"
      "Exit codes: 0 ended, 1 internal error, 2 bad command line or script,\n"
      "3 the script ended while the program waited for input, 4 a shot, the\n"
      "sound log or the table could not be written completely, 128 + N ended\n"
      "by signal N.\n");
}

bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  // Starts at 1, after the program's name. Options are applied from left to right, so a repeated
  // one overwrites the earlier value, and after a failure `out` keeps what was stored before the
  // bad argument.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const Option* option = nullptr;
    std::string value;
    bool inline_value = false;
    // A short form is exactly a dash and one letter, so "-hV" is unknown. A bare "--" goes to the
    // long branch, where its empty name matches nothing.
    if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
      option = find_short(arg[1]);
    } else if (arg.rfind("--", 0) == 0) {
      const std::size_t equals = arg.find('=');
      inline_value = equals != std::string::npos;
      // For "--speed=max" the '=' is at 7, so the name is the 5 characters from 2 and the value
      // starts at 8. Only the first '=' splits; later ones belong to the value.
      option = find_long(std::string_view(arg).substr(2, inline_value ? equals - 2 : arg.npos));
      if (inline_value) value = arg.substr(equals + 1);
    }
    if (option == nullptr) {
      error = "unknown option '" + shown(arg) + "'";
      return false;
    }
    // From here on this local hides the function of the same name, which is why the call below is
    // qualified with vpc::.
    std::string shown = "--";
    shown.append(option->name);
    if (option->value_name.empty() && inline_value) {
      error = "option " + shown + " takes no value";
      return false;
    }
    if (!option->value_name.empty()) {
      // The next argument is taken whatever it looks like, even with leading dashes, and advancing
      // `i` keeps the loop from reading it as an option. "--script=" does not reach for it.
      if (!inline_value && i + 1 < argc) value = argv[++i];
      // Catches an option at the end of the line, nothing after '=' and an empty argument alike.
      if (value.empty()) {
        error = "option " + shown + " needs a value";
        return false;
      }
    }
    std::string takes;
    if (!option->apply(out, value, takes)) {
      error = "bad value '" + vpc::shown(value) + "' for " + shown + " (" + takes + ")";
      return false;
    }
  }
  return true;
}

}  // namespace vpc
