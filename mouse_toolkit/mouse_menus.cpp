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
#include "mouse_toolkit/lehrmaus.h"
#include "platform/console.h"
#include "platform/graphics_device.h"

namespace {

constexpr std::uint8_t kNeutral = 64;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPgUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPgDn = 81;

constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr std::size_t kTitleLength = 13;
constexpr int kMaxItems = 16;

std::uint8_t read_key_code() {
  std::uint8_t code = static_cast<std::uint8_t>(ReadKey());
  if (code == 0) code = static_cast<std::uint8_t>(ReadKey());
  return code;
}

void move_pointer(int x, int y) {
  SETMOUSEPOSITION(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

// The screen under an open list, as the keyboard list keeps it in MENUP_;
// released when the list closes, also when the program ends meanwhile.
class MenuSaveUnder {
 public:
  MenuSaveUnder(int x0, int y0, int x1, int y1) : x0_(x0), y0_(y0) {
    MENUSIZE_ = ImageSize(x0, y0, x1, y1);
    MENUP_ = std::make_unique<std::uint8_t[]>(MENUSIZE_);
    GetImage(x0, y0, x1, y1, MENUP_.get());
  }
  ~MenuSaveUnder() { release(); }
  MenuSaveUnder(const MenuSaveUnder&) = delete;
  MenuSaveUnder& operator=(const MenuSaveUnder&) = delete;

  void restore_and_release() {
    PutImage(x0_, y0_, MENUP_.get(), CopyPut);
    release();
  }

 private:
  static void release() {
    MENUP_.reset();
    MENUSIZE_ = 0;
  }

  int x0_;
  int y0_;
};

// `extra_rows`: rows saved below the frame beyond the keyboard list's.
std::int16_t mouse_choice_list(int x0, int y0, int extra_rows, int N, int NI,
                               const ARTEINGABESTRING& texts) {
  N = std::clamp(N, 1, kMaxItems);
  NI = std::clamp(NI, 1, N);
  const int L = static_cast<int>(std::min(texts[1].size(), kString80));
  const int x1 = x0 + 8 * L + 4;
  const int y1 = y0 + 12 * N + 17;
  const auto row_y = [y0](int i) { return y0 + 12 * i + 5; };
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

  MenuSaveUnder save_under(x0, y0, x1, y1 + extra_rows);
  BLOCK(x0, y0, x1, y1 - 1, 0);
  SetColor(kYellow);
  Rectangle(x0, y0, x1, y1);
  Line(x0, y0 + 15, x1, y0 + 15);
  SetColor(AKCOLOR);
  TEXTINVERSE(x0 + 2, y0 + 2, texts[0]);
  for (int i = 1; i <= N; ++i) TEXTAUSGABE(x0 + 2, row_y(i), texts[i]);

  int current = NI;
  int previous = NI;
  TEXTINVERSE(x0 + 2, row_y(current), texts[current]);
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
      TEXTAUSGABE(x0 + 2, row_y(previous), texts[previous]);
      TEXTINVERSE(x0 + 2, row_y(current), texts[current]);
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
  if (!MOUSE_INSTALLED) return KOPFLEISTE(NI, VERFAHREN);
  for (int i = 1; i <= 6; ++i) VERFAHREN[i] = VERFAHREN[i].substr(0, kTitleLength);
  // As in the keyboard bar, a title number outside 1..6 starts on title 1.
  if (NI < 1 || NI > 6) NI = 1;
  const auto pointer_to_title = [](int i) { move_pointer(KOPFBOX[i].X2 - 40, KOPFBOX[i].Y1 + 6); };
  const auto title_at = [&VERFAHREN](int i, bool inverse) {
    if (inverse)
      TEXTINVERSE(KOPFBOX[i].X1 + 2, 2, VERFAHREN[i]);
    else
      TEXTAUSGABE(KOPFBOX[i].X1 + 2, 2, VERFAHREN[i]);
  };

  MOUSEGRAPHICCURSOR(LEHRMAUS::LHAND);
  HIDEMOUSE();
  MOUSE_CLICKED = false;
  BLOCK(0, 0, 639, 13, 0);
  RECHTECK(0, 0, 639, 14, kYellow);
  for (int i = 1; i <= 6; ++i) RECHTECK(KOPFBOX[i].X1, 1, KOPFBOX[i].X1, 14, kYellow);
  SetColor(kWhite);
  for (int i = 1; i <= 6; ++i) title_at(i, false);
  title_at(NI, true);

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
      title_at(previous, false);
      title_at(current, true);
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
  ARTEINGABESTRING texts{};
  texts[0] = " Beenden          ";
  texts[1] = " Neustart         ";
  texts[2] = " Programm beenden ";
  const std::int16_t choice =
      MOUSE_INSTALLED ? MFELDEINGABE_KOPF(1, 2, 1, texts) : FELDEINGABE_KOPF(1, 2, 1, texts);
  if (choice == 1) {
    MENUENDE = true;
    ENDE = false;
  } else if (choice == 2) {
    MENUENDE = true;
    ENDE = true;
  }
}
