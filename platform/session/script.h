// Input scripts: one command a line, each due at the time the `wait`
// commands before it add up to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vpc {

enum class CommandKind { Key, Type, Mouse, Press, Release, Click, Shot, Quit };

struct ScriptCommand {
  CommandKind kind = CommandKind::Key;
  std::int64_t due_us = 0;
  std::uint8_t ch = 0;    // Key: character byte, 0 for a key without one
  std::uint8_t scan = 0;  // Key: scan code when ch is 0
  int x = 0;              // Mouse
  int y = 0;
  std::uint16_t button = 0;  // Press, Release, Click
  // Type: the characters to press, as code page 437 bytes; Shot: the file.
  std::string text;
  bool with_pointer = false;
  // Shot: a worksheet picture instead of the screen as it is.
  bool worksheet = false;
  int line = 0;
};

// A script that has been checked whole, and the place its replay has come
// to. It keeps the script's text and reads one command ahead, so that its
// memory is the text and one command however many commands the text holds.
class Script {
 public:
  // The command due next; nullptr when all have been carried out.
  const ScriptCommand* next() const { return next_ ? &*next_ : nullptr; }
  // Hands out the command due next and reads the one after it.
  ScriptCommand take();
  // Due time of the script's end (the last `wait` counts).
  std::int64_t end_us() const { return end_us_; }
  // Every `shot` command of the script in order, the ones carried out
  // included; the replay stays where it is.
  void each_shot(const std::function<void(const ScriptCommand&)>& visit) const;

 private:
  friend Script parse_script(std::string text, std::int64_t start_us);

  std::string text_;
  std::size_t at_ = 0;
  int line_ = 0;
  std::int64_t now_us_ = 0;
  std::optional<ScriptCommand> next_;
  std::int64_t end_us_ = 0;
};

// A line that cannot be parsed.
struct ScriptError : std::runtime_error {
  ScriptError(int line_number, const std::string& what)
      : std::runtime_error(what), line(line_number) {}
  int line;
};

// The largest script file, in bytes.
inline constexpr std::size_t kLargestScriptBytes = 16 * 1024 * 1024;

// The longest `wait`, one day.
inline constexpr std::int64_t kLongestWaitMs = 86'400'000;

// Checks a whole script, its times counted from `start_us`; throws
// ScriptError naming the first bad line. A leading byte-order mark is
// skipped.
Script parse_script(std::string text, std::int64_t start_us = 0);

// Reads a script file: a regular file of at most kLargestScriptBytes, read
// no further than that. False with a short reason in `error`.
bool read_script_file(const std::string& path, std::string& text, std::string& error);

// The script file read and checked whole into `script`; false after the
// line on standard error that says why not (its file, or its bad line).
bool load_script(const std::string& path, Script& script);

}  // namespace vpc
