// World coordinate systems: three worlds, each a screen window with a
// rectangle of real coordinates mapped onto it, y pointing up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The system's floating type.
using REAL = double;

struct R_INTE {
  std::int16_t X1 = 0;
  std::int16_t Y1 = 0;
  std::int16_t X2 = 0;
  std::int16_t Y2 = 0;
};

struct R_REAL {
  REAL X1 = 0;
  REAL Y1 = 0;
  REAL X2 = 0;
  REAL Y2 = 0;
  REAL MX = 0;
  REAL MY = 0;
  std::string X_TEXT;
  std::string Y_TEXT;
  std::string NAME;
};

extern std::array<R_INTE, 3> KOOR;
extern std::array<R_REAL, 3> WELT;

void WELTDEF(std::uint8_t NR, std::string NAME, REAL XU, REAL XO, REAL YU, REAL YO, std::string XE,
             std::string YE);
void WELTCLSDEF(std::uint8_t NR, std::string NAME, REAL XU, REAL XO, REAL YU, REAL YO,
                std::string XE, std::string YE);
void WELTCLS(std::uint8_t I);
void WELTRAHMEN(std::uint8_t NR);
void UEBERSCHRIFTSETZEN(std::uint16_t NR);
void FENSTER_(std::uint8_t NR);
void FENSTER0();
void PUNKT(REAL X, REAL Y, std::uint8_t NR, std::uint8_t FARBE);
void LINIE(REAL XA, REAL YA, REAL X, REAL Y, std::uint8_t NR, std::uint8_t FARBE);

// The mapping of PUNKT and the symbol placement: column truncated toward
// zero, row rounded half away from zero, in plot-area coordinates.
int world_column(std::uint8_t NR, REAL X);
int world_row_rounded(std::uint8_t NR, REAL Y);
