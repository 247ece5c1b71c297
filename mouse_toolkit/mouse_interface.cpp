// The polling wrapper around the mouse driver. Clicks are found by comparing
// successive polls: a poll whose button state is non-zero and differs from
// the previous one latches MOUSE_CLICKED until a reader clears it.
#include "mouse_toolkit/lehrmaus.h"
#include "mouse_toolkit/mouse_menus.h"
#include "platform/interface/mouse_driver.h"

// Each driver call puts its function number in the shared register block, and the answers are
// copied from there into these globals, which menus and entry fields read. LEHRMAUS_START must run
// first: until INITMOUSE finds a driver, the other requests return without touching the registers.
bool MOUSE_INSTALLED = false;
std::int16_t MOUSE_ERROR = 0;
std::int16_t MOUSE_TYPE = 0;
bool MOUSE_CLICKED = false;
std::uint16_t MOUSE_BUTTONS = 0;
std::uint16_t MOUSE_CLICK_BUTTON = 0;
std::uint16_t CLICK_MOUSEX = 1;
std::uint16_t CLICK_MOUSEY = 1;
std::uint16_t MOUSEX = 1;
std::uint16_t MOUSEY = 1;

namespace {

// The one register block every request goes through.
MouseRegisters regs;

}  // namespace

void reset_mouse_toolkit() {
  MOUSE_INSTALLED = false;
  MOUSE_ERROR = MOUSE_TYPE = 0;
  MOUSE_CLICKED = false;
  MOUSE_BUTTONS = MOUSE_CLICK_BUTTON = 0;
  CLICK_MOUSEX = CLICK_MOUSEY = MOUSEX = MOUSEY = 1;
  regs = {};
  quit_menu_texts = {};
}

namespace {

void request(std::uint16_t function) {
  regs.ax = function;
  mouse_interrupt(regs);
}

}  // namespace

void LEHRMAUS_START() {
  MOUSE_INSTALLED = false;
  MOUSE_BUTTONS = 0;
  MOUSE_CLICK_BUTTON = 0;
  MOUSEX = 1;
  MOUSEY = 1;
  CLICK_MOUSEX = 1;
  CLICK_MOUSEY = 1;
  MOUSE_CLICKED = false;
  INITMOUSE();
}

void INITMOUSE() {
  regs = MouseRegisters{};
  request(0);
  MOUSE_ERROR = static_cast<std::int16_t>(regs.ax);
  MOUSE_TYPE = static_cast<std::int16_t>(regs.bx);
  // The reset answers 0xFFFF in ax when a driver is present, which reads as -1 in 16 signed bits.
  MOUSE_INSTALLED = MOUSE_ERROR == -1;
}

void SHOWMOUSE() {
  if (MOUSE_INSTALLED) request(1);
}

void HIDEMOUSE() {
  if (MOUSE_INSTALLED) request(2);
}

void READMOUSE() {
  if (!MOUSE_INSTALLED) return;
  request(3);
  const std::uint16_t state = regs.bx;
  MOUSEX = regs.cx;
  MOUSEY = regs.dx;
  // With the previous state 0, a state of 1 latches a click; holding at 1 adds none, and release
  // to 0 adds none. Going from 1 to 3, a second button joining, latches again.
  if (state != MOUSE_BUTTONS && state != 0) {
    MOUSE_CLICK_BUTTON = state;
    CLICK_MOUSEX = regs.cx;
    CLICK_MOUSEY = regs.dx;
    MOUSE_CLICKED = true;
  }
  MOUSE_BUTTONS = state;
}

void SETMOUSEPOSITION(std::uint16_t X, std::uint16_t Y) {
  if (!MOUSE_INSTALLED) return;
  regs.cx = X;
  regs.dx = Y;
  request(4);
  // Mirrored at once, so the position is right before the next poll.
  MOUSEX = X;
  MOUSEY = Y;
}

void SETMOUSEAREA(const RE_& R) {
  if (!MOUSE_INSTALLED) return;
  regs.cx = static_cast<std::uint16_t>(R.X1);
  regs.dx = static_cast<std::uint16_t>(R.X2);
  // Function 7 takes the horizontal range and 8 the vertical, both through cx and dx, hence two
  // requests.
  request(7);
  regs.cx = static_cast<std::uint16_t>(R.Y1);
  regs.dx = static_cast<std::uint16_t>(R.Y2);
  request(8);
}

void MOUSEGRAPHICCURSOR(std::int16_t SHAPE) {
  if (!MOUSE_INSTALLED) return;
  // Keeps the index within 1..17: 0 becomes 1, and 18 becomes 17.
  if (SHAPE < 1) SHAPE = 1;
  if (SHAPE > LEHRMAUS::MAXMOUSECURSORSHAPE) SHAPE = LEHRMAUS::MAXMOUSECURSORSHAPE;
  const MASKTYPE& shape = MOUSECURSORSHAPES[SHAPE];
  regs.bx = static_cast<std::uint16_t>(shape.HOTX);
  regs.cx = static_cast<std::uint16_t>(shape.HOTY);
  // The cursor mask follows the screen mask directly in DEF, so one pointer hands over all 32
  // words.
  regs.es_dx = shape.DEF[0].data();
  request(9);
  regs.es_dx = nullptr;
}

bool MOUSEIN(const RE_& R) {
  if (!MOUSE_INSTALLED) return false;
  // Polls afresh, so a hit test can itself latch a click.
  READMOUSE();
  // Compared as unsigned 16-bit values, as the driver's words are.
  const auto u = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
  return u(R.X1) <= MOUSEX && MOUSEX <= u(R.X2) && u(R.Y1) <= MOUSEY && MOUSEY <= u(R.Y2);
}

bool MOUSECLICK() {
  // Reading consumes the latch: one click answers true once.
  const bool clicked = MOUSE_CLICKED;
  MOUSE_CLICKED = false;
  return clicked;
}

void BOXGRENZEN(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2) {
  SETMOUSEAREA(RE_{X1, Y1, X2, Y2});
}

void MAUSCURSOR(std::int16_t XPOS, std::int16_t YPOS, std::int16_t SHAPE) {
  HIDEMOUSE();
  MOUSEGRAPHICCURSOR(SHAPE);
  SETMOUSEPOSITION(static_cast<std::uint16_t>(XPOS), static_cast<std::uint16_t>(YPOS));
  SHOWMOUSE();
}
