// The measurements of the lesson and their box below the geocentric window:
// a planet's elongation and side, the sky it is seen in, its retrograde
// motion and its last event, from the orbits in closed form.
//
// Events are found where a measure changes sign between two moments: the
// elongation at a conjunction, the elongation counted from the point
// opposite the Sun at an opposition, the rate of the elongation's size at
// a greatest elongation; the moment itself by halving the interval. During
// a run each step looks at the interval since the one before; a moment
// without that history (the box switched on, another simulation) looks back
// from it until the last event.
#include "application/measurements.h"

#include <algorithm>
#include <cmath>

#include "application/calendar_dates.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

bool measurements_shown = false;

namespace {

constexpr REAL kPi = 3.14159265358979323846;
constexpr REAL kDegrees = 180 / kPi;
// Within this many degrees of the Sun a planet is lost in its light.
constexpr REAL kNearSunDeg = 5;
// Half the interval over which a rate is taken: some five minutes.
constexpr REAL kRateYears = 1e-5;
// The longest interval looked at as one: two days, far less than lies
// between two events of one kind.
constexpr REAL kScanYears = 2 / 365.25;
// A step this much beyond the last moment looked at is measured afresh, as
// quickly as looking at every interval in between.
constexpr REAL kLongestFollowYears = 1;
constexpr int kHalvings = 60;
// An event found this close before the start, where the measures reach zero
// within their rounding, is the start's own: the orbits begin in one line.
constexpr REAL kAtStartYears = 1e-9;

// Degrees into (-180, 180].
REAL normalised_deg(REAL deg) {
  while (deg > 180) deg -= 360;
  while (deg <= -180) deg += 360;
  return deg;
}

// A planet's measures at one moment, with what finds its events.
struct Sample {
  REAL t = 0;
  REAL elongation = 0;
  // The elongation counted from the point opposite the Sun.
  REAL from_opposite = 0;
  // The change of the elongation's size over 2 kRateYears.
  REAL widening = 0;
  bool retrograde = false;
};

std::array<Sample, kMeasuredPlanets> samples_at(const OrbitSetup& setup, REAL t) {
  const BodyRoles roles = roles_of(setup.model);
  const BodyPositions before = positions_at(setup, t - kRateYears);
  const BodyPositions now = positions_at(setup, t);
  const BodyPositions after = positions_at(setup, t + kRateYears);
  const int e = roles.earth;
  std::array<Sample, kMeasuredPlanets> samples{};
  for (int k = 0; k < kMeasuredPlanets; ++k) {
    const int p = roles.planets[static_cast<std::size_t>(k)];
    const auto longitude = [e, p](const BodyPositions& at) {
      return std::atan2(at.y[p] - at.y[e], at.x[p] - at.x[e]) * kDegrees;
    };
    const auto elongation = [e, p](const BodyPositions& at) {
      return elongation_deg(at.x[e], at.y[e], at.x[p], at.y[p]);
    };
    Sample& s = samples[static_cast<std::size_t>(k)];
    s.t = t;
    s.elongation = elongation(now);
    s.from_opposite = normalised_deg(s.elongation + 180);
    s.widening = std::fabs(elongation(after)) - std::fabs(elongation(before));
    s.retrograde = normalised_deg(longitude(after) - longitude(before)) < 0;
  }
  return samples;
}

// From one side of zero at `a` to zero or the other side at `b`.
bool crosses(REAL a, REAL b) {
  return (a < 0 && b >= 0) || (a > 0 && b <= 0);
}

// The moment in (from, to] where `measure` reaches zero from the side it
// has at `from`.
template <typename Measure>
REAL zero_between(REAL from, REAL to, REAL at_from, Measure measure) {
  const REAL side = at_from > 0 ? 1 : -1;
  REAL low = from;
  REAL high = to;
  for (int i = 0; i < kHalvings; ++i) {
    const REAL middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    if (side * measure(middle) > 0)
      low = middle;
    else
      high = middle;
  }
  return high;
}

bool is_inner(const OrbitSetup& setup, int planet) {
  const BodyRoles roles = roles_of(setup.model);
  return setup.r[static_cast<std::size_t>(roles.planets[static_cast<std::size_t>(planet)])] <
         setup.r[static_cast<std::size_t>(roles.earth)];
}

// The latest event of `planet` in (a.t, b.t]; a and b at most kScanYears
// apart.
std::optional<SkyEvent> event_between(const OrbitSetup& setup, int planet, const Sample& a,
                                      const Sample& b) {
  const std::size_t k = static_cast<std::size_t>(planet);
  const auto sample = [&setup, k](REAL t) { return samples_at(setup, t)[k]; };
  const bool inner = is_inner(setup, planet);
  std::optional<SkyEvent> found;
  const auto keep = [&found, &sample](EventKind kind, REAL t) {
    if (found && found->t >= t) return;
    found = SkyEvent{kind, t, sample(t).elongation};
  };
  // Through zero, not through 180 degrees.
  if (crosses(a.elongation, b.elongation) && std::fabs(a.elongation - b.elongation) < 180) {
    const REAL t =
        zero_between(a.t, b.t, a.elongation, [&sample](REAL at) { return sample(at).elongation; });
    EventKind kind = EventKind::Conjunction;
    if (inner) {
      const BodyRoles roles = roles_of(setup.model);
      const BodyPositions at = positions_at(setup, t);
      const int e = roles.earth;
      const int p = roles.planets[k];
      const REAL to_planet = std::hypot(at.x[p] - at.x[e], at.y[p] - at.y[e]);
      const REAL to_sun = std::hypot(at.x[e], at.y[e]);
      kind = to_planet < to_sun ? EventKind::InferiorConjunction : EventKind::SuperiorConjunction;
    }
    keep(kind, t);
  }
  if (!inner && crosses(a.from_opposite, b.from_opposite) &&
      std::fabs(a.from_opposite - b.from_opposite) < 180)
    keep(EventKind::Opposition, zero_between(a.t, b.t, a.from_opposite, [&sample](REAL at) {
           return sample(at).from_opposite;
         }));
  if (inner && a.widening > 0 && b.widening <= 0)
    keep(EventKind::GreatestElongation,
         zero_between(a.t, b.t, a.widening, [&sample](REAL at) { return sample(at).widening; }));
  return found;
}

using Events = std::array<std::optional<SkyEvent>, kMeasuredPlanets>;

// Events of the interval (a.t, to] of any length into `events`, later
// ones over earlier ones; the samples at `to`.
std::array<Sample, kMeasuredPlanets> follow(const OrbitSetup& setup,
                                            std::array<Sample, kMeasuredPlanets> a, REAL to,
                                            Events& events) {
  while (a[0].t < to) {
    // So far from the start that an interval no longer adds up, the rest
    // is one.
    REAL next = std::min(a[0].t + kScanYears, to);
    if (!(next > a[0].t)) next = to;
    const std::array<Sample, kMeasuredPlanets> b = samples_at(setup, next);
    for (int k = 0; k < kMeasuredPlanets; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (std::optional<SkyEvent> event = event_between(setup, k, a[i], b[i])) events[i] = event;
    }
    a = b;
  }
  return a;
}

// The last event of each planet in [0, t], looking back from t.
Events events_back_from(const OrbitSetup& setup, REAL t) {
  Events events;
  if (!(t >= 0)) return events;
  std::array<Sample, kMeasuredPlanets> b = samples_at(setup, t);
  for (;;) {
    // The last interval reaches below the start, for an event at 0 itself.
    const REAL from = b[0].t > 0 ? std::max<REAL>(0, b[0].t - kScanYears) : -kScanYears;
    if (!(from < b[0].t)) return events;
    const std::array<Sample, kMeasuredPlanets> a = samples_at(setup, from);
    bool all = true;
    for (int k = 0; k < kMeasuredPlanets; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (!events[i]) {
        std::optional<SkyEvent> event = event_between(setup, k, a[i], b[i]);
        if (event && event->t >= -kAtStartYears) {
          event->t = std::max<REAL>(event->t, 0);
          events[i] = event;
        }
      }
      all = all && events[i].has_value();
    }
    if (all || b[0].t <= 0) return events;
    b = a;
  }
}

// The events as far as the box has followed them.
struct EventTrack {
  bool valid = false;
  std::uint32_t serial = 0;
  std::array<Sample, kMeasuredPlanets> last{};
  Events events;
};
EventTrack track;

// The measures at t and the last events up to it, following the track.
std::array<Sample, kMeasuredPlanets> track_to(const OrbitSetup& setup, REAL t) {
  const bool same = track.valid && track.serial == setup.serial;
  if (same && t >= track.last[0].t && t - track.last[0].t <= kLongestFollowYears) {
    track.last = follow(setup, track.last, t, track.events);
  } else {
    track.events = events_back_from(setup, t);
    track.last = samples_at(setup, t);
  }
  track.valid = true;
  track.serial = setup.serial;
  return track.last;
}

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

// The box, its fields and what they show.
constexpr int kBoxLeft = 446;
constexpr int kBoxTop = 375;
constexpr int kBoxRight = 638;
constexpr int kBoxBottom = 479;
constexpr int kTextLeft = kBoxLeft + 4;
constexpr int kColumns = 23;
constexpr int kRowHeight = 10;
constexpr std::array<int, kMeasuredPlanets> kBlockTop = {kBoxTop + 16, kBoxTop + 60};

enum Field { Motion, Elongation, SkyField, What, When, kFields };

struct FieldPlace {
  int row;
  int column;
  int width;
  bool right_aligned;
};
constexpr std::array<FieldPlace, kFields> kPlaces = {{
    {0, 13, 10, true},  // "rückläufig" beside the name
    {1, 0, 6, false},   // " 46° O"
    {1, 7, 16, false},  // "Abendhimmel"
    {2, 0, kColumns, false},
    {3, 0, kColumns, true},
}};
// The planets' names, eight characters from the left of their first row.
constexpr int kNameWidth = 8;

// What a shown planet's fields say, as the values their texts are made of.
struct Look {
  bool retrograde = false;
  long degrees = 0;
  bool east = false;
  Sky sky = Sky::NearSun;
  std::optional<SkyEvent> event;
};
// None: the planet's fields are blank.
using Looks = std::array<std::optional<Look>, kMeasuredPlanets>;
Looks shown;

}  // namespace

