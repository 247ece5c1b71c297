#include "platform/session/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <utility>

#include "platform/interface/code_page_437.h"
#include "platform/interface/pc_keys.h"
#include "platform/session/host_texts.h"

namespace vpc {
namespace {

// The words of a command line, as views into it: no command takes more
// than four, and a line with more only needs to be known as too long, so a
// line is split without allocating (a script may hold millions of lines).
class Words {
 public:
  explicit Words(std::string_view text) {
    std::size_t at = 0;
    while (count_ <= kMost) {
      at = text.find_first_not_of(kBlanks, at);
      if (at == std::string_view::npos) break;
      const std::size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
      if (count_ < kMost) words_[count_] = text.substr(at, end - at);
      ++count_;
      at = end;
    }
  }
  // The number of words; kMost + 1 for any more than kMost.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](std::size_t i) const { return words_[i]; }

 private:
  static constexpr std::size_t kMost = 4;
  static constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::array<std::string_view, kMost> words_{};
  std::size_t count_ = 0;
};

bool parse_int(std::string_view word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// Plain decimal milliseconds, digits with an optional fraction, at most a
// day.
bool parse_ms(std::string_view word, std::int64_t& us) {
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
  if (!digits) return false;
  // The text is digits and a point only, so strtod reads all of it; a
  // value too large for a double comes back huge and is refused below.
  const double ms = std::strtod(std::string(word).c_str(), nullptr);
  if (!(ms <= static_cast<double>(kLongestWaitMs))) return false;
  us = std::llround(ms * 1000.0);
  return true;
}

std::uint16_t parse_button(const Words& words, int line) {
  if (words.size() == 1) return 1;
  if (words.size() == 2) {
    if (words[1] == "left") return 1;
    if (words[1] == "right") return 2;
    if (words[1] == "middle") return 4;
  }
  throw ScriptError(line, "expected left, right or middle");
}

}  // namespace

namespace {

// Far beyond any script that fits its file; keeps the clock from overflowing.
constexpr std::int64_t kLatestUs = std::numeric_limits<std::int64_t>::max() / 4;

bool blank(char c) {
  return c == ' ' || c == '\t';
}

// What comes before a comment: a '#' that follows a blank starts one, and
// `rest` follows the blank after the command.
std::string_view before_comment(std::string_view rest) {
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (rest[i] == '#' && (i == 0 || blank(rest[i - 1]))) return rest.substr(0, i);
  return rest;
}

// Reads lines from `at` until one holds a command, which it puts in `cmd`;
// `wait` lines move `now_us` on. False at the end of the text; a bad line
// throws.
bool read_command(std::string_view text, std::size_t& at, int& line_number, std::int64_t& now_us,
                  ScriptCommand& cmd) {
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    const std::size_t space = line.find_first_of(" \t");
    const std::string command(line.substr(0, space));
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

    cmd = ScriptCommand{};
    cmd.due_us = now_us;
    cmd.line = line_number;

    if (command == "type") {
      // The rest of the line as typed, blanks and '#' included.
      if (rest.empty()) throw ScriptError(line_number, "type needs a text");
      cmd.kind = CommandKind::Type;
      cmd.text = cp437(rest);
      return true;
    }
    if (command == "key") {
      // The first word is the key, '#' too; a comment may follow it.
      const std::size_t key_at = rest.find_first_not_of(" \t");
      const std::size_t key_end =
          key_at == std::string_view::npos ? key_at : rest.find_first_of(" \t", key_at);
      if (key_at == std::string_view::npos ||
          !Words(before_comment(rest.substr(std::min(key_end, rest.size())))).empty())
        throw ScriptError(line_number, "key needs one key");
      const std::string name(rest.substr(key_at, key_end - key_at));
      const std::optional<KeyPress> press = keys::from_name(name);
      if (!press) throw ScriptError(line_number, "unknown key '" + shown(name) + "'");
      cmd.ch = press->ch;
      cmd.scan = press->scan;
      cmd.kind = CommandKind::Key;
      return true;
    }

    // The command is word 0.
    const Words words(line.substr(0, space == std::string_view::npos
                                         ? line.size()
                                         : space + 1 + before_comment(rest).size()));
    if (command == "wait") {
      std::int64_t us = 0;
      if (words.size() != 2 || !parse_ms(words[1], us))
        throw ScriptError(line_number, "wait needs a time of at most 86400000 milliseconds");
      if (us > kLatestUs - now_us) throw ScriptError(line_number, "the waits add up to too long");
      now_us += us;
      continue;
    }
    if (command == "mouse") {
      if (words.size() != 3 || !parse_int(words[1], cmd.x) || !parse_int(words[2], cmd.y) ||
          cmd.x < 0 || cmd.x > 639 || cmd.y < 0 || cmd.y > 479)
        throw ScriptError(line_number, "mouse needs X 0..639 and Y 0..479");
      cmd.kind = CommandKind::Mouse;
    } else if (command == "press" || command == "release" || command == "click") {
      cmd.button = parse_button(words, line_number);
      cmd.kind = command == "press"     ? CommandKind::Press
                 : command == "release" ? CommandKind::Release
                                        : CommandKind::Click;
    } else if (command == "shot") {
      if (words.size() < 2 || words.size() > 3 ||
          (words.size() == 3 && words[2] != "pointer" && words[2] != "worksheet"))
        throw ScriptError(line_number,
                          "shot needs a file name and optionally 'pointer' or 'worksheet'");
      cmd.kind = CommandKind::Shot;
      cmd.text = std::string(words[1]);
      cmd.with_pointer = words.size() == 3 && words[2] == "pointer";
      cmd.worksheet = words.size() == 3 && words[2] == "worksheet";
    } else if (command == "quit") {
      if (words.size() != 1) throw ScriptError(line_number, "quit takes nothing");
      cmd.kind = CommandKind::Quit;
    } else {
      throw ScriptError(line_number, "unknown command '" + shown(command) + "'");
    }
    return true;
  }
  return false;
}

}  // namespace

Script parse_script(std::string text, std::int64_t start_us) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.erase(0, kByteOrderMark.size());
  Script script;
  script.text_ = std::move(text);
  script.now_us_ = start_us;
  // Every line is checked before the first command is handed out.
  std::size_t at = 0;
  int line = 0;
  std::int64_t now_us = start_us;
  ScriptCommand cmd;
  while (read_command(script.text_, at, line, now_us, cmd)) {
  }
  script.end_us_ = now_us;
  script.take();
  return script;
}

