// Mouse menus: the choice list, the pull-down and the menu bar of the
// keyboard menus, driven by pointer and keys together, and the quit menu.
//
// A list confines the pointer to its own area (the header row included),
// highlights the row under the pointer, ends on a click or Enter, and ends
// with 0 on Escape, on Up from item 1, or when the pointer reaches the header
// row. The bar lets the pointer roam, highlights the title it passes over and
// takes a click anywhere as the choice. Without a mouse driver each one
// hands over to its keyboard twin.
#include "mouse_toolkit/mouse_menus.h"

#include <algorithm>
#include <array>

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/menu_drawing.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/pc_keys.h"

namespace {

using namespace menu;
using namespace keys;

void move_pointer(int x, int y) {
  SETMOUSEPOSITION(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

// `extra_rows`: rows saved below the frame beyond the keyboard list's.
std::int16_t mouse_choice_list(int x0, int y0, int extra_rows, int N, int NI,
                               const ARTEINGABESTRING& texts) {
  const List list = list_geometry(x0, y0, 0, N, texts);
  N = list.N;
  NI = std::clamp(NI, 1, N);
  const int x1 = list.x1;
  const int y1 = list.y1;
  // The pointer's spot on a row: 40 left of its hit rectangle's right edge.
  const auto pointer_to_row = [x1, y0](int i) { move_pointer(x1 - 10, y0 + 12 * i + 6); };

  MOUSE_CLICKED = false;
  MOUSEGRAPHICCURSOR(LEHRMAUS::LHAND);
  BOXGRENZEN(static_cast<std::int16_t>(x0 + 2), static_cast<std::int16_t>(y0),
             static_cast<std::int16_t>(x1 + 30), static_cast<std::int16_t>(y0 + 12 * (N + 1)));
  // One per row, header row 0 included; 5 pixels above the drawn rows.
  std::array<RE_, kMaxItems + 1> hits{};
  for (int i = 0; i <= N; ++i)
    hits[i] = RE_{static_cast<std::int16_t>(x0 + 2), static_cast<std::int16_t>(y0 + 12 * i),
                  static_cast<std::int16_t>(x1 + 30), static_cast<std::int16_t>(y0 + 12 * i + 11)};

  SaveUnder save_under(x0, y0, x1, y1 + extra_rows);
  draw_list(list, texts);

  int current = NI;
  int previous = NI;
  show_item(list, texts, current, true);
  pointer_to_row(current);

  std::uint8_t code = kNeutral;
  do {
    SHOWMOUSE();
    READMOUSE();
    previous = current;
    code = kNeutral;
    if (KeyPressed()) {
      code = read_key_code();
      if (code == kEscape) {
        current = 0;
      } else {
        switch (code) {
          case kDown:
            current = previous == N ? 1 : previous + 1;
            break;
          case kUp:
            current = previous - 1;
            break;
          case kHome:
          case kPgUp:
            current = 1;
            break;
          case kEnd:
          case kPgDn:
            current = N;
            break;
          default:
            break;
        }
        pointer_to_row(current);
      }
    } else {
      for (int j = 0; j <= N; ++j)
        if (MOUSEIN(hits[j])) current = j;
    }
    if (current != previous && current > 0) {
      HIDEMOUSE();
      show_item(list, texts, previous, false);
      show_item(list, texts, current, true);
      SHOWMOUSE();
    }
  } while (!MOUSE_CLICKED && code != kEnter && code != kEscape && current != 0);

  HIDEMOUSE();
  MOUSE_CLICKED = false;
  save_under.restore_and_release();
  BOXGRENZEN(1, 1, 639, 479);
  MOUSEGRAPHICCURSOR(LEHRMAUS::STANDARD);
  return static_cast<std::int16_t>(current);
}

}  // namespace

ARTEINGABESTRING quit_menu_texts{};

std::int16_t MFELDEINGABE(int XPOS, int YPOS, int N, int NI, ARTEINGABESTRING VERFAHREN) {
  if (!MOUSE_INSTALLED) return FELDEINGABE(XPOS, YPOS, N, NI, VERFAHREN);
  return mouse_choice_list(XPOS, YPOS, 1, N, NI, VERFAHREN);
}

std::int16_t MFELDEINGABE_KOPF(int KOPFART, int N, int NI, ARTEINGABESTRING VERFAHREN) {
  if (!MOUSE_INSTALLED) return FELDEINGABE_KOPF(KOPFART, N, NI, VERFAHREN);
  const R_INTE& box = KOPFBOX[std::clamp(KOPFART, 1, 6)];
  return mouse_choice_list(box.X1 + 2, box.Y1, 0, N, NI, VERFAHREN);
}

std::int16_t MKOPFLEISTE(int NI, TITEL VERFAHREN) {
  using namespace menu;
  if (!MOUSE_INSTALLED) return KOPFLEISTE(NI, VERFAHREN);
  // As in the keyboard bar, a title number outside 1..6 starts on title 1.
  if (NI < 1 || NI > 6) NI = 1;
  const auto pointer_to_title = [](int i) { move_pointer(KOPFBOX[i].X2 - 40, KOPFBOX[i].Y1 + 6); };

  MOUSEGRAPHICCURSOR(LEHRMAUS::LHAND);
  HIDEMOUSE();
  MOUSE_CLICKED = false;
  draw_bar(VERFAHREN, NI);

  int current = NI;
  int previous = NI;
  pointer_to_title(current);
  std::uint8_t code = kNeutral;
  do {
    SHOWMOUSE();
    READMOUSE();
    previous = current;
    code = kNeutral;
    if (KeyPressed()) {
      code = read_key_code();
      switch (code) {
        case kLeft:
          current = previous == 1 ? 6 : previous - 1;
          break;
        case kRight:
          current = previous == 6 ? 1 : previous + 1;
          break;
        case kHome:
        case kPgUp:
          current = 1;
          break;
        case kEnd:
        case kPgDn:
          current = 6;
          break;
        default:
          break;
      }
      pointer_to_title(current);
    } else {
      // Neighbours share their border column; the later box wins it.
      for (int j = 1; j <= 6; ++j)
        if (MOUSEIN(KOPFBOX[j])) current = j;
    }
    if (current != previous) {
      HIDEMOUSE();
      show_title(VERFAHREN, previous, false);
      show_title(VERFAHREN, current, true);
      SHOWMOUSE();
    }
  } while (!MOUSE_CLICKED && code != kEnter);

  HIDEMOUSE();
  MOUSE_CLICKED = false;
  MOUSEGRAPHICCURSOR(LEHRMAUS::STANDARD);
  return static_cast<std::int16_t>(current);
}

void MMENUENDE() {
  MENUENDE = false;
  ENDE = false;
  const std::int16_t choice = MOUSE_INSTALLED ? MFELDEINGABE_KOPF(1, 2, 1, quit_menu_texts)
                                              : FELDEINGABE_KOPF(1, 2, 1, quit_menu_texts);
  if (choice == 1) {
    MENUENDE = true;
    ENDE = false;
  } else if (choice == 2) {
    MENUENDE = true;
    ENDE = true;
  }
}