void reset_measurements() {
  measurements_shown = false;
  track = {};
  shown = {};
}

namespace {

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
      return a->degrees == b->degrees && a->east == b->east;
    case SkyField:
      return a->sky == b->sky;
    default:
      return same_event(a->event, b->event);
  }
}

// The field's text in code page 437; empty for a blank one.
std::string field_text(const std::optional<Look>& look, Field field, REAL elongation) {
  if (!look) return "";
  switch (field) {
    case Motion:
      return look->retrograde ? cp437(texts().measurements.retrograde) : "";
    case Elongation:
      return cp437(elongation_text(elongation));
    case SkyField:
      return cp437(sky_text(look->sky));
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

void write_field(int planet, Field field, const std::string& text) {
  const FieldPlace& place = kPlaces[field];
  const int y = kBlockTop[static_cast<std::size_t>(planet)] + place.row * kRowHeight;
  const int x = kTextLeft + 8 * place.column;
  BLOCK(x, y, x + 8 * place.width - 1, y + kRowHeight - 1, 0);
  const int length = std::min(static_cast<int>(text.size()), place.width);
  if (length == 0) return;
  const int at = place.right_aligned ? x + 8 * (place.width - length) : x;
  OutTextXY(at, y + 2, text.substr(0, static_cast<std::size_t>(length)));
}

// The name of a model's optional planet and its trace colour.
struct PlanetLabel {
  std::string_view Texts::*name;
  Colors colour;
};
PlanetLabel label_of(std::int16_t model, int planet) {
  if (model == 2)
    return planet == 0 ? PlanetLabel{&Texts::legend_venus, LightGreen}
                       : PlanetLabel{&Texts::legend_mars, LightRed};
  return planet == 0 ? PlanetLabel{&Texts::legend_planet_a, LightRed}
                     : PlanetLabel{&Texts::legend_planet_b, LightMagenta};
}

}  // namespace

BodyRoles roles_of(std::int16_t model) {
  if (model == 2) return BodyRoles{2, {1, 3}};
  return BodyRoles{1, {2, 3}};
}

REAL elongation_deg(REAL earth_x, REAL earth_y, REAL planet_x, REAL planet_y) {
  // From the Earth: the Sun at -earth, the planet at planet - earth; the
  // angle from the first to the second, counter-clockwise positive.
  const REAL sun_x = -earth_x;
  const REAL sun_y = -earth_y;
  const REAL to_x = planet_x - earth_x;
  const REAL to_y = planet_y - earth_y;
  const REAL angle = std::atan2(sun_x * to_y - sun_y * to_x, sun_x * to_x + sun_y * to_y);
  return normalised_deg(angle * kDegrees);
}

std::array<PlanetMeasures, kMeasuredPlanets> measure(const OrbitSetup& setup, REAL t) {
  std::array<PlanetMeasures, kMeasuredPlanets> measures;
  const std::array<Sample, kMeasuredPlanets> samples = samples_at(setup, t);
  for (std::size_t k = 0; k < samples.size(); ++k)
    measures[k] = PlanetMeasures{samples[k].elongation, samples[k].retrograde};
  return measures;
}

Sky sky_of(REAL elongation) {
  if (std::fabs(elongation) <= kNearSunDeg) return Sky::NearSun;
  return elongation > 0 ? Sky::Evening : Sky::Morning;
}

std::optional<SkyEvent> last_event(const OrbitSetup& setup, int planet, REAL t) {
  return events_back_from(setup, t)[static_cast<std::size_t>(planet)];
}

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
    case Sky::NearSun:
      break;
  }
  return std::string(m.near_sun);
}

