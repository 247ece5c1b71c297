// The help menu and its texts (the lesson with the clock after the other
// two lessons, the program information last). The menu hangs at the right end of the menu
// bar; its separators are ordinary lines, so choosing one shows the menu
// again at once with the separator highlighted. Each text is a fixed page of
// lines shown in a text window at x = 10 that ends near the bottom of the
// screen; lines 0 to the last line shown are padded to one length, and the
// length of line 1 sets the window's width.
//
// The texts that describe the real system name its planets: with Venus and
// Mars as they always did, with the planets chosen otherwise (the
// overview's lines on the second model, the listing's indices).
#include "application/help_texts.h"

#include <string>

#include "application/choice_loop.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/mouse_menus.h"
#include "mouse_toolkit/text_windows.h"

namespace {

// The overview's lines 4 and 5, on the second model.
constexpr std::size_t kOverviewPlanetsLine = 4;
// The listing's indices from this column of its line 2: "i=1 : Venus   i=3 : Mars   ".
constexpr std::size_t kIndicesLine = 2;
constexpr std::size_t kIndicesColumn = 48;
constexpr std::size_t kInnerIndexWidth = 8;
constexpr std::size_t kOuterIndexWidth = 7;

// `text` with %1 .. %4 put in, in code page 437, padded to `width`.
std::string filled(std::string_view text, const std::array<std::string, 4>& values,
                   std::size_t width) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '4') {
      line += values[static_cast<std::size_t>(text[i + 1] - '1')];
      ++i;
    } else {
      line += text[i];
    }
  }
  line = cp437(line);
  if (line.size() < width) line.resize(width, ' ');
  return line;
}

std::string padded(std::string_view name, std::size_t width) {
  std::string text = cp437(name);
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

ARTEINGABESTRING overview_lines() {
  ARTEINGABESTRING lines = screen_lines(texts().overview);
  if (real_planets == kDefaultPlanets) return lines;
  const std::array<std::string, 4> values = {std::string(planet_name(real_planets.inner)),
                                             std::string(planet_name(real_planets.outer)),
                                             format_fixed(circle_radius(real_planets.inner), 0, 3),
                                             format_fixed(circle_radius(real_planets.outer), 0, 2)};
  const std::size_t width = lines[1].size();
  for (std::size_t k = 0; k < texts().overview_planets.size(); ++k)
    lines[kOverviewPlanetsLine + k] = filled(texts().overview_planets[k], values, width);
  return lines;
}

ARTEINGABESTRING display_lines() {
  ARTEINGABESTRING lines = screen_lines(texts().display);
  if (real_planets == kDefaultPlanets) return lines;
  std::string& indices = lines[kIndicesLine];
  indices = indices.substr(0, kIndicesColumn) +
            "i=1 : " + padded(planet_name(real_planets.inner), kInnerIndexWidth) +
            "i=3 : " + padded(planet_name(real_planets.outer), kOuterIndexWidth);
  return lines;
}

}  // namespace

ARTEINGABESTRING help_text_lines(int menu_line) {
  switch (menu_line) {
    case 1:
      return overview_lines();
    case 2:
      return screen_lines(texts().teaching_1);
    case 3:
      return screen_lines(texts().teaching_2);
    case 4:
      return screen_lines(texts().teaching_3);
    case 6:
      return screen_lines(texts().coordinates);
    case 7:
      return display_lines();
    case 9:
      return screen_lines(texts().program_info);
    default:
      return ARTEINGABESTRING{};
  }
}

void HILFEMENU() {
  const ARTEINGABESTRING lines = screen_lines(texts().help_menu);
  const int line =
      choice_loop(ERKLAERUNGSART, lines_of({1, 2, 3, 4, 6, 7, 9}),
                  [&](int highlighted) { return MFELDEINGABE(498, 1, 9, highlighted, lines); });
  switch (line) {
    case 0:
      break;
    case 1:
      ERKLAERUNG0();
      break;
    case 2:
      ERKLAERUNG3();
      break;
    case 3:
      ERKLAERUNGP();
      break;
    case 4:
      clock_lesson_text();
      break;
    case 6:
      ERKLAERUNG1();
      break;
    case 7:
      ERKLAERUNG2();
      break;
    default:
      INFORMATION();
      break;
  }
}

void ERKLAERUNG0() {
  MTEXTFENSTER(10, 280, 15, help_text_lines(1));
}

void ERKLAERUNG3() {
  MTEXTFENSTER(10, 300, 13, help_text_lines(2));
}

void ERKLAERUNGP() {
  MTEXTFENSTER(10, 342, 10, help_text_lines(3));
}

void clock_lesson_text() {
  MTEXTFENSTER(10, 270, 16, help_text_lines(4));
}

void ERKLAERUNG1() {
  MTEXTFENSTER(10, 342, 10, help_text_lines(6));
}

void ERKLAERUNG2() {
  MTEXTFENSTER(10, 280, 15, help_text_lines(7));
}

void INFORMATION() {
  MTEXTFENSTER(10, 270, 16, help_text_lines(9));
}
