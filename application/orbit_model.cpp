// The orbit model: three planets on circular orbits about the Sun at the
// origin, their angular speeds from Kepler's third law (one year at radius
// 1), their positions in closed form from the time T in years. The real
// model's planets are the two the class chose besides the Earth, each on
// the circle of its mean distance from the Sun.
//
// The real system at a date puts each planet at its true heliocentric place
// on its ellipse on the date T years after the one chosen, from the planets'
// mean orbital elements: still in closed form from T alone. The windows show
// the orbits as seen from the ecliptic's north pole (x and y); the height
// above the ecliptic (z) counts for the distances only.
#include <cmath>

#include "application/calendar_dates.h"
#include "application/mean_elements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"

std::uint32_t orbit_starts = 0;
std::optional<std::int32_t> orbit_day;
PlanetChoice orbit_planets;

namespace {

constexpr REAL kTwoPi = 6.2831853;
constexpr REAL kDaysPerYear = 365.25;
// The steps of a run add up to whole days only within rounding.
constexpr REAL kDayRounding = 1e-6;
// The body `i` (1 to 3) of the real model with the planets `planets`.
Planet body_of(const PlanetChoice& planets, std::size_t i) {
  return i == 1 ? planets.inner : i == 2 ? Planet::Earth : planets.outer;
}

// The body `i` of the real model on its ellipse at `t` years after the day
// `day`.
EclipticPoint place_at_date(const PlanetChoice& planets, std::size_t i, std::int32_t day, REAL t) {
  return heliocentric_position(body_of(planets, i), day + t * kDaysPerYear);
}

// Half the windows' extent for the real system on circles: the largest
// distance between the outer planet and the Earth, at a conjunction,
// rounded to the nearest quarter of an AU, as Mars's 2.524 AU give 2.5.
REAL circle_extent(REAL outer_radius) {
  return std::round(4 * (outer_radius + 1)) / 4;
}

// Half the windows' extent for the real system at a date: the largest
// distance between the outer planet and the Earth, at a conjunction with
// both at aphelion, rounded up to a quarter of an AU.
REAL dated_extent(Planet outer) {
  const REAL farthest = aphelion_distance(outer) + aphelion_distance(Planet::Earth);
  return std::ceil(4 * farthest) / 4;
}

// The bodies 1 to `last` into X and Y.
void put_bodies(const BodyPositions& at, int last) {
  for (I = 1; I <= last && I <= 3; ++I) {
    X[I] = at.x[static_cast<std::size_t>(I)];
    Y[I] = at.y[static_cast<std::size_t>(I)];
  }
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
    R[1] = circle_radius(real_planets.inner);
    R[2] = 1.0;
    R[3] = circle_radius(real_planets.outer);
    MA = circle_extent(R[3]);
    X[0] = 0;
    Y[0] = 0;
  }
  for (I = 1; I <= 3; ++I) OM[I] = kTwoPi * std::sqrt(1 / R[I] / R[I] / R[I]);
  for (I = 1; I <= 3; ++I) {
    X[I] = R[I];
    Y[I] = 0;
  }
  orbit_model = DATEIART;
  orbit_planets = real_planets;
  ++orbit_starts;
  orbit_day.reset();
  if (DATEIART == 2 && sky_date) {
    orbit_day = day_number(*sky_date);
    MA = dated_extent(orbit_planets.outer);
    put_bodies(positions_at(orbit_setup(), T), 3);
  }
}

void BERECHNEKOORDINATEN() {
  if (N < 1) return;
  if (orbit_day) {
    put_bodies(positions_at(orbit_setup(), T), N);
    return;
  }
  for (I = 1; I <= N && I <= 3; ++I) {
    const REAL angle = OM[I] * T;
    X[I] = R[I] * std::cos(angle);
    Y[I] = R[I] * std::sin(angle);
  }
}

OrbitSetup orbit_setup() {
  return OrbitSetup{orbit_model, R, OM, orbit_starts, orbit_day, orbit_planets};
}

BodyPositions positions_at(const OrbitSetup& setup, REAL t) {
  BodyPositions at;
  for (std::size_t i = 1; i <= 3; ++i) {
    if (setup.day) {
      const EclipticPoint p = place_at_date(setup.planets, i, *setup.day, t);
      at.x[i] = p.x;
      at.y[i] = p.y;
      at.z[i] = p.z;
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

bool orbit_moment_in_range(REAL t) {
  return !orbit_day || is_sky_date(date_after(*orbit_day, t));
}