EventLines event_lines(const SkyEvent& event, std::optional<std::int32_t> day) {
  const MeasurementTexts& m = texts().measurements;
  EventLines lines;
  switch (event.kind) {
    case EventKind::Conjunction:
      lines.what = m.conjunction;
      break;
    case EventKind::InferiorConjunction:
      lines.what = m.inferior_conjunction;
      break;
    case EventKind::SuperiorConjunction:
      lines.what = m.superior_conjunction;
      break;
    case EventKind::Opposition:
      lines.what = m.opposition;
      break;
    case EventKind::GreatestElongation:
      lines.what = std::string(m.greatest_elongation) + " " +
                   whole_degrees_with_side(event.elongation_deg, 0);
      break;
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
  TEXTINVERSE(kTextLeft, kBoxTop + 3, cp437(texts().measurements.caption));
  shown = Looks{};
  if (orbit_model == 1 || orbit_model == 2) {
    for (int k = 0; k < kMeasuredPlanets; ++k) {
      if (!planet_switched_on(k)) continue;
      const PlanetLabel label = label_of(orbit_model, k);
      SETAKCOLOR(label.colour);
      const std::string name = cp437(texts().*label.name).substr(0, kNameWidth);
      OutTextXY(kTextLeft, kBlockTop[static_cast<std::size_t>(k)] + 2,
                name.substr(0, name.find_last_not_of(' ') + 1));
    }
    SETAKCOLOR(colour);
  }
  show_measurements();
}

void show_measurements() {
  if (orbit_model != 1 && orbit_model != 2) return;
  const OrbitSetup setup = orbit_setup();
  const std::array<Sample, kMeasuredPlanets> now = track_to(setup, T);
  for (int k = 0; k < kMeasuredPlanets; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    std::optional<Look> look;
    if (planet_switched_on(k)) {
      const Sample& s = now[i];
      look = Look{s.retrograde, std::lround(std::fabs(s.elongation)), s.elongation > 0,
                  sky_of(s.elongation), track.events[i]};
    }
    for (int f = 0; f < kFields; ++f) {
      const Field field = static_cast<Field>(f);
      if (same_field(shown[i], look, field)) continue;
      write_field(k, field, field_text(look, field, now[i].elongation));
    }
    shown[i] = look;
  }
}
