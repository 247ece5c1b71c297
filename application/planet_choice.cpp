// The planets of the real system and the class's choice of two of them.
//
// The circles of the real system without a date have the planets' mean
// distances from the Sun, to three decimals as Venus's 0.723 and Mars's
// 1.524 AU: Mercury 0.387, Jupiter 5.203, Saturn 9.537 AU. The trace
// colours are apart from the Sun's Yellow, the Earth's LightCyan and from
// each other where two can be shown together, and readable both on the
// windows' black and printed on paper (docs/print-palette.md): Mercury in
// LightGray (the grey planet; 9.0:1 on black, 4.95:1 printed), Jupiter in
// Brown (the colour of its belts; 4.0:1, 5.24:1), Saturn in LightMagenta
// (8.0:1, 5.71:1), which no other planet of the real system has.
#include "application/planet_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "application/texts.h"
#include "graphics_toolkit/keyboard_menus.h"
#include "mouse_toolkit/mouse_menus.h"
#include "platform/interface/code_page_437.h"
#include "platform/interface/graphics_device.h"

PlanetChoice real_planets;

namespace {

struct PlanetFacts {
  int symbol_row;
  Colors colour;
  std::string_view Texts::*legend;
  std::string_view Texts::*menu;
  REAL circle_radius;
  // As --planets names it.
  std::string_view english;
};

// In the order of Planet.
constexpr std::array<PlanetFacts, 6> kPlanets{{
    {5, LightGray, &Texts::legend_mercury, &Texts::mercury, 0.387, "mercury"},
    {1, LightGreen, &Texts::legend_venus, &Texts::venus, 0.723, "venus"},
    {2, LightCyan, &Texts::earth, nullptr, 1.0, "earth"},
    {3, LightRed, &Texts::legend_mars, &Texts::mars, 1.524, "mars"},
    {6, Brown, &Texts::legend_jupiter, &Texts::jupiter, 5.203, "jupiter"},
    {7, LightMagenta, &Texts::legend_saturn, &Texts::saturn, 9.537, "saturn"},
}};

const PlanetFacts& facts(Planet planet) {
  return kPlanets[static_cast<std::size_t>(planet)];
}

constexpr std::array<Planet, 2> kInner{Planet::Mercury, Planet::Venus};
constexpr std::array<Planet, 3> kOuter{Planet::Mars, Planet::Jupiter, Planet::Saturn};

bool is_inner_planet(Planet planet) {
  return planet == Planet::Mercury || planet == Planet::Venus;
}

bool is_outer_planet(Planet planet) {
  return planet == Planet::Mars || planet == Planet::Jupiter || planet == Planet::Saturn;
}

// A name in any case: "jupiter", "Jupiter".
std::optional<Planet> planet_named(std::string_view english) {
  const auto same = [](char given, char name) {
    return std::tolower(static_cast<unsigned char>(given)) == name;
  };
  for (std::size_t i = 0; i < kPlanets.size(); ++i) {
    const std::string_view name = kPlanets[i].english;
    if (std::equal(english.begin(), english.end(), name.begin(), name.end(), same))
      return static_cast<Planet>(i);
  }
  return std::nullopt;
}

// The pull-down's lines, a pair each, the inner planets first and each in
// its order from the Sun: line 1 + 3 i + o for kInner[i] and kOuter[o].
constexpr int kPairs = 6;
// A pair's name fills the line but for the mark, as the settings menu's
// options do.
constexpr std::size_t kNameColumns = 21;

int line_of(const PlanetChoice& pair) {
  int line = 1;
  for (Planet inner : kInner)
    for (Planet outer : kOuter) {
      if (PlanetChoice{inner, outer} == pair) return line;
      ++line;
    }
  return 1;
}

PlanetChoice pair_of(int line) {
  const std::size_t k = static_cast<std::size_t>(line - 1);
  return PlanetChoice{kInner[k / kOuter.size()], kOuter[k % kOuter.size()]};
}

}  // namespace

int planet_symbol_row(Planet planet) {
  return facts(planet).symbol_row;
}

std::uint8_t planet_colour(Planet planet) {
  return facts(planet).colour;
}

std::string_view legend_name(Planet planet) {
  return texts().*facts(planet).legend;
}

std::string_view menu_name(Planet planet) {
  const PlanetFacts& f = facts(planet);
  return f.menu != nullptr ? texts().*f.menu : std::string_view{};
}

std::string_view planet_name(Planet planet) {
  const std::string_view name = legend_name(planet);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

REAL circle_radius(Planet planet) {
  return facts(planet).circle_radius;
}

std::optional<PlanetChoice> parse_planets(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<Planet> first = planet_named(text.substr(0, comma));
  const std::optional<Planet> second = planet_named(text.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  if (is_inner_planet(*first) && is_outer_planet(*second)) return PlanetChoice{*first, *second};
  if (is_inner_planet(*second) && is_outer_planet(*first)) return PlanetChoice{*second, *first};
  return std::nullopt;
}

void choose_planets() {
  const Texts& t = texts();
  ARTEINGABESTRING lines{};
  lines[0] = cp437(t.planets_title);
  // The pair in use carries the check mark and two blanks, the others three
  // blanks.
  for (int line = 1; line <= kPairs; ++line) {
    const PlanetChoice pair = pair_of(line);
    std::string name = " ";
    name.append(planet_name(pair.inner)).append(" ").append(t.planets_joint).append(" ");
    name.append(planet_name(pair.outer));
    name = cp437(name);
    name.resize(kNameColumns, ' ');
    lines[static_cast<std::size_t>(line)] =
        name + (pair == real_planets ? cp437("√  ") : std::string("   "));
  }
  const int line = MFELDEINGABE_KOPF(1, kPairs, line_of(real_planets), lines);
  if (line < 1 || line > kPairs) return;
  real_planets = pair_of(line);
  // The real system with the pair chosen, as a model line of the file menu
  // sets it up; at the date in use, if any.
  DATEIART = 2;
  INITPARAMETER();
  INITANWENDUNG();
  KOPFART = 2;
}
