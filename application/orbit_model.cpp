// The orbit model: three planets on circular orbits about the Sun at the
// origin, their angular speeds from Kepler's third law (one year at radius
// 1), their positions in closed form from the time T in years.
#include <cmath>

#include "application/orbisduo.h"

std::uint32_t orbit_starts = 0;

namespace {

constexpr REAL kTwoPi = 6.2831853;

}  // namespace

void INITKOORDINATEN() {
  if (DATEIART == 1) {
    T = 0;
    MA = 5.0;
    R[1] = 1.0;
    R[2] = 2.0;
    R[3] = 4.0;
    X[0] = 0;
    Y[0] = 0;
  } else if (DATEIART == 2) {
    T = 0;
    MA = 2.5;
    R[1] = 0.723;
    R[2] = 1.0;
    R[3] = 1.524;
    X[0] = 0;
    Y[0] = 0;
  }
  for (I = 1; I <= 3; ++I) OM[I] = kTwoPi * std::sqrt(1 / R[I] / R[I] / R[I]);
  for (I = 1; I <= 3; ++I) {
    X[I] = R[I];
    Y[I] = 0;
  }
  orbit_model = DATEIART;
  ++orbit_starts;
}

void BERECHNEKOORDINATEN() {
  if (N < 1) return;
  for (I = 1; I <= N && I <= 3; ++I) {
    const REAL angle = OM[I] * T;
    X[I] = R[I] * std::cos(angle);
    Y[I] = R[I] * std::sin(angle);
  }
}

OrbitSetup orbit_setup() {
  return OrbitSetup{orbit_model, R, OM, orbit_starts};
}

BodyPositions positions_at(const OrbitSetup& setup, REAL t) {
  BodyPositions at;
  for (std::size_t i = 1; i <= 3; ++i) {
    const REAL angle = setup.om[i] * t;
    at.x[i] = setup.r[i] * std::cos(angle);
    at.y[i] = setup.r[i] * std::sin(angle);
  }
  return at;
}
