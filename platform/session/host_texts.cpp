/*
 * Builds the messages, window title and speed label the user sees, from one constant table of
 * texts per language. A single pointer shared by these functions selects the table, so a language
 * change affects only lines built after it. Paths and folders are first escaped by shown, which
 * steps through them one UTF-8 character at a time, and are then put into the language's pattern
 * by filled.
 */
#include "platform/session/host_texts.h"

#include <array>
#include <cstdio>

#include "platform/machine/speed.h"

namespace vpc {
namespace {

constexpr HostTexts kGerman = {
    .code = "de",
    .speed = "Tempo",
    .screenshot = "Bildschirmfoto",
    .worksheet = "Arbeitsblatt",
    .table = "Tabelle",
    .worksheet_suffix = "-arbeitsblatt",
    .saved = "%1 gespeichert unter %2",
    .not_saved =
        "%1 in %2 nicht gespeichert: %3 - einen anderen Ordner mit --shot-dir "
        "wählen oder als Bilder-Ordner des Desktops einstellen",
};

constexpr HostTexts kEnglish = {
    .code = "en",
    .speed = "Speed",
    .screenshot = "screenshot",
    .worksheet = "worksheet",
    .table = "table",
    .worksheet_suffix = "-worksheet",
    .saved = "%1 saved as %2",
    .not_saved =
        "%1 not saved in %2: %3 - choose another folder with --shot-dir, or set "
        "one as the desktop's pictures folder",
};

constexpr std::array<const HostTexts*, 2> kLanguages = {&kGerman, &kEnglish};

// Never null: it starts at the German table and is only ever set to one of the constant tables, so
// the functions below use it unchecked.
const HostTexts* in_use = &kGerman;

// `pattern` with %1, %2 and %3 replaced.
std::string filled(std::string_view pattern, std::array<std::string_view, 3> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' at the end or before any other character is copied as it stands. Inserted values are
    // not scanned again, so a path containing "%2" stays intact.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '3') {
      // Steps onto the digit, which the loop then passes; '1' selects values[0].
      out += values[static_cast<std::size_t>(pattern[++i] - '1')];
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The length of the character at `at` where it is printable: a blank or a
// visible ASCII character, or a whole UTF-8 sequence of a character beyond
// the C1 controls; 0 for anything else.
std::size_t printable_length(std::string_view text, std::size_t at) {
  // Past the end this gives 0, which is below every allowed range, so a sequence cut off by the
  // end of the text counts as unprintable.
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const unsigned lead = byte(0);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  // The smallest and largest second byte after each lead, which keeps out
  // overlong forms, surrogates and the C1 controls (U+0080 to U+009F).
  unsigned low = 0x80;
  unsigned high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

std::string_view name_of(Saved what) {
  switch (what) {
    case Saved::Worksheet:
      return in_use->worksheet;
    case Saved::Table:
      return in_use->table;
    case Saved::Screenshot:
      break;
  }
  return in_use->screenshot;
}

}  // namespace

const HostTexts& host_texts_for(std::string_view code) {
  for (const HostTexts* language : kLanguages)
    if (language->code == code) return *language;
  // An unknown or empty code ends here, so callers always get a valid table.
  return kGerman;
}

const HostTexts& host_texts() {
  return *in_use;
}

void use_host_language(std::string_view code) {
  in_use = &host_texts_for(code);
}

std::string shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t length = printable_length(text, at)) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    // Room for the backslash, the x, two hex digits and the closing NUL.
    char escaped[5];
    // Only one byte is escaped before the scan resumes: C3 28 becomes "\xC3(", keeping the
    // parenthesis.
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at++]));
    out.append(escaped);
  }
  return out;
}

std::string saved_line(Saved what, const std::string& path) {
  return filled(in_use->saved, {name_of(what), shown(path), ""});
}

std::string not_saved_line(Saved what, const std::string& dir, const std::string& reason) {
  return filled(in_use->not_saved, {name_of(what), shown(dir), reason});
}

std::string speed_label(int speed) {
  const std::string word(in_use->speed);
  // Tested first, so that the constant's own number is never shown as a percentage.
  if (speed == kMaxSpeed) return word + " max";
  return word + " " + std::to_string(speed) + " %";
}

std::string speed_title(int speed) {
  if (speed == 100) return "orbisduo";
  return "orbisduo - " + speed_label(speed);
}

}  // namespace vpc
