// Input scripts: one command a line, each due at the time the `wait`
// commands before it add up to.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

enum class CommandKind { Key, Mouse, Press, Release, Click, Shot, Quit };

struct ScriptCommand {
  CommandKind kind = CommandKind::Key;
  std::int64_t due_us = 0;
  std::uint8_t ch = 0;    // Key: character byte, 0 for a key without one
  std::uint8_t scan = 0;  // Key: scan code when ch is 0
  int x = 0;              // Mouse
  int y = 0;
  std::uint16_t button = 0;  // Press, Release, Click
  std::string path;          // Shot
  bool with_pointer = false;
  int line = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;
  // Due time of the script's end (the last `wait` counts).
  std::int64_t end_us = 0;
};

// A line that cannot be parsed.
struct ScriptError : std::runtime_error {
  ScriptError(int line_number, const std::string& what)
      : std::runtime_error(what), line(line_number) {}
  int line;
};

// Parses a whole script; throws ScriptError naming the first bad line.
Script parse_script(std::string_view text);

}  // namespace vpc
