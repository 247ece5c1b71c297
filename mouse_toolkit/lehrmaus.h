// The mouse and dialogue toolkit LEHRMAUS: a polling wrapper around the mouse
// driver, the globals that mirror pointer, buttons and clicks, and the
// pointer shapes. MOUSE_INSTALLED decides everywhere between the mouse path
// and the keyboard-only path.
#pragma once

#include <array>
#include <cstdint>

#include "graphics_toolkit/world_coordinates.h"

extern bool MOUSE_INSTALLED;
extern std::int16_t MOUSE_ERROR;
extern std::int16_t MOUSE_TYPE;
extern bool MOUSE_CLICKED;
extern std::uint16_t MOUSE_BUTTONS;
extern std::uint16_t MOUSE_CLICK_BUTTON;
extern std::uint16_t CLICK_MOUSEX;
extern std::uint16_t CLICK_MOUSEY;
extern std::uint16_t MOUSEX;
extern std::uint16_t MOUSEY;

inline constexpr std::uint16_t LEFTBUTTON = 1;
inline constexpr std::uint16_t RIGHTBUTTON = 2;
inline constexpr std::uint16_t CENTERBUTTON = 4;

// The shape numbers live in the unit's own namespace: the application has a
// flag of its own called UHR.
namespace LEHRMAUS {
inline constexpr std::int16_t MAXMOUSECURSORSHAPE = 17;
inline constexpr std::int16_t STANDARD = 1;
inline constexpr std::int16_t LHAND = 2;
inline constexpr std::int16_t RHAND = 3;
inline constexpr std::int16_t STOPHAND = 4;
inline constexpr std::int16_t FACE = 5;
inline constexpr std::int16_t CHECKMARK = 6;
inline constexpr std::int16_t HUMAN = 7;
inline constexpr std::int16_t PENCIL = 8;
inline constexpr std::int16_t SCHRAUBER = 9;
inline constexpr std::int16_t DISK = 10;
inline constexpr std::int16_t UHR = 11;
inline constexpr std::int16_t HOURGLAS = 12;
inline constexpr std::int16_t RECTLINE = 13;
inline constexpr std::int16_t RECTBOX = 14;
inline constexpr std::int16_t TARGETCROSS = 15;
inline constexpr std::int16_t QUESTIONMARK = 16;
inline constexpr std::int16_t STOP = 17;
}  // namespace LEHRMAUS

// A rectangle: X1/Y1 top left, X2/Y2 bottom right, both inclusive; the same
// layout as R_INTE, so the menu-bar boxes pass as they are.
using RE_ = R_INTE;

// One pointer shape in the driver's format: DEF[0] the screen mask, DEF[1]
// the cursor mask, one 16-bit word per pixel row (bit 15 leftmost), and the
// hot spot.
struct MASKTYPE {
  std::array<std::array<std::uint16_t, 16>, 2> DEF;
  std::int16_t HOTX;
  std::int16_t HOTY;
};

// The shape table, indexed 1..17 (entry 0 unused).
extern const std::array<MASKTYPE, 18> MOUSECURSORSHAPES;

// Every global of the toolkit as a fresh start leaves it, at the start of
// each run: no run inherits a click, a position or a menu text of the one
// before.
void reset_mouse_toolkit();

// Unit start: the globals to their first values, then INITMOUSE.
void LEHRMAUS_START();

void INITMOUSE();
void SHOWMOUSE();
void HIDEMOUSE();
void READMOUSE();
void SETMOUSEPOSITION(std::uint16_t X, std::uint16_t Y);
void SETMOUSEAREA(const RE_& R);
void MOUSEGRAPHICCURSOR(std::int16_t SHAPE);
bool MOUSEIN(const RE_& R);
bool MOUSECLICK();
void BOXGRENZEN(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2);
void MAUSCURSOR(std::int16_t XPOS, std::int16_t YPOS, std::int16_t SHAPE);
