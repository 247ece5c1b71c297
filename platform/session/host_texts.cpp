#include "platform/session/host_texts.h"

#include <array>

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

const HostTexts* in_use = &kGerman;

// `pattern` with %1, %2 and %3 replaced.
std::string filled(std::string_view pattern, std::array<std::string_view, 3> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '3') {
      out += values[static_cast<std::size_t>(pattern[++i] - '1')];
    } else {
      out += pattern[i];
    }
  }
  return out;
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
  return kGerman;
}

const HostTexts& host_texts() {
  return *in_use;
}

void use_host_language(std::string_view code) {
  in_use = &host_texts_for(code);
}

std::string saved_line(Saved what, const std::string& path) {
  return filled(in_use->saved, {name_of(what), path, ""});
}

std::string not_saved_line(Saved what, const std::string& dir, const std::string& reason) {
  return filled(in_use->not_saved, {name_of(what), dir, reason});
}

std::string speed_label(int speed) {
  const std::string word(in_use->speed);
  if (speed == kMaxSpeed) return word + " max";
  return word + " " + std::to_string(speed) + " %";
}

std::string speed_title(int speed) {
  if (speed == 100) return "orbisduo";
  return "orbisduo - " + speed_label(speed);
}

}  // namespace vpc
