// The table of every step: a row for each step of every run, streamed to
// the file that --table names as the run goes, and the last run's steps
// kept as their moments alone (a ring of kLastRunRows), from which the
// window's Alt+F12 and the page's button get the same rows made again.
//
// A row: t in days since the orbits' start, the date, the heliocentric
// positions of the Earth and the two optional planets, the geocentric ones
// of the Sun and the planets (AU), the planets' elongations (degrees,
// positive east of the Sun) and whether they are retrograde (1 or 0); every
// column whether a planet is shown or not. Six decimals, in the number form
// of the language's spreadsheets.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/texts.h"
#include "platform/interface/table_output.h"

namespace {

constexpr REAL kDaysPerYear = 365.25;
constexpr REAL kMillionths = 1e6;

// The last run: its orbits and the moments of its latest steps.
struct LastRun {
  OrbitSetup setup;
  std::vector<REAL> moments;
  // Where the next moment goes once the ring is full.
  std::size_t next = 0;
};
LastRun last_run;

// The orbits of the last row streamed: a run on other orbits begins a new
// simulation, which a comment line marks.
bool streamed = false;
std::uint32_t streamed_serial = 0;
bool run_begins = false;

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

std::string comment_line(std::int16_t model) {
  const auto& names = texts().measurements.model_names;
  return "# " + std::string(names[model == 2 ? 1 : 0]);
}

void append_line(std::vector<std::uint8_t>& out, const std::string& line) {
  out.insert(out.end(), line.begin(), line.end());
  out.push_back('\n');
}

}  // namespace

std::string table_header() {
  const MeasurementTexts& m = texts().measurements;
  std::string line;
  for (std::string_view column : m.columns) {
    if (!line.empty()) line += m.separator;
    line += column;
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

std::string table_row(const OrbitSetup& setup, REAL t) {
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
  return row;
}

void reset_measurement_table() {
  last_run = {};
  streamed = false;
  streamed_serial = 0;
  run_begins = false;
}

void start_table() {
  if (vpc::table_wanted()) vpc::put_table_line(table_header());
}

void begin_table_run() {
  last_run.setup = orbit_setup();
  last_run.moments.clear();
  last_run.next = 0;
  run_begins = true;
}

void table_step() {
  if (last_run.moments.size() < kLastRunRows) {
    if (last_run.moments.capacity() < kLastRunRows) last_run.moments.reserve(kLastRunRows);
    last_run.moments.push_back(T);
  } else {
    last_run.moments[last_run.next] = T;
    last_run.next = (last_run.next + 1) % kLastRunRows;
  }
  if (vpc::table_wanted()) {
    const OrbitSetup& setup = last_run.setup;
    if (run_begins && (!streamed || streamed_serial != setup.serial))
      vpc::put_table_line(comment_line(setup.model));
    vpc::put_table_line(table_row(setup, T));
    streamed = true;
    streamed_serial = setup.serial;
  }
  run_begins = false;
}

void end_table_run() {
  vpc::flush_table();
}

void last_run_table(std::vector<std::uint8_t>& out) {
  out.clear();
  append_line(out, table_header());
  const std::vector<REAL>& moments = last_run.moments;
  if (moments.empty()) return;
  append_line(out, comment_line(last_run.setup.model));
  const std::size_t first = moments.size() < kLastRunRows ? 0 : last_run.next;
  for (std::size_t i = 0; i < moments.size(); ++i)
    append_line(out, table_row(last_run.setup, moments[(first + i) % moments.size()]));
}
