// The real system at a date: where the planets stand on their true orbits,
// from the published mean orbital elements of the planets, one row of a
// table per planet.
#pragma once

#include "graphics_toolkit/world_coordinates.h"

// The planets the real system knows, in their order from the Sun.
enum class Planet { Mercury, Venus, Earth, Mars, Jupiter, Saturn };

// A heliocentric position in AU: x towards the vernal equinox, y 90 degrees
// on along the ecliptic, z towards the ecliptic's north pole.
struct EclipticPoint {
  REAL x = 0;
  REAL y = 0;
  REAL z = 0;
};

// The planet's true heliocentric position on its ellipse at `day` days after
// 2000-01-01 0h (a fraction is the time of day), referred to the mean
// ecliptic and equinox of the date. For the Earth, the centre of mass of the
// Earth and the Moon.
EclipticPoint heliocentric_position(Planet planet, REAL day);

// The general precession in longitude from J2000.0 to `day`, in radians: a
// longitude of the date less this is one referred to the equinox of J2000,
// the frame the constellations' boundaries are given in.
REAL precession_since_j2000(REAL day);

// The largest distance the planet reaches from the Sun (at aphelion) over
// the years the elements serve, in AU.
REAL aphelion_distance(Planet planet);

// The planet's equatorial radius in km, for its apparent size.
REAL equatorial_radius_km(Planet planet);
