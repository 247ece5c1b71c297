/*
 * Turns key presses into single codes and paints choice lists and the menu bar, holding the pixels
 * under an open list in the global MENUP_. A list is measured, its rectangle saved and then drawn;
 * rows are repainted singly as the highlight moves, and the saved pixels go back last. Colours and
 * erasing rely on the toolkit's standing settings.
 */
#include "graphics_toolkit/menu_drawing.h"

#include <algorithm>
#include <optional>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"

namespace menu {
namespace {

// 13 characters take 104 pixels, which with the 2-pixel indent still fit a title box 107 wide.
constexpr std::size_t kTitleLength = 13;

// Holds one code only; a second one handed on before a read replaces the first.
std::optional<std::uint8_t> handed_on;

void release() {
  MENUP_.reset();
  MENUSIZE_ = 0;
}

}  // namespace

std::uint8_t read_key_code() {
  if (handed_on) {
    const std::uint8_t code = *handed_on;
    handed_on.reset();
    return code;
  }
  std::uint8_t code = static_cast<std::uint8_t>(ReadKey());
  if (code == 0) code = static_cast<std::uint8_t>(ReadKey());
  return code;
}

void hand_on_key_code(std::uint8_t code) {
  handed_on = code;
}

void reset_handed_on_key() {
  handed_on.reset();
}

// MENUP_ is the single buffer, so only one SaveUnder may be open at a time: a second would discard
// the first one's pixels.
SaveUnder::SaveUnder(int x0, int y0, int x1, int y1) : x0_(x0), y0_(y0) {
  MENUSIZE_ = ImageSize(x0, y0, x1, y1);
  MENUP_ = std::make_unique<std::uint8_t[]>(MENUSIZE_);
  GetImage(x0, y0, x1, y1, MENUP_.get());
}

SaveUnder::~SaveUnder() {
  release();
}

void SaveUnder::restore_and_release() {
  PutImage(x0_, y0_, MENUP_.get(), CopyPut);
  release();
}

// Item 1 alone sets the width. With 20 characters and 5 items the frame ends at x0 + 164 and y0 +
// 77, just below the last row at y0 + 65.
List list_geometry(int x0, int y0, int min_length, int N, const ARTEINGABESTRING& texts) {
  List list;
  list.N = std::clamp(N, 1, kMaxItems);
  const int L = std::max(min_length, static_cast<int>(std::min(texts[1].size(), kString80)));
  list.x0 = x0;
  list.y0 = y0;
  list.x1 = x0 + 8 * L + 4;
  list.y1 = y0 + 12 * list.N + 17;
  return list;
}

void draw_list(const List& list, const ARTEINGABESTRING& texts) {
  BLOCK(list.x0, list.y0, list.x1, list.y1 - 1, 0);
  SetColor(Yellow);
  Rectangle(list.x0, list.y0, list.x1, list.y1);
  Line(list.x0, list.y0 + 15, list.x1, list.y0 + 15);
  SetColor(AKCOLOR);
  TEXTINVERSE(list.x0 + 2, list.y0 + 2, texts[0]);
  for (int i = 1; i <= list.N; ++i) show_item(list, texts, i, false);
}

void show_item(const List& list, const ARTEINGABESTRING& texts, int i, bool inverse) {
  if (inverse) {
    TEXTINVERSE(list.x0 + 2, list.row_y(i), texts[i]);
  } else {
    TEXTAUSGABE(list.x0 + 2, list.row_y(i), texts[i]);
  }
}

void draw_bar(TITEL& titles, int NI) {
  for (int i = 1; i <= 6; ++i) titles[i] = titles[i].substr(0, kTitleLength);
  BLOCK(0, 0, 639, 13, 0);
  RECHTECK(0, 0, 639, 14, Yellow);
  for (int i = 1; i <= 6; ++i) RECHTECK(KOPFBOX[i].X1, 1, KOPFBOX[i].X1, 14, Yellow);
  // The normal titles are drawn in White; the inverse title drawn last leaves the device colour at
  // AKCOLOR again.
  SetColor(White);
  for (int i = 1; i <= 6; ++i) show_title(titles, i, false);
  show_title(titles, NI, true);
}

void show_title(const TITEL& titles, int i, bool inverse) {
  if (inverse) {
    TEXTINVERSE(KOPFBOX[i].X1 + 2, 2, titles[i]);
  } else {
    TEXTAUSGABE(KOPFBOX[i].X1 + 2, 2, titles[i]);
  }
}

}  // namespace menu
