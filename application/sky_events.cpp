// The events of the optional planets' courses, found in the orbits' closed
// form: the one source that the box, the table and every other reader take
// them from.
//
// An event is where a measure changes sign between two moments: the
// difference of the geocentric longitudes of planet and Sun at a
// conjunction, the same counted from the point opposite the Sun at an
// opposition and from the points 90 degrees east and west of the Sun at the
// quadratures; the rate of the elongation's size at a greatest elongation;
// the rate of the geocentric longitude at a stationary point. The moment
// itself is found by halving the interval. Moments are looked at two days
// apart, far less than lies between two events of one kind of a planet.
#include <algorithm>
#include <cmath>

#include "application/measurements.h"

namespace {

constexpr REAL kPi = 3.14159265358979323846;
constexpr REAL kDegrees = 180 / kPi;
// The longest interval looked at as one: two days.
constexpr REAL kScanYears = 2 / 365.25;
constexpr int kHalvings = 60;
// An event found this close before the start, where the measures reach zero
// within their rounding, is the start's own: the orbits begin in one line.
constexpr REAL kAtStartYears = 1e-9;

REAL normalised_deg(REAL deg) {
  while (deg > 180) deg -= 360;
  while (deg <= -180) deg += 360;
  return deg;
}

// A planet's event measures at one moment.
struct Sample {
  REAL t = 0;
  // The planet's geocentric longitude less the Sun's, in (-180, 180].
  REAL from_sun = 0;
  REAL elongation = 0;
  // The change of the elongation's size over 2 kRateYears.
  REAL widening = 0;
  // The change of the geocentric longitude over 2 kRateYears.
  REAL rate = 0;
  REAL from_opposite() const { return normalised_deg(from_sun + 180); }
  REAL from_east_quadrature() const { return normalised_deg(from_sun - 90); }
  REAL from_west_quadrature() const { return normalised_deg(from_sun + 90); }
};
using Samples = std::array<Sample, kMeasuredPlanets>;

REAL longitude_from(const BodyPositions& at, int e, int p) {
  return std::atan2(at.y[p] - at.y[e], at.x[p] - at.x[e]) * kDegrees;
}

Samples samples_at(const OrbitSetup& setup, REAL t) {
  const BodyRoles roles = roles_of(setup.model);
  const BodyPositions before = seen_at(setup, t - kRateYears);
  const BodyPositions now = seen_at(setup, t);
  const BodyPositions after = seen_at(setup, t + kRateYears);
  const int e = roles.earth;
  Samples samples{};
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const int p = roles.planets[k];
    Sample& s = samples[k];
    s.t = t;
    s.from_sun = normalised_deg(longitude_from(now, e, p) - longitude_from(now, e, 0));
    s.elongation = elongation_of(now, e, p);
    s.widening = std::fabs(elongation_of(after, e, p)) - std::fabs(elongation_of(before, e, p));
    s.rate = normalised_deg(longitude_from(after, e, p) - longitude_from(before, e, p));
  }
  return samples;
}

