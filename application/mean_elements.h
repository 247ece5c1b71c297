// The real system at a date: where Venus, the Earth and Mars stand on their
// true orbits, from the published mean orbital elements of the planets.
#pragma once

#include "graphics_toolkit/world_coordinates.h"

enum class DatedPlanet { Venus, Earth, Mars };

// The planet's true heliocentric ecliptic longitude in radians, 0 to 2 pi,
// counted from the mean vernal equinox of the date, at `day` days after
// 2000-01-01 0h (a fraction is the time of day). For the Earth, the centre
// of mass of the Earth and the Moon.
REAL true_longitude(DatedPlanet planet, REAL day);
