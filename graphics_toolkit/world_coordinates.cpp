// World coordinate systems: the three worlds with their screen windows,
// frame, dot grid, axes and title bar, and points and lines drawn in world
// coordinates, clipped to the inside of the window.
#include "graphics_toolkit/world_coordinates.h"

#include <cmath>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

std::array<R_INTE, 3> KOOR{};
std::array<R_REAL, 3> WELT{};

namespace {

constexpr std::size_t kNameLength = 42;
constexpr std::size_t kAxisTextLength = 12;

// Pixel coordinates are 16-bit on the device; a world point far outside
// (or an undefined world) lands on the edge of that range, never beyond.
int to_pixel(REAL v) {
  if (!(v > -32768.0)) return -32768;
  if (v > 32767.0) return 32767;
  return static_cast<int>(v);
}

int truncated(REAL v) {
  return to_pixel(std::trunc(v));
}

int rounded(REAL v) {
  return to_pixel(std::round(v));
}

bool known_world(unsigned NR) {
  return NR < WELT.size();
}

REAL column_of(std::uint8_t NR, REAL X) {
  return (X - WELT[NR].X1) * WELT[NR].MX;
}

REAL row_of(std::uint8_t NR, REAL Y) {
  return (WELT[NR].Y2 - Y) * WELT[NR].MY;
}

void store_world(std::uint8_t NR, const std::string& NAME, REAL XU, REAL XO, REAL YU, REAL YO,
                 const std::string& XE, const std::string& YE) {
  R_REAL& w = WELT[NR];
  const R_INTE& k = KOOR[NR];
  w.X1 = XU;
  w.X2 = XO;
  w.Y1 = YU;
  w.Y2 = YO;
  w.X_TEXT = XE.substr(0, kAxisTextLength);
  w.Y_TEXT = YE.substr(0, kAxisTextLength);
  w.NAME = NAME.substr(0, kNameLength);
  w.MX = (k.X2 - k.X1) / (XO - XU);
  w.MY = (k.Y2 - k.Y1) / (YO - YU);
}

void erase_plot_area(std::uint8_t NR) {
  const R_INTE& k = KOOR[NR];
  BLOCK(k.X1 + 1, k.Y1 + 1, k.X2 - 1, k.Y2 - 1, 0);
}

// Dots at the tenths of the window, whatever the world's ranges.
void dot_grid(std::uint8_t NR) {
  const R_INTE& k = KOOR[NR];
  for (int i = 1; i <= 10; ++i) {
    const int y = rounded(k.Y2 - (k.Y2 - k.Y1) * i / 10.0);
    for (int j = 1; j <= 10; ++j) PutPixel(rounded(k.X1 + (k.X2 - k.X1) * j / 10.0), y, AKCOLOR);
  }
}

// The axes through the world origin. A range that lies wholly below zero
// would put its axis outside the window, over other parts of the screen, so
// that axis is left out.
void axes(std::uint8_t NR) {
  const R_INTE& k = KOOR[NR];
  const R_REAL& w = WELT[NR];
  if (w.X1 < 0 && w.X2 >= 0) {
    const int x = rounded(k.X1 - w.X1 * (k.X2 - k.X1) / (w.X2 - w.X1));
    Line(x, k.Y1, x, k.Y2);
  }
  if (w.Y1 < 0 && w.Y2 >= 0) {
    const int y = rounded(k.Y2 + w.Y1 * (k.Y2 - k.Y1 - 1) / (w.Y2 - w.Y1));
    Line(k.X1, y, k.X2, y);
  }
}

}  // namespace

int world_column(std::uint8_t NR, REAL X) {
  if (!known_world(NR)) return 0;
  return truncated(column_of(NR, X));
}

int world_row_rounded(std::uint8_t NR, REAL Y) {
  if (!known_world(NR)) return 0;
  return rounded(row_of(NR, Y));
}

void WELTDEF(std::uint8_t NR, std::string NAME, REAL XU, REAL XO, REAL YU, REAL YO, std::string XE,
             std::string YE) {
  if (!known_world(NR)) return;
  store_world(NR, NAME, XU, XO, YU, YO, XE, YE);
  WELTRAHMEN(NR);
  dot_grid(NR);
  axes(NR);
  UEBERSCHRIFTSETZEN(NR);
}

void WELTCLSDEF(std::uint8_t NR, std::string NAME, REAL XU, REAL XO, REAL YU, REAL YO,
                std::string XE, std::string YE) {
  if (!known_world(NR)) return;
  store_world(NR, NAME, XU, XO, YU, YO, XE, YE);
  erase_plot_area(NR);
  WELTRAHMEN(NR);
  UEBERSCHRIFTSETZEN(NR);
}

void WELTCLS(std::uint8_t I) {
  if (!known_world(I)) return;
  erase_plot_area(I);
  dot_grid(I);
  axes(I);
}

void WELTRAHMEN(std::uint8_t NR) {
  if (!known_world(NR)) return;
  const R_INTE& k = KOOR[NR];
  Rectangle(k.X1, k.Y1, k.X2, k.Y2);
}

void UEBERSCHRIFTSETZEN(std::uint16_t NR) {
  if (!known_world(NR)) return;
  AKCOLORALT = AKCOLOR;
  SETAKCOLOR(UECOLOR);
  TEXTGROSSINVERSE(KOOR[NR].X1, KOOR[NR].Y1 - 20, WELT[NR].NAME);
  SETAKCOLOR(AKCOLORALT);
}

void FENSTER_(std::uint8_t NR) {
  if (!known_world(NR)) return;
  const R_INTE& k = KOOR[NR];
  SetViewPort(k.X1 + 1, k.Y1 + 1, k.X2 - 1, k.Y2 - 1, ClipOn);
}

void FENSTER0() {
  SetViewPort(0, 0, 639, 479, ClipOn);
}

void PUNKT(REAL X, REAL Y, std::uint8_t NR, std::uint8_t FARBE) {
  if (!known_world(NR)) return;
  FENSTER_(NR);
  PutPixel(truncated(column_of(NR, X)), rounded(row_of(NR, Y)), FARBE);
  FENSTER0();
}

void LINIE(REAL XA, REAL YA, REAL X, REAL Y, std::uint8_t NR, std::uint8_t FARBE) {
  if (!known_world(NR)) return;
  FENSTER_(NR);
  const int x1 = truncated(column_of(NR, XA));
  const int y1 = truncated(row_of(NR, YA));
  const int x2 = truncated(column_of(NR, X));
  const int y2 = truncated(row_of(NR, Y));
  SetColor(FARBE);
  SetWriteMode(MOMENTAN ? XORPut : CopyPut);
  Line(x1, y1, x2, y2);
  SetColor(AKCOLOR);
  if (MOMENTAN) SetWriteMode(CopyPut);
  FENSTER0();
}
