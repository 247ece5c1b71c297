// The orbit model: three planets on circular orbits about the Sun at the
// origin, their angular speeds from Kepler's third law (one year at radius
// 1), their positions in closed form from the time T in years.
//
// The real system at a date keeps the circles but puts each planet at its
// true heliocentric longitude of the date T years after the one chosen, from
// the planets' mean orbital elements: still in closed form from T alone.
#include <cmath>

#include "application/calendar_dates.h"
#include "application/mean_elements.h"
#include "application/orbisduo.h"

std::uint32_t orbit_starts = 0;
std::optional<std::int32_t> orbit_day;

namespace {

constexpr REAL kTwoPi = 6.2831853;
constexpr REAL kDaysPerYear = 365.25;
// The steps of a run add up to whole days only within rounding.
constexpr REAL kDayRounding = 1e-6;
// The bodies 1 to 3 of the real model.
constexpr std::array<DatedPlanet, 3> kDatedPlanets{DatedPlanet::Venus, DatedPlanet::Earth,
                                                   DatedPlanet::Mars};

// The body `i` of the real model on its circle of radius `r` at `t` years
// after the day `day`.
void place_at_date(int i, REAL r, std::int32_t day, REAL t, REAL& x, REAL& y) {
  const REAL longitude =
      true_longitude(kDatedPlanets[static_cast<std::size_t>(i - 1)], day + t * kDaysPerYear);
  x = r * std::cos(longitude);
  y = r * std::sin(longitude);
}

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
  orbit_day.reset();
  if (DATEIART == 2 && sky_date) {
    orbit_day = day_number(*sky_date);
    for (I = 1; I <= 3; ++I) place_at_date(I, R[I], *orbit_day, T, X[I], Y[I]);
  }
}

void BERECHNEKOORDINATEN() {
  if (N < 1) return;
  for (I = 1; I <= N && I <= 3; ++I) {
    if (orbit_day) {
      place_at_date(I, R[I], *orbit_day, T, X[I], Y[I]);
      continue;
    }
    const REAL angle = OM[I] * T;
    X[I] = R[I] * std::cos(angle);
    Y[I] = R[I] * std::sin(angle);
  }
}

OrbitSetup orbit_setup() {
  return OrbitSetup{orbit_model, R, OM, orbit_starts, orbit_day};
}

BodyPositions positions_at(const OrbitSetup& setup, REAL t) {
  BodyPositions at;
  for (std::size_t i = 1; i <= 3; ++i) {
    if (setup.day) {
      place_at_date(static_cast<int>(i), setup.r[i], *setup.day, t, at.x[i], at.y[i]);
      continue;
    }
    const REAL angle = setup.om[i] * t;
    at.x[i] = setup.r[i] * std::cos(angle);
    at.y[i] = setup.r[i] * std::sin(angle);
  }
  return at;
}

CalendarDate date_after(std::int32_t day, REAL t) {
  const REAL whole = std::floor(day + t * kDaysPerYear + kDayRounding);
  if (!(whole <= day_number(CalendarDate{9999, 12, 31}))) return CalendarDate{};
  return date_of_day(static_cast<std::int32_t>(whole));
}

std::optional<CalendarDate> orbit_date() {
  if (!orbit_day) return std::nullopt;
  return date_after(*orbit_day, T);
}
