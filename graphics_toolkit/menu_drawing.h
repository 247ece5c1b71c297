// What the keyboard menus and the mouse menus share: reading a key code, the
// save-under of an open list, and the drawing of lists and of the menu bar,
// so that both kinds look exactly alike.
#pragma once

#include <cstdint>

#include "graphics_toolkit/keyboard_menus.h"

namespace menu {

inline constexpr int kMaxItems = 16;

// One key code (platform/interface/pc_keys.h): ReadKey, and the scan code after a 0;
// a code handed on comes first.
std::uint8_t read_key_code();

// A key that another reader had to take from the keyboard to see what it was
// (the key that ends a frozen run without a mouse): the next keyboard menu
// reads its code first, as it would have found the key still waiting.
void hand_on_key_code(std::uint8_t code);
// Nothing handed on, as at a fresh start.
void reset_handed_on_key();

// The screen under an open list in MENUP_, exactly ImageSize bytes; released
// when the list closes, also when the program ends while it waits.
class SaveUnder {
 public:
  SaveUnder(int x0, int y0, int x1, int y1);
  ~SaveUnder();
  SaveUnder(const SaveUnder&) = delete;
  SaveUnder& operator=(const SaveUnder&) = delete;
  void restore_and_release();

 private:
  int x0_;
  int y0_;
};

// A list's frame and rows: width from item 1 (at least `min_length`
// characters), N items clamped to 1..16.
struct List {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int N = 1;
  int row_y(int i) const { return y0 + 12 * i + 5; }
};

List list_geometry(int x0, int y0, int min_length, int N, const ARTEINGABESTRING& texts);

// Clears the list's area, draws frame, header separator, title and items.
void draw_list(const List& list, const ARTEINGABESTRING& texts);

// Item i in normal or inverse video.
void show_item(const List& list, const ARTEINGABESTRING& texts, int i, bool inverse);

// Cuts the titles to 13 characters and draws the bar with title NI inverse.
void draw_bar(TITEL& titles, int NI);

// Title i in normal or inverse video.
void show_title(const TITEL& titles, int i, bool inverse);

}  // namespace menu