// From one side of zero at `a` to zero or the other side at `b`, not
// through the turn from 180 to -180 degrees.
bool crosses(REAL a, REAL b) {
  return ((a < 0 && b >= 0) || (a > 0 && b <= 0)) && std::fabs(a - b) < 180;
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

// The events of `planet` in (a.t, b.t], a and b at most kScanYears apart,
// into `out`.
void events_in(const OrbitSetup& setup, int planet, const Sample& a, const Sample& b,
               std::vector<SkyEvent>& out) {
  const std::size_t k = static_cast<std::size_t>(planet);
  const auto sample = [&setup, k](REAL t) { return samples_at(setup, t)[k]; };
  const auto add = [&](EventKind kind, REAL at_a, REAL at_b, auto measure_of) {
    if (!crosses(at_a, at_b)) return;
    const REAL t = zero_between(a.t, b.t, at_a, [&](REAL at) { return measure_of(sample(at)); });
    out.push_back(SkyEvent{kind, t, sample(t).elongation, planet});
  };
  const bool inner = is_inner(setup, planet);
  if (crosses(a.from_sun, b.from_sun)) {
    const REAL t = zero_between(a.t, b.t, a.from_sun, [&](REAL at) { return sample(at).from_sun; });
    EventKind kind = EventKind::Conjunction;
    if (inner) {
      const BodyRoles roles = roles_of(setup.model);
      const BodyPositions at = seen_at(setup, t);
      const int e = roles.earth;
      const int p = roles.planets[k];
      const REAL to_planet = std::hypot(at.x[p] - at.x[e], at.y[p] - at.y[e]);
      const REAL to_sun = std::hypot(at.x[e], at.y[e]);
      kind = to_planet < to_sun ? EventKind::InferiorConjunction : EventKind::SuperiorConjunction;
    }
    out.push_back(SkyEvent{kind, t, sample(t).elongation, planet});
  }
  if (!inner) {
    add(EventKind::Opposition, a.from_opposite(), b.from_opposite(),
        [](const Sample& s) { return s.from_opposite(); });
    add(EventKind::Quadrature, a.from_east_quadrature(), b.from_east_quadrature(),
        [](const Sample& s) { return s.from_east_quadrature(); });
    add(EventKind::Quadrature, a.from_west_quadrature(), b.from_west_quadrature(),
        [](const Sample& s) { return s.from_west_quadrature(); });
  }
  if (inner && a.widening > 0 && b.widening <= 0)
    add(EventKind::GreatestElongation, a.widening, b.widening,
        [](const Sample& s) { return s.widening; });
  if (a.rate > 0 && b.rate <= 0)
    add(EventKind::RetrogradeStation, a.rate, b.rate, [](const Sample& s) { return s.rate; });
  if (a.rate < 0 && b.rate >= 0)
    add(EventKind::DirectStation, a.rate, b.rate, [](const Sample& s) { return s.rate; });
}

// The events of both planets in (a.t, b.t], a and b at most kScanYears
// apart.
void events_in(const OrbitSetup& setup, const Samples& a, const Samples& b,
               std::vector<SkyEvent>& out) {
  for (int k = 0; k < kMeasuredPlanets; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    events_in(setup, k, a[i], b[i], out);
  }
}

void in_time_order(std::vector<SkyEvent>& events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const SkyEvent& a, const SkyEvent& b) { return a.t < b.t; });
}

// An event of the interval that reaches below the start, for an event at 0
// itself: kept if it is the start's own, at 0.
bool start_own(SkyEvent& event) {
  if (event.t < -kAtStartYears) return false;
  event.t = std::max<REAL>(event.t, 0);
  return true;
}

}  // namespace

std::vector<SkyEvent> events_between(const OrbitSetup& setup, std::optional<REAL> after, REAL to) {
  std::vector<SkyEvent> events;
  const REAL from = after ? *after : -kScanYears;
  Samples a = samples_at(setup, from);
  while (a[0].t < to) {
    // So far from the start that an interval no longer adds up, the rest
    // is one.
    REAL next = std::min(a[0].t + kScanYears, to);
    if (!(next > a[0].t)) next = to;
    const Samples b = samples_at(setup, next);
    events_in(setup, a, b, events);
    a = b;
  }
  if (!after) std::erase_if(events, [](SkyEvent& event) { return !start_own(event); });
  in_time_order(events);
  return events;
}

std::array<std::optional<SkyEvent>, kMeasuredPlanets> last_events(const OrbitSetup& setup, REAL t) {
  std::array<std::optional<SkyEvent>, kMeasuredPlanets> last;
  if (!(t >= 0)) return last;
  Samples b = samples_at(setup, t);
  for (;;) {
    const REAL from = b[0].t > 0 ? std::max<REAL>(0, b[0].t - kScanYears) : -kScanYears;
    if (!(from < b[0].t)) return last;
    const Samples a = samples_at(setup, from);
    std::vector<SkyEvent> found;
    events_in(setup, a, b, found);
    in_time_order(found);
    bool all = true;
    for (int k = 0; k < kMeasuredPlanets; ++k) {
      std::optional<SkyEvent>& kept = last[static_cast<std::size_t>(k)];
      // The latest of the interval, unless a later interval had one.
      for (auto it = found.rbegin(); it != found.rend() && !kept; ++it) {
        SkyEvent event = *it;
        if (event.planet == k && (from >= 0 || start_own(event))) kept = event;
      }
      all = all && kept.has_value();
    }
    if (all || b[0].t <= 0) return last;
    b = a;
  }
}

std::optional<SkyEvent> last_event(const OrbitSetup& setup, int planet, REAL t) {
  return last_events(setup, t)[static_cast<std::size_t>(planet)];
}
