// The table of every step: a row for each step of every run, streamed to
// the file that --table names as the run goes, and the last run's steps
// kept as their moments alone (a ring of kLastRunRows), from which the
// window's Alt+F12 and the page's button get the same rows made again.
//
// A row: t in days since the orbits' start, the date, the heliocentric
// positions of the Earth and the two optional planets, the geocentric ones
// of the Sun and the planets (AU), the planets' elongations (degrees,
// positive east of the Sun) and whether they are retrograde (1 or 0); then
// the planets' distances from the Earth (AU), their geocentric longitudes
// (degrees, 0 to 360) and lit fractions (0 to 1), and the events of the
// step, since the row before. Every column whether a planet is shown or
// not. Six decimals, in the number form of the language's spreadsheets.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "platform/interface/table_output.h"

namespace {

constexpr REAL kDaysPerYear = 365.25;
constexpr REAL kMillionths = 1e6;
// Two moments this close are one: a run's sums of steps differ in their
// last digits from the same moment reached another way.
constexpr REAL kSameMoment = 1e-9;

// A row's moment, and the moment of the row before, whose step's events it
// follows: none for the first row of a simulation.
struct Step {
  REAL t = 0;
  std::optional<REAL> since;
};

// The last run: its orbits and its latest steps.
struct LastRun {
  OrbitSetup setup;
  std::vector<Step> steps;
  // Where the next step goes once the ring is full.
  std::size_t next = 0;
};
LastRun last_run;

// The last row, streamed or kept: a run on other orbits begins a new
// simulation, which a comment line marks; a run that goes on from that row's
// moment has it already.
struct LastRow {
  bool valid = false;
  std::uint32_t serial = 0;
  REAL t = 0;
};
LastRow last_row;
bool run_begins = false;
// The planets that the streamed table's last header named.
PlanetChoice header_planets;

// `value` with six decimals, halves away from zero, never as "-0".
void put_number(std::string& out, REAL value, char decimal_mark) {
  const REAL scaled = std::round(value * kMillionths);
  if (!(std::fabs(scaled) < 9e18)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    out += text;
    return;
  }
  const long long millionths = static_cast<long long>(scaled);
  const unsigned long long size =
      millionths < 0 ? 0ULL - static_cast<unsigned long long>(millionths) : millionths;
  if (millionths < 0) out += '-';
  char digits[24];
  const auto whole = std::to_chars(digits, digits + sizeof digits, size / 1'000'000);
  out.append(digits, whole.ptr);
  out += decimal_mark;
  const unsigned long long fraction = size % 1'000'000;
  char six[7] = "000000";
  for (int i = 5, rest = static_cast<int>(fraction); i >= 0; --i, rest /= 10)
    six[i] = static_cast<char>('0' + rest % 10);
  out.append(six, 6);
}

std::string comment_line(const OrbitSetup& setup) {
  const MeasurementTexts& m = texts().measurements;
  std::string line = "# ";
  line += m.model_names[setup.model == 2 ? 1 : 0];
  if (setup.day) {
    line += ' ';
    line += m.starting;
    line += ' ';
    line += iso_date(date_of_day(*setup.day));
  }
  return line;
}

void append_line(std::vector<std::uint8_t>& out, const std::string& line) {
  out.insert(out.end(), line.begin(), line.end());
  out.push_back('\n');
}

}  // namespace

std::string table_header(const PlanetChoice& planets) {
  const MeasurementTexts& m = texts().measurements;
  // The columns name Venus and Mars; other planets in their places.
  const auto named = [](std::string_view column, Planet planet, Planet in_place) {
    std::string text(column);
    const std::string_view name = planet_name(planet);
    const std::size_t at = text.find(name);
    if (at != std::string::npos) text.replace(at, name.size(), planet_name(in_place));
    return text;
  };
  std::string line;
  for (std::string_view column : m.columns) {
    if (!line.empty()) line += m.separator;
    line += named(named(column, Planet::Venus, planets.inner), Planet::Mars, planets.outer);
  }
  return line;
}

std::string table_date(const OrbitSetup& setup, REAL t) {
  // Orbits that start in one line start at no particular date. A date is
  // written year first in every language, so that spreadsheets sort it.
  if (!setup.day) return "";
  const CalendarDate date = date_after(*setup.day, t);
  return is_real_date(date) ? iso_date(date) : "";
}

