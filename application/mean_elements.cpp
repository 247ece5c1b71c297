// True heliocentric positions from mean orbital elements.
//
// Each element is the published mean value at the epoch J2000.0 plus its
// mean rate per Julian century, valid from 1800 to 2050 to a small fraction
// of a degree (and within a few hundredths of a degree still in 2100): the
// table of Keplerian elements for approximate positions of the major
// planets, referred to the ecliptic and equinox of J2000. From them: the
// mean anomaly, Kepler's equation solved by Newton's method for the
// eccentric anomaly, the position on the ellipse in the orbit's plane,
// turned into the ecliptic by the argument of perihelion, the inclination
// and the node, and turned on about the ecliptic's pole by the general
// precession from the equinox of J2000 to that of the date.
//
// Measured against an ephemeris (tests/ephemeris/), the mean elements alone
// place the events of Venus and Mars from 1900 to 2100 and those of Mercury
// from 1950 to 2050 within hours, those of Jupiter and Saturn, which pull
// on each other, within a fifth of a day: no periodic terms are needed for
// what the program shows.
#include "application/mean_elements.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// An element at J2000.0 and its change per Julian century.
struct Element {
  REAL at_epoch;
  REAL per_century;
  REAL at(REAL centuries) const { return at_epoch + per_century * centuries; }
};

// Lengths in AU, angles in degrees; with the planet's equatorial radius.
struct PlanetRow {
  Element semi_major_axis;
  Element eccentricity;
  Element inclination;
  Element mean_longitude;
  Element perihelion_longitude;
  Element node_longitude;
  REAL radius_km;
};

// In the order of Planet.
constexpr std::array<PlanetRow, 6> kPlanets{{
    // Mercury
    {{0.38709927, 0.00000037},
     {0.20563593, 0.00001906},
     {7.00497902, -0.00594749},
     {252.25032350, 149472.67411175},
     {77.45779628, 0.16047689},
     {48.33076593, -0.12534081},
     2440.5},
    // Venus
    {{0.72333566, 0.00000390},
     {0.00677672, -0.00004107},
     {3.39467605, -0.00078890},
     {181.97909950, 58517.81538729},
     {131.60246718, 0.00268329},
     {76.67984255, -0.27769418},
     6051.8},
    // The Earth and the Moon
    {{1.00000261, 0.00000562},
     {0.01671123, -0.00004392},
     {-0.00001531, -0.01294668},
     {100.46457166, 35999.37244981},
     {102.93768193, 0.32327364},
     {0.0, 0.0},
     6378.1},
    // Mars
    {{1.52371034, 0.00001847},
     {0.09339410, 0.00007882},
     {1.84969142, -0.00813131},
     {-4.55343205, 19140.30268499},
     {-23.94362959, 0.44441088},
     {49.55953891, -0.29257343},
     3396.2},
    // Jupiter
    {{5.20288700, -0.00011607},
     {0.04838624, -0.00013253},
     {1.30439695, -0.00183714},
     {34.39644051, 3034.74612775},
     {14.72847983, 0.21252668},
     {100.47390909, 0.20469106},
     71492.0},
    // Saturn
    {{9.53667594, -0.00125060},
     {0.05386179, -0.00050991},
     {2.48599187, 0.00193609},
     {49.95424423, 1222.49362201},
     {92.59887831, -0.41897216},
     {113.66242448, -0.28867794},
     60268.0},
}};

constexpr REAL kPi = 3.14159265358979323846;
constexpr REAL kRadiansPerDegree = kPi / 180;
// J2000.0 is 2000-01-01 12h.
constexpr REAL kEpochDay = 0.5;
constexpr REAL kDaysPerCentury = 36525;
// The general precession in longitude, degrees per Julian century.
constexpr REAL kPrecessionPerCentury = 1.396971;
// The years the program shows, 1900 to 2100, in centuries from J2000.
constexpr REAL kFirstCentury = -1.0;
constexpr REAL kLastCentury = 1.01;

const PlanetRow& row_of(Planet planet) {
  return kPlanets[static_cast<std::size_t>(planet)];
}

REAL radians(REAL degrees) {
  return std::remainder(degrees, 360.0) * kRadiansPerDegree;
}

REAL centuries_of(REAL day) {
  return (day - kEpochDay) / kDaysPerCentury;
}

// E - e sin E = M; from E = M, Newton's method converges within a few
// steps for the small eccentricities of these orbits.
REAL eccentric_anomaly(REAL mean_anomaly, REAL e) {
  REAL anomaly = mean_anomaly;
  for (int i = 0; i < 8; ++i) {
    const REAL step =
        (anomaly - e * std::sin(anomaly) - mean_anomaly) / (1 - e * std::cos(anomaly));
    anomaly -= step;
    if (std::fabs(step) < 1e-12) break;
  }
  return anomaly;
}

}  // namespace

EclipticPoint heliocentric_position(Planet planet, REAL day) {
  const PlanetRow& el = row_of(planet);
  const REAL centuries = centuries_of(day);
  const REAL a = el.semi_major_axis.at(centuries);
  const REAL e = el.eccentricity.at(centuries);
  const REAL inclination = radians(el.inclination.at(centuries));
  const REAL node = radians(el.node_longitude.at(centuries));
  const REAL perihelion = el.perihelion_longitude.at(centuries);
  const REAL argument = radians(perihelion - el.node_longitude.at(centuries));
  const REAL mean_anomaly = radians(el.mean_longitude.at(centuries) - perihelion);

  // On the ellipse in the orbit's plane, the perihelion on its x axis.
  const REAL anomaly = eccentric_anomaly(mean_anomaly, e);
  const REAL x = a * (std::cos(anomaly) - e);
  const REAL y = a * std::sqrt(1 - e * e) * std::sin(anomaly);

  // Turned by the argument of perihelion, tilted by the inclination about
  // the line of nodes, turned by the node's longitude: the ecliptic of
  // J2000; then turned on by the precession to the equinox of the date.
  const REAL cw = std::cos(argument);
  const REAL sw = std::sin(argument);
  const REAL cn = std::cos(node);
  const REAL sn = std::sin(node);
  const REAL ci = std::cos(inclination);
  const REAL si = std::sin(inclination);
  const REAL in_node_x = cw * x - sw * y;
  const REAL across_node = sw * x + cw * y;
  const REAL j2000_x = cn * in_node_x - sn * across_node * ci;
  const REAL j2000_y = sn * in_node_x + cn * across_node * ci;
  const REAL p = precession_since_j2000(day);
  const REAL cp = std::cos(p);
  const REAL sp = std::sin(p);
  return EclipticPoint{cp * j2000_x - sp * j2000_y, sp * j2000_x + cp * j2000_y, across_node * si};
}

REAL precession_since_j2000(REAL day) {
  return kPrecessionPerCentury * centuries_of(day) * kRadiansPerDegree;
}

REAL aphelion_distance(Planet planet) {
  const PlanetRow& el = row_of(planet);
  const auto at = [&el](REAL centuries) {
    return el.semi_major_axis.at(centuries) * (1 + el.eccentricity.at(centuries));
  };
  return std::max(at(kFirstCentury), at(kLastCentury));
}

REAL equatorial_radius_km(Planet planet) {
  return row_of(planet).radius_km;
}
