/*
 * Turns characters, whole texts and key names into key presses made of a character byte and a scan
 * code. Characters go through code page 437 first, so a press carries the byte of that page.
 * from_name tries a single character, then the table of named keys, then a Ctrl or Alt
 * combination. Input without a key gives an empty optional, except in from_text, which leaves it
 * out and goes on.
 */
#include "platform/interface/pc_keys.h"

#include <cctype>
#include <string>

#include "platform/interface/code_page_437.h"

namespace keys {
namespace {

// Scan codes of the letters A..Z on the PC keyboard.
constexpr std::array<std::uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The letter's place 0..25, or -1.
int letter_index(char letter) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

}  // namespace

// Judges by the lead byte and the length alone: "é" is C3 A9, and a lead of 0xC3 asks for two
// bytes.
bool is_one_character(std::string_view text) {
  if (text.empty()) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  return text.size() == (lead < 0x80 ? 1u : lead >= 0xF0 ? 4u : lead >= 0xE0 ? 3u : 2u);
}

// Either case of a letter gives the same control code: 'c' and 'C' have place 2 and give byte 3.
std::optional<vpc::KeyPress> ctrl_letter(char letter) {
  const int i = letter_index(letter);
  if (i < 0) return std::nullopt;
  return vpc::KeyPress{static_cast<std::uint8_t>(i + 1), 0};
}

std::optional<vpc::KeyPress> alt_letter(char letter) {
  const int i = letter_index(letter);
  if (i < 0) return std::nullopt;
  // A character byte of 0 marks a press told by its scan code: Alt+A is 0 with 30.
  return vpc::KeyPress{0, kLetterScan[i]};
}

std::optional<vpc::KeyPress> from_character(std::string_view utf8_character) {
  const std::string byte = cp437(utf8_character);
  // cp437 writes '?' for what the code page lacks; only a '?' typed is one.
  const bool known = byte.size() == 1 && (byte[0] != '?' || utf8_character == "?");
  // Without the cast, bytes from 128 up would be negative where char is signed, and be refused as
  // control codes.
  if (!known || static_cast<unsigned char>(byte[0]) < 32) return std::nullopt;
  return vpc::KeyPress{static_cast<std::uint8_t>(byte[0]), 0};
}

std::vector<vpc::KeyPress> from_text(std::string_view utf8) {
  std::vector<vpc::KeyPress> presses;
  std::size_t start = 0;
  while (start < utf8.size()) {
    // One character: a lead byte and its continuation bytes.
    std::size_t end = start + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    if (auto press = from_character(utf8.substr(start, end - start))) presses.push_back(*press);
    start = end;
  }
  return presses;
}

std::optional<vpc::KeyPress> named(std::string_view name) {
  for (const NamedKey& key : kNamedKeys)
    if (equal_ignoring_case(name, key.name)) return key.press;
  return std::nullopt;
}

std::optional<vpc::KeyPress> from_name(std::string_view name) {
  if (is_one_character(name)) return from_character(name);
  if (auto press = named(name)) return press;
  // The exact size leaves one byte for the letter.
  if (name.size() == 6 && equal_ignoring_case(name.substr(0, 5), "Ctrl+"))
    return ctrl_letter(name[5]);
  if (name.size() == 5 && equal_ignoring_case(name.substr(0, 4), "Alt+"))
    return alt_letter(name[4]);
  return std::nullopt;
}

}  // namespace keys