std::string table_event(const OrbitSetup& setup, const SkyEvent& event) {
  return std::string(event_name(texts().measurements.table_events, event)) + " " +
         std::string(name_of_planet(setup, event.planet));
}

std::string table_row(const OrbitSetup& setup, REAL t, std::optional<REAL> since) {
  const MeasurementTexts& m = texts().measurements;
  const BodyRoles roles = roles_of(setup.model);
  const BodyPositions at = positions_at(setup, t);
  const std::size_t e = static_cast<std::size_t>(roles.earth);
  std::string row;
  const auto number = [&row, &m](REAL value) {
    row += m.separator;
    put_number(row, value, m.decimal_mark);
  };
  put_number(row, t * kDaysPerYear, m.decimal_mark);
  row += m.separator;
  row += table_date(setup, t);
  number(at.x[e]);
  number(at.y[e]);
  for (int p : roles.planets) {
    number(at.x[static_cast<std::size_t>(p)]);
    number(at.y[static_cast<std::size_t>(p)]);
  }
  number(-at.x[e]);
  number(-at.y[e]);
  for (int p : roles.planets) {
    number(at.x[static_cast<std::size_t>(p)] - at.x[e]);
    number(at.y[static_cast<std::size_t>(p)] - at.y[e]);
  }
  const std::array<PlanetMeasures, kMeasuredPlanets> measures = measure(setup, t);
  for (const PlanetMeasures& measured : measures) number(measured.elongation_deg);
  for (const PlanetMeasures& measured : measures) {
    row += m.separator;
    row += measured.retrograde ? '1' : '0';
  }
  for (const PlanetMeasures& measured : measures) number(measured.distance_au);
  for (const PlanetMeasures& measured : measures) number(measured.longitude_deg);
  for (const PlanetMeasures& measured : measures) number(measured.illuminated);
  row += m.separator;
  bool first = true;
  for (const SkyEvent& event : events_between(setup, since, t)) {
    if (!first) row += m.joint;
    row += table_event(setup, event);
    first = false;
  }
  return row;
}

void reset_measurement_table() {
  last_run = {};
  last_row = {};
  run_begins = false;
  header_planets = {};
}

void start_table() {
  header_planets = real_planets;
  if (vpc::table_wanted()) vpc::put_table_line(table_header(header_planets));
}

void begin_table_run() {
  last_run.setup = orbit_setup();
  last_run.steps.clear();
  last_run.next = 0;
  run_begins = true;
}

void table_step() {
  const OrbitSetup& setup = last_run.setup;
  const bool same_orbits = last_row.valid && last_row.serial == setup.serial;
  const bool simulation_begins = run_begins && !same_orbits;
  run_begins = false;
  // A continued run draws the moment it stopped at first: that row stands;
  // so do the rows of the moments a frozen run stepped back over, which a
  // run then goes through again. Each moment of a simulation is one row,
  // in the order of time.
  if (same_orbits && T <= last_row.t + kSameMoment) return;
  const Step step{T, simulation_begins ? std::nullopt : std::optional<REAL>(last_row.t)};
  if (last_run.steps.size() < kLastRunRows) {
    if (last_run.steps.capacity() < kLastRunRows) last_run.steps.reserve(kLastRunRows);
    last_run.steps.push_back(step);
  } else {
    last_run.steps[last_run.next] = step;
    last_run.next = (last_run.next + 1) % kLastRunRows;
  }
  if (vpc::table_wanted()) {
    // A simulation with other planets than the header names has a header
    // of its own.
    if (simulation_begins && setup.planets != header_planets) {
      header_planets = setup.planets;
      vpc::put_table_line(table_header(header_planets));
    }
    if (simulation_begins) vpc::put_table_line(comment_line(setup));
    vpc::put_table_line(table_row(setup, step.t, step.since));
  }
  last_row = LastRow{true, setup.serial, T};
}

void end_table_run() {
  vpc::flush_table();
}

void last_run_table(std::vector<std::uint8_t>& out) {
  out.clear();
  const std::vector<Step>& steps = last_run.steps;
  append_line(out, table_header(steps.empty() ? real_planets : last_run.setup.planets));
  if (steps.empty()) return;
  append_line(out, comment_line(last_run.setup));
  const std::size_t first = steps.size() < kLastRunRows ? 0 : last_run.next;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[(first + i) % steps.size()];
    append_line(out, table_row(last_run.setup, step.t, step.since));
  }
}
