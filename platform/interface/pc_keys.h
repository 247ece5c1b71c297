// The PC keyboard's vocabulary, in one place: the codes ReadKey delivers and
// the toolkits compare, the key names of input scripts with their bytes, and
// how a typed character becomes a key press. The script, the window's and
// the browser's key maps and the toolkits all take their codes from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vpc {

// One key press as the keyboard buffer holds it: a character byte, or 0 and
// a scan code for a key without a character.
struct KeyPress {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

}  // namespace vpc

namespace keys {

// Codes as the program compares them: a character byte, or after a 0 the
// scan code in the same code space, so that a capital letter whose byte
// equals a cursor key's scan code (H and Up, P and Down) acts as that key.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlN = 14;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kSpace = 32;
// '@': a code no dialogue acts on, for "no key yet".
inline constexpr std::uint8_t kNeutral = 64;
// Scan codes, delivered after a 0.
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;

// Enter, Escape and Space confirm every wait.
constexpr bool confirms(std::uint8_t code) {
  return code == kEnter || code == kEscape || code == kSpace;
}

struct NamedKey {
  std::string_view name;
  vpc::KeyPress press;
};

// The keys without a printable character, by the names scripts and the host
// key maps use (matched in any case).
inline constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", {kEnter, 0}},   {"Esc", {kEscape, 0}},
    {"Escape", {kEscape, 0}}, {"Backspace", {kBackspace, 0}},
    {"Tab", {kTab, 0}},       {"Space", {kSpace, 0}},
    {"Up", {0, kUp}},         {"Down", {0, kDown}},
    {"Left", {0, kLeft}},     {"Right", {0, kRight}},
    {"Home", {0, kHome}},     {"End", {0, kEnd}},
    {"PgUp", {0, kPgUp}},     {"PgDn", {0, kPgDn}},
    {"Ins", {0, kIns}},       {"Del", {0, kDel}},
    {"F1", {0, kF1}},         {"F2", {0, kF1 + 1}},
    {"F3", {0, kF1 + 2}},     {"F4", {0, kF1 + 3}},
    {"F5", {0, kF1 + 4}},     {"F6", {0, kF1 + 5}},
    {"F7", {0, kF1 + 6}},     {"F8", {0, kF1 + 7}},
    {"F9", {0, kF1 + 8}},     {"F10", {0, kF1 + 9}},
}};

// A key of kNamedKeys by its name, in any case.
std::optional<vpc::KeyPress> named(std::string_view name);

// A key name ("Enter", "F10"), Ctrl or Alt with a letter ("Ctrl+N",
// "Alt+X"), or one character as typed; none when there is no such key.
std::optional<vpc::KeyPress> from_name(std::string_view name);

// Ctrl with a letter: its position in the alphabet (Ctrl+A 1 .. Ctrl+Z 26).
// Alt with a letter: 0 and the letter's scan code. Either case; none for
// anything but A..Z.
std::optional<vpc::KeyPress> ctrl_letter(char letter);
std::optional<vpc::KeyPress> alt_letter(char letter);

// One typed character (a UTF-8 sequence) as its code page 437 byte; none
// for a character the code page lacks, and none below 32: those are the
// control keys' codes, which no typed character may pose as.
std::optional<vpc::KeyPress> from_character(std::string_view utf8_character);

// True when `text` is exactly one character (one UTF-8 sequence).
bool is_one_character(std::string_view text);

// The key presses of a typed text, one per character that has one.
std::vector<vpc::KeyPress> from_text(std::string_view utf8);

}  // namespace keys
