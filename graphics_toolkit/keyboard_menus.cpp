// Keyboard menus: a framed choice list at a free position, the same list as a
// pull-down hanging from a menu-bar title, and the menu bar itself.
//
// A choice list saves the screen rectangle under it into MENUP_, draws frame,
// header and items, moves an inverse highlight by key until the user decides,
// and puts the saved rectangle back. The menu bar draws over the top rows for
// good. Keys are read one code at a time: after a 0 the scan code is taken in
// the same code space as characters, so H, P, K, M, I, Q, O and G steer like
// the cursor keys whose scan codes they share.
#include "graphics_toolkit/keyboard_menus.h"

#include <algorithm>

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/menu_drawing.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/pc_keys.h"

namespace {

using namespace menu;
using namespace keys;

std::uint8_t choice_list(int x0, int y0, int min_length, int N, int NI,
                         const ARTEINGABESTRING& texts) {
  const List list = list_geometry(x0, y0, min_length, N, texts);
  N = list.N;
  NI = std::clamp(NI, 1, N);
  SaveUnder save_under(list.x0, list.y0, list.x1, list.y1);
  draw_list(list, texts);

  int current = NI;
  int previous = NI;
  std::uint8_t code = 0;
  do {
    show_item(list, texts, previous, false);
    show_item(list, texts, current, true);
    code = read_key_code();
    switch (code) {
      case kDown:
      case kSpace:
        previous = current;
        current = current == N ? 1 : current + 1;
        break;
      case kUp:
        previous = current;
        --current;
        break;
      case kPgUp:
        previous = current;
        current = 1;
        break;
      case kPgDn:
        previous = current;
        current = N;
        break;
      default:
        break;
    }
  } while (code != kEnter && code != kEscape && code != kEnd && current != 0);
  if (code == kEscape) current = 0;

  save_under.restore_and_release();
  return static_cast<std::uint8_t>(current);
}

}  // namespace

std::uint8_t FELDEINGABE(int XPOS, int YPOS, int N, int NI, ARTEINGABESTRING VERFAHREN) {
  return choice_list(XPOS, YPOS, 13, N, NI, VERFAHREN);
}

std::uint8_t FELDEINGABE_KOPF(int KOPFART, int N, int NI, ARTEINGABESTRING VERFAHREN) {
  const R_INTE& box = KOPFBOX[std::clamp(KOPFART, 1, 6)];
  return choice_list(box.X1 + 2, box.Y1, 0, N, NI, VERFAHREN);
}

std::uint8_t KOPFLEISTE(int NI, TITEL ARTEN) {
  if (NI < 1 || NI > 6) NI = 1;
  menu::draw_bar(ARTEN, NI);

  int current = NI;
  int previous = NI;
  std::uint8_t code = 0;
  do {
    show_title(ARTEN, previous, false);
    show_title(ARTEN, current, true);
    code = read_key_code();
    switch (code) {
      case kRight:
      case kSpace:
        previous = current;
        current = current == 6 ? 1 : current + 1;
        break;
      case kLeft:
        previous = current;
        current = current == 1 ? 6 : current - 1;
        break;
      case kPgDn:
        previous = current;
        current = 6;
        break;
      case kPgUp:
      case kHome:
        previous = current;
        current = 1;
        break;
      default:
        break;
    }
  } while (code != kEnter && code != kDown);
  return static_cast<std::uint8_t>(current);
}
