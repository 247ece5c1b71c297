// Planet symbols and the planet quadrilateral: the moving elements of a run,
// drawn in XOR mode so that a second identical call takes them away again.
#include "application/orbisduo.h"
#include "application/pictures/pictures.h"
#include "application/planet_choice.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

std::array<std::array<PicturePointer, 4>, kSymbolRows> PLANETP{};
PicturePointer P01P = nullptr, P02P = nullptr, P03P = nullptr, P11P = nullptr, P12P = nullptr,
               P13P = nullptr, P21P = nullptr, P22P = nullptr, P23P = nullptr, P31P = nullptr,
               P32P = nullptr, P33P = nullptr, P41P = nullptr, P42P = nullptr, P43P = nullptr,
               P51P = nullptr, P52P = nullptr, P53P = nullptr, P61P = nullptr, P62P = nullptr,
               P63P = nullptr, P71P = nullptr, P72P = nullptr, P73P = nullptr;
PicturePointer LEHRP = nullptr;
PicturePointer BAYP = nullptr;
PicturePointer HOHP = nullptr;

namespace {

// Every image is put with this pixel on the body's position.
constexpr int kOffsetX = 5;
constexpr int kOffsetY = 6;

struct Vertex {
  REAL x;
  REAL y;
};

// At most the Sun, the Earth and the two optional planets.
struct Figure {
  std::array<Vertex, 4> v{};
  std::size_t n = 0;
};

// A single segment for two vertices, else the closed polygon.
void draw(const Figure& f, std::uint8_t world) {
  if (f.n == 2) {
    LINIE(f.v[0].x, f.v[0].y, f.v[1].x, f.v[1].y, world, White);
    return;
  }
  for (std::size_t k = 0; k < f.n; ++k) {
    const Vertex& to = f.v[(k + 1) % f.n];
    LINIE(f.v[k].x, f.v[k].y, to.x, to.y, world, White);
  }
}

}  // namespace

void INITSPRITES() {
  LEHRP = pictures::LEHRKIST;
  P01P = pictures::P01;
  P02P = pictures::P02;
  P03P = pictures::P03;
  P11P = pictures::P11;
  P12P = pictures::P12;
  P13P = pictures::P13;
  P21P = pictures::P21;
  P22P = pictures::P22;
  P23P = pictures::P23;
  P31P = pictures::P31;
  P32P = pictures::P32;
  P33P = pictures::P33;
  P41P = pictures::P41;
  P42P = pictures::P42;
  P43P = pictures::P43;
  P51P = pictures::P51;
  P52P = pictures::P52;
  P53P = pictures::P53;
  P61P = pictures::P61;
  P62P = pictures::P62;
  P63P = pictures::P63;
  P71P = pictures::P71;
  P72P = pictures::P72;
  P73P = pictures::P73;
  PLANETP[0] = {nullptr, P01P, P02P, P03P};
  PLANETP[1] = {nullptr, P11P, P12P, P13P};
  PLANETP[2] = {nullptr, P21P, P22P, P23P};
  PLANETP[3] = {nullptr, P31P, P32P, P33P};
  PLANETP[4] = {nullptr, P41P, P42P, P43P};
  PLANETP[5] = {nullptr, P51P, P52P, P53P};
  PLANETP[6] = {nullptr, P61P, P62P, P63P};
  PLANETP[7] = {nullptr, P71P, P72P, P73P};
  BAYP = pictures::BAY;
  HOHP = pictures::HOH;
}

void ZEICHENP(REAL X, REAL Y, int NR, int I, int J) {
  if (NR < 1 || NR > 2 || I < 0 || I >= kSymbolRows || J < 1 || J > 3 || PLANETP[I][J] == nullptr)
    return;
  const auto world = static_cast<std::uint8_t>(NR);
  FENSTER_(world);
  PutImage(world_column(world, X) - kOffsetX, world_row_rounded(world, Y) - kOffsetY, PLANETP[I][J],
           XORPut);
  FENSTER0();
}

void ZEICHNESYMBOLE() {
  if (DATEIART == 1) {
    ZEICHENP(X[1], Y[1], 1, 2, PUNKTART);
    if (VENUS_) ZEICHENP(X[2], Y[2], 1, 3, PUNKTART);
    if (MARS_) ZEICHENP(X[3], Y[3], 1, 4, PUNKTART);
    ZEICHENP(X[0] - X[1], Y[0] - Y[1], 2, 0, PUNKTART);
    if (VENUS_) ZEICHENP(X[2] - X[1], Y[2] - Y[1], 2, 3, PUNKTART);
    if (MARS_) ZEICHENP(X[3] - X[1], Y[3] - Y[1], 2, 4, PUNKTART);
  } else if (DATEIART == 2) {
    // Venus's row 1 and Mars's row 3, or those of the planets chosen.
    const int inner = planet_symbol_row(real_planets.inner);
    const int outer = planet_symbol_row(real_planets.outer);
    if (VENUS_) ZEICHENP(X[1], Y[1], 1, inner, PUNKTART);
    ZEICHENP(X[2], Y[2], 1, 2, PUNKTART);
    if (MARS_) ZEICHENP(X[3], Y[3], 1, outer, PUNKTART);
    ZEICHENP(X[0] - X[2], Y[0] - Y[2], 2, 0, PUNKTART);
    if (VENUS_) ZEICHENP(X[1] - X[2], Y[1] - Y[2], 2, inner, PUNKTART);
    if (MARS_) ZEICHENP(X[3] - X[2], Y[3] - Y[2], 2, outer, PUNKTART);
  }
}

void ZEICHNEECK() {
  if (DATEIART != 1 && DATEIART != 2) return;
  const int earth = DATEIART == 1 ? 1 : 2;
  const int inner = DATEIART == 1 ? 2 : 1;
  // The vertices in ascending body index: the Sun, then the shown bodies.
  Figure helio;
  Figure geo;
  for (int i = 0; i <= 3; ++i) {
    if (i != 0 && i != earth && !(i == inner && VENUS_) && !(i == 3 && MARS_)) continue;
    helio.v[helio.n++] = {X[i], Y[i]};
    geo.v[geo.n++] = {X[i] - X[earth], Y[i] - Y[earth]};
  }
  draw(helio, 1);
  draw(geo, 2);
}
