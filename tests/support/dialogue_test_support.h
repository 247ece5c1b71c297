// Looking at dialogues while they wait: shots taken by the input script in
// a folder of their own, changes outside a rectangle, and the reading of
// default-font characters back from the screen.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/menu_drawing.h"
#include "platform/interface/graphics_device.h"
#include "platform/machine/machine.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

// A tone of a sound log: when it starts and ends, its pitch.
struct Tone {
  double start_ms;
  double end_ms;
  unsigned hz;
};

// The tones of a sound log: lines "<ms> sound <hz>" and "<ms> nosound".
inline std::vector<Tone> tones_of(const std::string& log) {
  std::vector<Tone> result;
  std::istringstream lines(log);
  double ms = 0;
  std::string what;
  while (lines >> ms >> what) {
    if (what == "sound") {
      unsigned hz = 0;
      lines >> hz;
      result.push_back(Tone{ms, -1, hz});
    } else if (!result.empty()) {
      result.back().end_ms = ms;
    }
  }
  return result;
}

// A folder for the shots of one test, removed with it.
class ShotFolder {
 public:
  ShotFolder() : dir_(make_temp_dir()) {}
  ~ShotFolder() { std::filesystem::remove_all(dir_); }
  ShotFolder(const ShotFolder&) = delete;
  ShotFolder& operator=(const ShotFolder&) = delete;

  // The script line that takes the shot `name`.
  std::string take(std::string_view name) const { return "shot " + path(name) + "\n"; }

  // The shot `name` as a page; all colour 255 when it was not taken.
  vpc::Page page(std::string_view name) const {
    vpc::Page page;
    for (auto& row : page) row.fill(255);
    Shot shot;
    if (!read_shot(path(name), shot)) return page;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) page[y][x] = shot.at(x, y);
    return page;
  }

 private:
  std::string path(std::string_view name) const { return dir_ + "/" + std::string(name) + ".png"; }
  std::string dir_;
};

// Pixels that differ between two pages outside the rectangle (x1, y1)-(x2, y2).
inline int differences_outside(const vpc::Page& a, const vpc::Page& b, int x1, int y1, int x2,
                               int y2) {
  int n = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if ((x < x1 || x > x2 || y < y1 || y > y2) && a[y][x] != b[y][x]) ++n;
  return n;
}

// The white pixels of one default-font character cell whose top left is (x, y).
inline std::array<std::uint8_t, 8> white_bits(const vpc::Page& page, int x, int y) {
  std::array<std::uint8_t, 8> bits{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (page[y + r][x + c] == 15) bits[r] |= static_cast<std::uint8_t>(0x80 >> c);
  return bits;
}

// The character of `candidates` written in white at (x, y) of `page`, or '#'.
// The candidates are drawn on the hidden page 1 for comparison.
inline char read_character(const vpc::Page& page, int x, int y,
                           std::string_view candidates = " +-.0123456789Ee?") {
  const std::array<std::uint8_t, 8> seen = white_bits(page, x, y);
  vpc::Page& scratch = vpc::machine().pages[1];
  SetActivePage(1);
  SetColor(15);
  char found = '#';
  for (char c : candidates) {
    for (int r = 0; r < 8; ++r) scratch[r].fill(0);
    OutTextXY(0, 0, std::string(1, c));
    if (white_bits(scratch, 0, 0) == seen) {
      found = c;
      break;
    }
  }
  SetActivePage(0);
  SetColor(AKCOLOR);
  return found;
}

// The characters of `cells` number-field cells at (x, y): each is written
// two rows below the cell's top.
inline std::string read_field(const vpc::Page& page, int x, int y, int cells) {
  std::string text;
  for (int k = 0; k < cells; ++k) text += read_character(page, x + 8 * k, y + 2);
  return text;
}

// The key code that a frozen run left for the menu bar, read as the bar
// reads it (handed on, or still waiting); none when there is none. The
// script's own key that tells "none" is taken away again.
inline std::optional<std::uint8_t> key_left_for_the_menus(TestMachine& tm) {
  tm.set_script("key ~\n");
  const std::uint8_t code = menu::read_key_code();
  while (KeyPressed()) ReadKey();
  if (code == '~') return std::nullopt;
  return code;
}
