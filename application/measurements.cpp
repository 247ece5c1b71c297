// The measurements of the lesson and their box below the geocentric window:
// for each optional planet its elongation with its side and sky, its
// distance from the Earth, for an inner planet its phase (the lit fraction,
// a small drawn disc) and its apparent size, for the real system at a date
// the constellation of the zodiac it stands in, its retrograde motion and
// its last event, all from the orbits in closed form.
//
// The box follows the events step by step during a run (the interval since
// the step before); a moment without that history (the box switched on,
// another simulation) looks back from it until the last event.
#include "application/measurements.h"

#include <algorithm>
#include <cmath>

#include "application/calendar_dates.h"
#include "application/mean_elements.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

bool measurements_shown = false;

namespace {

constexpr REAL kPi = 3.14159265358979323846;
constexpr REAL kDegrees = 180 / kPi;
constexpr REAL kDaysPerYear = 365.25;
constexpr REAL kKilometresPerAu = 149597870.7;
// The speed of light, AU per year.
constexpr REAL kLightAuPerYear = 173.1446326846693 * 365.25;
constexpr REAL kArcsecondsPerDegree = 3600;
// Within this many degrees of the Sun a planet is lost in its light; within
// this many of the point opposite it, it is up all night.
constexpr REAL kNearSunDeg = 5;
constexpr REAL kAllNightDeg = 175;
// A step this much beyond the last moment looked at is measured afresh, as
// quickly as looking at every interval in between.
constexpr REAL kLongestFollowYears = 1;

// Where the ecliptic enters each constellation of the zodiac, in degrees of
// ecliptic longitude referred to the equinox of J2000, from the official
// boundaries of the constellations; in the order of Constellation.
constexpr std::array<REAL, kConstellations> kZodiacStarts = {
    28.6869,   // Aries
    53.4172,   // Taurus
    90.1401,   // Gemini
    117.9880,  // Cancer
    138.0384,  // Leo
    173.8508,  // Virgo
    217.8101,  // Libra
    241.0473,  // Scorpius
    247.6378,  // Ophiuchus
    266.2377,  // Sagittarius
    299.6561,  // Capricornus
    327.4876,  // Aquarius
    351.6501,  // Pisces
};

// The optional planet `planet` (0 or 1) of the real model's orbits.
Planet real_planet(const OrbitSetup& setup, int planet) {
  return planet == 0 ? setup.planets.inner : setup.planets.outer;
}

REAL normalised_deg(REAL deg) {
  while (deg > 180) deg -= 360;
  while (deg <= -180) deg += 360;
  return deg;
}

REAL full_turn_deg(REAL deg) {
  const REAL wrapped = std::fmod(deg, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

struct Vector {
  REAL x, y, z;
  REAL dot(const Vector& o) const { return x * o.x + y * o.y + z * o.z; }
  REAL length() const { return std::sqrt(dot(*this)); }
};

Vector between(const BodyPositions& at, int from, int to) {
  const std::size_t f = static_cast<std::size_t>(from);
  const std::size_t t = static_cast<std::size_t>(to);
  return Vector{at.x[t] - at.x[f], at.y[t] - at.y[f], at.z[t] - at.z[f]};
}

// The angle between two directions in degrees, 0 to 180, exact near both
// ends.
REAL angle_deg(const Vector& a, const Vector& b) {
  const Vector cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(cross.length(), a.dot(b)) * kDegrees;
}

}  // namespace

BodyRoles roles_of(std::int16_t model) {
  if (model == 2) return BodyRoles{2, {1, 3}};
  return BodyRoles{1, {2, 3}};
}

bool is_inner(const OrbitSetup& setup, int planet) {
  const BodyRoles roles = roles_of(setup.model);
  return setup.r[static_cast<std::size_t>(roles.planets[static_cast<std::size_t>(planet)])] <
         setup.r[static_cast<std::size_t>(roles.earth)];
}

std::string_view name_of_planet(const OrbitSetup& setup, int planet) {
  if (setup.model == 2) return planet_name(real_planet(setup, planet));
  const std::string_view name = planet == 0 ? texts().legend_planet_a : texts().legend_planet_b;
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

Constellation constellation_at(REAL longitude_deg) {
  const REAL at = full_turn_deg(longitude_deg);
  // Pisces reaches over the equinox.
  int found = static_cast<int>(Constellation::Pisces);
  for (int c = 0; c < kConstellations; ++c)
    if (at >= kZodiacStarts[static_cast<std::size_t>(c)]) found = c;
  return static_cast<Constellation>(found);
}

BodyPositions seen_at(const OrbitSetup& setup, REAL t) {
  BodyPositions at = positions_at(setup, t);
  if (!setup.day) return at;
  const BodyRoles roles = roles_of(setup.model);
  const BodyPositions now = at;
  for (const int p : roles.planets) {
    // The light takes the planet's distance to come; taking that distance
    // now rather than then changes its time by a fraction of a second.
    const REAL light_years = between(now, roles.earth, p).length() / kLightAuPerYear;
    const BodyPositions then = positions_at(setup, t - light_years);
    const std::size_t i = static_cast<std::size_t>(p);
    at.x[i] = then.x[i];
    at.y[i] = then.y[i];
    at.z[i] = then.z[i];
  }
  return at;
}

REAL elongation_of(const BodyPositions& at, int e, int p) {
  // From the Earth: the Sun at -earth, the planet at planet - earth; the
  // angle between them, on the side the windows' plane gives
  // (counter-clockwise from the Sun positive).
  const Vector to_sun = between(at, e, 0);
  const Vector to_planet = between(at, e, p);
  const REAL side = to_sun.x * to_planet.y - to_sun.y * to_planet.x;
  const REAL angle = angle_deg(to_sun, to_planet);
  return normalised_deg(side < 0 ? -angle : angle);
}

std::array<PlanetMeasures, kMeasuredPlanets> measure(const OrbitSetup& setup, REAL t) {
  const BodyRoles roles = roles_of(setup.model);
  const int e = roles.earth;
  const BodyPositions before = seen_at(setup, t - kRateYears);
  const BodyPositions now = seen_at(setup, t);
  const BodyPositions after = seen_at(setup, t + kRateYears);
  const auto longitude = [e](const BodyPositions& at, int p) {
    return std::atan2(at.y[static_cast<std::size_t>(p)] - at.y[static_cast<std::size_t>(e)],
                      at.x[static_cast<std::size_t>(p)] - at.x[static_cast<std::size_t>(e)]) *
           kDegrees;
  };
  std::array<PlanetMeasures, kMeasuredPlanets> measures;
  for (std::size_t k = 0; k < measures.size(); ++k) {
    const int p = roles.planets[k];
    PlanetMeasures& m = measures[k];
    m.elongation_deg = elongation_of(now, e, p);
    m.longitude_deg = full_turn_deg(longitude(now, p));
    m.sky = sky_of(m.elongation_deg, normalised_deg(longitude(now, p) - longitude(now, 0)));
    m.retrograde = normalised_deg(longitude(after, p) - longitude(before, p)) < 0;
    const Vector from_earth = between(now, e, p);
    m.distance_au = from_earth.length();
    // Half the disc is lit, and of the other half as much as the angle at
    // the planet between the Sun and the Earth leaves.
    const Vector to_sun = between(now, p, 0);
    const Vector to_earth = between(now, p, e);
    m.illuminated = (1 + std::cos(angle_deg(to_sun, to_earth) / kDegrees)) / 2;
    if (setup.model == 2) {
      const REAL radius = equatorial_radius_km(real_planet(setup, static_cast<int>(k)));
      m.diameter_arcsec = 2 * std::atan(radius / (m.distance_au * kKilometresPerAu)) * kDegrees *
                          kArcsecondsPerDegree;
    }
    if (setup.day) {
      const REAL day = *setup.day + t * kDaysPerYear;
      m.constellation = constellation_at(m.longitude_deg - precession_since_j2000(day) * kDegrees);
    }
  }
  return measures;
}

Sky sky_of(REAL elongation, REAL from_sun) {
  if (std::fabs(elongation) <= kNearSunDeg) return Sky::NearSun;
  if (std::fabs(from_sun) >= kAllNightDeg) return Sky::AllNight;
  return elongation > 0 ? Sky::Evening : Sky::Morning;
}

namespace {

std::string whole_degrees_with_side(REAL elongation, int width) {
  const long degrees = std::lround(std::fabs(elongation));
  std::string text = std::to_string(degrees);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  text += "°";
  if (degrees != 0 && degrees != 180) {
    const MeasurementTexts& m = texts().measurements;
    text.append(" ").append(elongation > 0 ? m.east : m.west);
  }
  return text;
}

// The box, its rows and fields. Eleven rows of nine pixels: six for an
// inner planet (its phase has one), five for an outer one.
constexpr int kBoxLeft = 446;
constexpr int kBoxTop = 375;
constexpr int kBoxRight = 638;
constexpr int kBoxBottom = 479;
constexpr int kTextLeft = kBoxLeft + 4;
constexpr int kFirstRowTop = kBoxTop + 3;
constexpr int kColumns = 23;
constexpr int kRowHeight = 9;
constexpr int kInnerRows = 6;
constexpr int kOuterRows = 5;

enum Field {
  Motion,
  Elongation,
  Distance,
  Place,
  Phase,
  Disc,
  Diameter,
  What,
  When,
  kFields,
};

struct FieldPlace {
  int row;  // of the planet's rows; the rows below the phase's move down
  int column;
  int width;
  bool right_aligned;
};
constexpr std::array<FieldPlace, kFields> kPlaces = {{
    {0, 13, 10, true},        // "rückläufig" beside the name
    {1, 0, kColumns, false},  // " 46° O Abendhimmel"
    {2, 0, 8, false},         // "0.37 AE"
    {2, 8, 15, true},         // "Schlangenträger"
    {3, 0, 16, false},        // "beleuchtet  50%"
    {3, 17, 2, false},        // the phase's disc
    {3, 19, 4, true},         // "24\""
    {4, 0, kColumns, false},  // "größte Elongation 46° O"
    {5, 0, kColumns, true},   // "am 19.02.2027"
}};
// The planets' names, eight characters from the left of their first row.
constexpr int kNameWidth = 8;
// The phase's disc: its radius in pixels, its lit and its dark part.
constexpr int kDiscRadius = 4;
constexpr Colors kLitColour = White;
constexpr Colors kDarkColour = DarkGray;

bool has_phase(Field field) {
  return field == Phase || field == Disc || field == Diameter;
}

// What a shown planet's fields say, as the values their texts are made of.
struct Look {
  bool retrograde = false;
  long degrees = 0;
  bool east = false;
  Sky sky = Sky::NearSun;
  long centi_au = 0;
  std::optional<Constellation> constellation;
  long percent = 0;
  // The disc's look: its lit fraction in hundredths, and on which side.
  long disc = 0;
  long arcsec = 0;
  std::optional<SkyEvent> event;
};
// None: the planet's fields are blank.
using Looks = std::array<std::optional<Look>, kMeasuredPlanets>;
Looks shown;

// The events as far as the box has followed them.
struct EventTrack {
  bool valid = false;
  std::uint32_t serial = 0;
  REAL t = 0;
  std::array<std::optional<SkyEvent>, kMeasuredPlanets> last;
};
EventTrack track;

}  // namespace

void reset_measurements() {
  measurements_shown = false;
  track = {};
  shown = {};
}

namespace {

// The last events up to `t`, following the track.
const std::array<std::optional<SkyEvent>, kMeasuredPlanets>& track_to(const OrbitSetup& setup,
                                                                      REAL t) {
  const bool same = track.valid && track.serial == setup.serial;
  if (same && t >= track.t && t - track.t <= kLongestFollowYears) {
    for (const SkyEvent& event : events_between(setup, track.t, t))
      track.last[static_cast<std::size_t>(event.planet)] = event;
  } else {
    track.last = last_events(setup, t);
  }
  track.valid = true;
  track.serial = setup.serial;
  track.t = t;
  return track.last;
}

bool same_event(const std::optional<SkyEvent>& a, const std::optional<SkyEvent>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->kind == b->kind && a->t == b->t && a->elongation_deg == b->elongation_deg;
}

bool same_field(const std::optional<Look>& a, const std::optional<Look>& b, Field field) {
  if (!a || !b) return a.has_value() == b.has_value();
  switch (field) {
    case Motion:
      return a->retrograde == b->retrograde;
    case Elongation:
      return a->degrees == b->degrees && a->east == b->east && a->sky == b->sky;
    case Distance:
      return a->centi_au == b->centi_au;
    case Place:
      return a->constellation == b->constellation;
    case Phase:
      return a->percent == b->percent;
    case Disc:
      return a->disc == b->disc;
    case Diameter:
      return a->arcsec == b->arcsec;
    default:
      return same_event(a->event, b->event);
  }
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The field's text in code page 437; empty for a blank one.
std::string field_text(const std::optional<Look>& look, Field field, REAL elongation,
                       REAL distance) {
  if (!look) return "";
  const MeasurementTexts& m = texts().measurements;
  switch (field) {
    case Motion:
      return look->retrograde ? cp437(m.retrograde) : "";
    case Elongation:
      return padded(cp437(elongation_text(elongation)), 7) + cp437(sky_text(look->sky));
    case Distance:
      return cp437(distance_text(distance));
    case Place:
      if (!look->constellation) return "";
      return cp437(m.constellations[static_cast<std::size_t>(*look->constellation)]);
    case Phase: {
      std::string percent = std::to_string(look->percent) + "%";
      if (percent.size() < 4) percent.insert(0, 4 - percent.size(), ' ');
      return cp437(m.illuminated) + " " + percent;
    }
    case Diameter:
      return std::to_string(look->arcsec) + "\"";
    default:
      break;
  }
  if (!look->event) return "";
  const EventLines lines = event_lines(*look->event, orbit_day);
  return cp437(field == What ? lines.what : lines.when);
}

bool planet_switched_on(int planet) {
  return planet == 0 ? VENUS_ : MARS_;
}

// The top of the row `row` of a planet's rows.
int row_top(bool inner_first, int planet, int row) {
  const int first = planet == 0 ? 0 : (inner_first ? kInnerRows : kOuterRows);
  return kFirstRowTop + (first + row) * kRowHeight;
}

struct BoxPlace {
  bool inner_first;  // planet 0 is an inner planet and has the phase's row
  bool inner;        // this planet is
};

int field_top(const BoxPlace& place, int planet, Field field) {
  int row = kPlaces[field].row;
  if (!place.inner && field >= What) --row;
  return row_top(place.inner_first, planet, row);
}

void write_field(const BoxPlace& place, int planet, Field field, const std::string& text) {
  const FieldPlace& at = kPlaces[field];
  const int y = field_top(place, planet, field);
  const int x = kTextLeft + 8 * at.column;
  BLOCK(x, y, x + 8 * at.width - 1, y + kRowHeight - 1, 0);
  const int length = std::min(static_cast<int>(text.size()), at.width);
  if (length == 0) return;
  const int left = at.right_aligned ? x + 8 * (at.width - length) : x;
  OutTextXY(left, y + 1, text.substr(0, static_cast<std::size_t>(length)));
}

// The disc as the planet is seen: the lit part on the side of the Sun, to
// the right in the evening sky (the Sun has set below it to the west), to
// the left in the morning sky.
void draw_disc(const BoxPlace& place, int planet, const std::optional<Look>& look) {
  const int top = field_top(place, planet, Disc);
  const int left = kTextLeft + 8 * kPlaces[Disc].column;
  BLOCK(left, top, left + 8 * kPlaces[Disc].width - 1, top + kRowHeight - 1, 0);
  if (!look) return;
  const int cx = left + 8 * kPlaces[Disc].width / 2 - 1;
  const int cy = top + kDiscRadius;
  // A point is lit where it lies beyond the terminator, an ellipse across
  // the disc whose half-width is the radius times (1 - 2 lit fraction): the
  // fraction the box writes, so that the disc of a moment is always the
  // same, however the box came to it.
  const REAL terminator = 1 - 2 * look->percent / 100.0;
  const int sunward = look->east ? 1 : -1;
  // Pixels whose centres lie within half a pixel beyond the radius.
  const REAL r = kDiscRadius + 0.5;
  for (int dy = -kDiscRadius; dy <= kDiscRadius; ++dy)
    for (int dx = -kDiscRadius; dx <= kDiscRadius; ++dx) {
      if (dx * dx + dy * dy > r * r) continue;
      const REAL half_width = std::sqrt(r * r - dy * dy);
      const bool lit = sunward * dx > terminator * half_width;
      PutPixel(cx + dx, cy + dy, lit ? kLitColour : kDarkColour);
    }
}

// The name of an optional planet of the orbits and its trace colour.
struct PlanetLabel {
  std::string_view name;
  std::uint8_t colour;
};
PlanetLabel label_of(const OrbitSetup& setup, int planet) {
  if (setup.model == 2) {
    const Planet p = real_planet(setup, planet);
    return PlanetLabel{legend_name(p), planet_colour(p)};
  }
  return planet == 0 ? PlanetLabel{texts().legend_planet_a, LightRed}
                     : PlanetLabel{texts().legend_planet_b, LightMagenta};
}

BoxPlace box_place(const OrbitSetup& setup, int planet) {
  return BoxPlace{is_inner(setup, 0), is_inner(setup, planet)};
}

}  // namespace

std::string elongation_text(REAL elongation) {
  return whole_degrees_with_side(elongation, 3);
}

std::string sky_text(Sky sky) {
  const MeasurementTexts& m = texts().measurements;
  switch (sky) {
    case Sky::Morning:
      return std::string(m.morning_sky);
    case Sky::Evening:
      return std::string(m.evening_sky);
    case Sky::AllNight:
      return std::string(m.all_night);
    case Sky::NearSun:
      break;
  }
  return std::string(m.near_sun);
}

std::string distance_text(REAL distance_au) {
  return format_fixed(distance_au, 0, 2) + " " + std::string(texts().measurements.au);
}

std::string_view event_name(const EventNames& names, const SkyEvent& event) {
  const bool east = event.elongation_deg > 0;
  switch (event.kind) {
    case EventKind::Conjunction:
      return names.conjunction;
    case EventKind::InferiorConjunction:
      return names.inferior_conjunction;
    case EventKind::SuperiorConjunction:
      return names.superior_conjunction;
    case EventKind::Opposition:
      return names.opposition;
    case EventKind::GreatestElongation:
      return east ? names.greatest_elongation_east : names.greatest_elongation_west;
    case EventKind::Quadrature:
      return east ? names.quadrature_east : names.quadrature_west;
    case EventKind::RetrogradeStation:
      return names.retrograde_station;
    case EventKind::DirectStation:
      break;
  }
  return names.direct_station;
}

EventLines event_lines(const SkyEvent& event, std::optional<std::int32_t> day) {
  const MeasurementTexts& m = texts().measurements;
  EventLines lines;
  lines.what = event_name(m.events, event);
  if (event.kind == EventKind::GreatestElongation) {
    lines.what += ' ';
    lines.what += whole_degrees_with_side(event.elongation_deg, 0);
  }
  if (day) {
    lines.when = std::string(m.on_date) + " " + local_date(date_after(*day, event.t));
    return lines;
  }
  // As the clock writes the time, seven characters at most.
  std::string years = format_fixed(event.t, 0, 2);
  if (years.size() > 7) years.assign(7, '?');
  lines.when = "t = " + years + " " + std::string(m.years);
  return lines;
}

void measurements_frame(bool on) {
  if (!on) {
    FARBBLOCK(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, Blue);
    return;
  }
  const std::uint8_t colour = AKCOLOR;
  BLOCK(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 0);
  RECHTECK(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, LightCyan);
  shown = Looks{};
  if (orbit_model == 1 || orbit_model == 2) {
    const OrbitSetup setup = orbit_setup();
    for (int k = 0; k < kMeasuredPlanets; ++k) {
      if (!planet_switched_on(k)) continue;
      const PlanetLabel label = label_of(setup, k);
      SETAKCOLOR(label.colour);
      const std::string name = cp437(label.name).substr(0, kNameWidth);
      OutTextXY(kTextLeft, row_top(box_place(setup, k).inner_first, k, 0) + 1,
                name.substr(0, name.find_last_not_of(' ') + 1));
    }
    SETAKCOLOR(colour);
  }
  show_measurements();
}

void show_measurements() {
  if (orbit_model != 1 && orbit_model != 2) return;
  const OrbitSetup setup = orbit_setup();
  const std::array<PlanetMeasures, kMeasuredPlanets> now = measure(setup, T);
  const std::array<std::optional<SkyEvent>, kMeasuredPlanets>& events = track_to(setup, T);
  for (int k = 0; k < kMeasuredPlanets; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const PlanetMeasures& m = now[i];
    const BoxPlace place = box_place(setup, k);
    std::optional<Look> look;
    if (planet_switched_on(k)) {
      look = Look{m.retrograde,
                  std::lround(std::fabs(m.elongation_deg)),
                  m.elongation_deg > 0,
                  m.sky,
                  std::lround(m.distance_au * 100),
                  m.constellation,
                  std::lround(m.illuminated * 100),
                  std::lround(m.illuminated * 100) * (m.elongation_deg > 0 ? 1 : -1),
                  m.diameter_arcsec ? std::lround(*m.diameter_arcsec) : 0,
                  events[i]};
    }
    for (int f = 0; f < kFields; ++f) {
      const Field field = static_cast<Field>(f);
      if (has_phase(field) && !place.inner) continue;
      if (field == Diameter && !m.diameter_arcsec) continue;
      if (same_field(shown[i], look, field)) continue;
      if (field == Disc)
        draw_disc(place, k, look);
      else
        write_field(place, k, field, field_text(look, field, m.elongation_deg, m.distance_au));
    }
    shown[i] = look;
  }
}
