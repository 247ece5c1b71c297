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
#include "platform/console.h"
#include "platform/graphics_device.h"

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kSpace = 32;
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

// The screen under an open list; released when the list closes, also when
// the program is ended while the list waits for a key.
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

std::uint8_t choice_list(int x0, int y0, int min_length, int N, int NI,
                         const ARTEINGABESTRING& texts) {
  N = std::clamp(N, 1, kMaxItems);
  NI = std::clamp(NI, 1, N);
  const int L = std::max(min_length, static_cast<int>(std::min(texts[1].size(), kString80)));
  const int x1 = x0 + 8 * L + 4;
  const int y1 = y0 + 12 * N + 17;
  const auto row_y = [y0](int i) { return y0 + 12 * i + 5; };

  MenuSaveUnder save_under(x0, y0, x1, y1);
  BLOCK(x0, y0, x1, y1 - 1, 0);
  SetColor(kYellow);
  Rectangle(x0, y0, x1, y1);
  Line(x0, y0 + 15, x1, y0 + 15);
  SetColor(AKCOLOR);
  TEXTINVERSE(x0 + 2, y0 + 2, texts[0]);
  for (int i = 1; i <= N; ++i) TEXTAUSGABE(x0 + 2, row_y(i), texts[i]);

  int current = NI;
  int previous = NI;
  std::uint8_t code = 0;
  do {
    TEXTAUSGABE(x0 + 2, row_y(previous), texts[previous]);
    TEXTINVERSE(x0 + 2, row_y(current), texts[current]);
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
  for (int i = 1; i <= 6; ++i) ARTEN[i] = ARTEN[i].substr(0, kTitleLength);
  BLOCK(0, 0, 639, 13, 0);
  RECHTECK(0, 0, 639, 14, kYellow);
  if (NI < 1 || NI > 6) NI = 1;
  for (int i = 1; i <= 6; ++i) RECHTECK(KOPFBOX[i].X1, 1, KOPFBOX[i].X1, 14, kYellow);
  SetColor(kWhite);
  for (int i = 1; i <= 6; ++i) TEXTAUSGABE(KOPFBOX[i].X1 + 2, 2, ARTEN[i]);
  TEXTINVERSE(KOPFBOX[NI].X1 + 2, 2, ARTEN[NI]);

  int current = NI;
  int previous = NI;
  std::uint8_t code = 0;
  do {
    TEXTAUSGABE(KOPFBOX[previous].X1 + 2, 2, ARTEN[previous]);
    TEXTINVERSE(KOPFBOX[current].X1 + 2, 2, ARTEN[current]);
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