void Script::each_shot(const std::function<void(const ScriptCommand&)>& visit) const {
  std::size_t at = 0;
  int line = 0;
  std::int64_t now_us = 0;
  ScriptCommand cmd;
  while (read_command(text_, at, line, now_us, cmd))
    if (cmd.kind == CommandKind::Shot) visit(cmd);
}

ScriptCommand Script::take() {
  ScriptCommand taken = next_ ? std::move(*next_) : ScriptCommand{};
  ScriptCommand cmd;
  if (read_command(text_, at_, line_, now_us_, cmd)) {
    next_ = std::move(cmd);
  } else {
    next_.reset();
  }
  return taken;
}

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
  // Not blocking on open, so that a pipe without a writer is refused
  // rather than waited for.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ok = false;
  } else if (static_cast<std::uintmax_t>(info.st_size) > kLargestScriptBytes) {
    error = "larger than 16 MB";
    ok = false;
  }
  // Read to one byte beyond the limit at most: the file may grow meanwhile.
  text.clear();
  if (ok) text.reserve(static_cast<std::size_t>(info.st_size));
  char block[65536];
  while (ok) {
    const std::size_t room = kLargestScriptBytes + 1 - text.size();
    const ssize_t n = ::read(fd, block, std::min(sizeof block, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      text.append(block, static_cast<std::size_t>(n));
      if (text.size() > kLargestScriptBytes) {
        error = "larger than 16 MB";
        ok = false;
      }
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

bool load_script(const std::string& path, Script& script) {
  std::string text;
  std::string error;
  if (!read_script_file(path, text, error)) {
    std::cerr << "orbisduo: " << shown(path) << ": " << error << "\n";
    return false;
  }
  try {
    script = parse_script(std::move(text));
  } catch (const ScriptError& e) {
    std::cerr << "orbisduo: " << shown(path) << ":" << e.line << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace vpc
