/*
 * Reads text off a screen page by comparing its pixels with the default font's glyphs, cell by
 * cell; the measurements box is a fixed grid of such reads.
 */
#include "tests/support/box_text.h"

#include "platform/machine/fonts/fonts.h"

std::string text_at(const vpc::Page& screen, int x, int y, int columns, bool inverse) {
  std::string text;
  for (int c = 0; c < columns; ++c) {
    const auto lit = [&](int row, int bit) {
      return (screen[y + row][x + 8 * c + bit] != 0) != inverse;
    };
    bool blank = true;
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit) blank = blank && !lit(row, bit);
    char found = blank ? ' ' : '?';
    // The lowest matching code wins; a blank cell skips the search.
    for (int code = 1; code < 256 && !blank && found == '?'; ++code) {
      bool same = true;
      for (int row = 0; row < 8 && same; ++row)
        for (int bit = 0; bit < 8 && same; ++bit)
          same = (((fonts::kDefaultFont[code][row] >> (7 - bit)) & 1) != 0) == lit(row, bit);
      if (same) found = static_cast<char>(code);
    }
    text += found;
  }
  // With nothing but blanks, npos + 1 wraps to 0 and the text is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> box_rows(const vpc::Page& screen) {
  std::vector<std::string> rows;
  for (int r = 0; r < 11; ++r) rows.push_back(text_at(screen, 450, 379 + 9 * r, 23));
  return rows;
}
