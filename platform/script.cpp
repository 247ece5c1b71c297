/*
 * Cuts the text into lines and each line into a command word and its arguments, then builds the
 * command list in file order. A running clock ties the steps together: waits add to it and leave
 * no command, and everything else is stamped with its value, so due times never go down. The first
 * bad line throws, so a caller gets a complete script or none.
 */
#include "platform/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/pc_keys.h"

namespace vpc {
namespace {

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole word must be a number: 12a stops short of the end and fails, and a value too large for
// int comes back as an error.
bool parse_int(const std::string& word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

bool parse_ms(const std::string& word, std::int64_t& us) {
  // Plain decimal milliseconds: digits with an optional fraction.
  bool digits = false;
  bool point = false;
  for (char c : word) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // More than twelve digits before the point is beyond any wait we take
  // (and beyond what stod converts without throwing, for long runs).
  const std::size_t whole = word.find('.') == std::string::npos ? word.size() : word.find('.');
  // Counted before the point, .5 has 0 whole digits and passes as 500 us; a lone point has no
  // digit and fails.
  if (!digits || whole > 12 || word.size() > 64) return false;
  double ms = std::stod(word);
  if (!(ms <= 1e12)) return false;
  us = std::llround(ms * 1000.0);
  return true;
}

std::uint16_t parse_button(const std::vector<std::string>& words, int line) {
  // No word after the command means the left button; the values are separate bits, 1, 2 and 4.
  if (words.size() == 1) return 1;
  if (words.size() == 2) {
    if (words[1] == "left") return 1;
    if (words[1] == "right") return 2;
    if (words[1] == "middle") return 4;
  }
  throw ScriptError(line, "expected left, right or middle");
}

}  // namespace

Script parse_script(std::string_view text) {
  Script script;
  std::int64_t now_us = 0;
  int line_number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    line.remove_prefix(first);
    std::size_t space = line.find_first_of(" \t");
    std::string command(line.substr(0, space));
    // Only one blank is dropped after the command, so a second one stays and a type line sends it
    // as a key.
    std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

    ScriptCommand cmd;
    cmd.due_us = now_us;
    cmd.line = line_number;

    if (command == "type") {
      // The rest of the line as typed, blanks included, no comment.
      if (rest.empty()) throw ScriptError(line_number, "type needs a text");
      std::string bytes = cp437(rest);
      // One command a byte, all with the same due time: two bytes add two keys with no wait
      // between them.
      for (char c : bytes) {
        cmd.kind = CommandKind::Key;
        cmd.ch = static_cast<std::uint8_t>(c);
        cmd.scan = 0;
        script.commands.push_back(cmd);
      }
      if (end == text.size()) break;
      continue;
    }

    // Other commands may end in a comment.
    std::size_t hash = rest.find(" #");
    std::string_view args = rest;
    // The key line keeps its hash because # may itself be the key's name; elsewhere a hash counts
    // only after a space, so a name such as a#b stays whole.
    if (command != "key" && hash != std::string_view::npos) args = rest.substr(0, hash);
    std::vector<std::string> words = words_of(args);
    words.insert(words.begin(), command);

    if (command == "wait") {
      std::int64_t us = 0;
      if (words.size() != 2 || !parse_ms(words[1], us))
        throw ScriptError(line_number, "wait needs a time in milliseconds");
      // After wait 100 and wait 50.5 the clock stands at 150500, the due time of whatever comes
      // next.
      now_us += us;
    } else if (command == "key") {
      std::vector<std::string> key_words = words_of(rest);
      if (key_words.size() < 1 || key_words.size() > 3 ||
          (key_words.size() > 1 && key_words[1] != "#"))
        throw ScriptError(line_number, "key needs one key");
      const std::optional<KeyPress> press = keys::from_name(key_words[0]);
      if (!press) throw ScriptError(line_number, "unknown key '" + key_words[0] + "'");
      cmd.ch = press->ch;
      cmd.scan = press->scan;
      cmd.kind = CommandKind::Key;
      script.commands.push_back(cmd);
    } else if (command == "mouse") {
      // The count is tested first so that both words exist when read; a negative number parses and
      // is turned away by the range.
      if (words.size() != 3 || !parse_int(words[1], cmd.x) || !parse_int(words[2], cmd.y) ||
          cmd.x < 0 || cmd.x > 639 || cmd.y < 0 || cmd.y > 479)
        throw ScriptError(line_number, "mouse needs X 0..639 and Y 0..479");
      cmd.kind = CommandKind::Mouse;
      script.commands.push_back(cmd);
    } else if (command == "press" || command == "release" || command == "click") {
      cmd.button = parse_button(words, line_number);
      cmd.kind = command == "press"     ? CommandKind::Press
                 : command == "release" ? CommandKind::Release
                                        : CommandKind::Click;
      script.commands.push_back(cmd);
    } else if (command == "shot") {
      // Words are split at blanks, so a file name cannot hold one.
      if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "pointer"))
        throw ScriptError(line_number, "shot needs a file name and optionally 'pointer'");
      cmd.kind = CommandKind::Shot;
      cmd.path = words[1];
      cmd.with_pointer = words.size() == 3;
      script.commands.push_back(cmd);
    } else if (command == "quit") {
      // Quit does not stop the parse: later lines are still checked and added.
      if (words.size() != 1) throw ScriptError(line_number, "quit takes nothing");
      cmd.kind = CommandKind::Quit;
      script.commands.push_back(cmd);
    } else {
      throw ScriptError(line_number, "unknown command '" + command + "'");
    }
    if (end == text.size()) break;
  }
  script.end_us = now_us;
  return script;
}

}  // namespace vpc
