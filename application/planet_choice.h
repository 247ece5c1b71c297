// The planets of the real system: Mercury or Venus inside the Earth's orbit,
// Mars, Jupiter or Saturn outside it, two of them at a time as the class
// chooses (Venus and Mars unless it does), each with its symbols, its trace
// colour, its names and its circle. The choice comes from the file menu's
// line 4, a pull-down of the six pairs in the manner of the quit menu, or
// from the start (--planets, the page's ?planets=).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "application/orbisduo.h"

// The pair of planets at every restart, as --planets names them.
inline constexpr PlanetChoice kDefaultPlanets{};

// The planet's row of symbols in PLANETP.
int planet_symbol_row(Planet planet);
// Its trace colour, that of its signs and discs.
std::uint8_t planet_colour(Planet planet);
// Its name in the language in use: as the legend writes it (eight
// characters), as the settings menu's lines 6 and 7 (three characters
// shorter than the menu's title), and alone.
std::string_view legend_name(Planet planet);
std::string_view menu_name(Planet planet);
std::string_view planet_name(Planet planet);
// The radius of its circle in the real system without a date, in AU.
REAL circle_radius(Planet planet);

// The choice as --planets and the page's ?planets= give it: the English
// names of one inner and one outer planet (in any case), in any order,
// joined by a comma ("mercury,jupiter"); none for anything else.
std::optional<PlanetChoice> parse_planets(std::string_view text);

// The file menu's line 4: the six pairs, the pair in use highlighted and
// marked; a pair chosen sets the real system up with it (at the date in
// use, if the real system at a date is in use), as the menu's model lines
// do; Escape changes nothing.
void choose_planets();
