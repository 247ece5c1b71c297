// Measurements for the lesson: what a class reads off the geocentric window
// (how far a planet stands from the Sun in the sky and on which side, in the
// morning or the evening sky, whether it moves backwards, its last
// conjunction, opposition or greatest elongation), shown in a box below that
// window, and a table of every step of the runs for spreadsheets.
//
// Everything is measured from the orbits in closed form (positions_at), so
// a moment gives the same values in the box, in the streamed table and in
// the last run's table made again later.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "application/orbisduo.h"

// The box is shown (the settings menu's line 11). Off at every restart.
extern bool measurements_shown;
// The box off, and nothing of what it showed or followed kept, as at a
// fresh start.
void reset_measurements();

// The optional planets in the order of the table: 0 Planet A or Venus (the
// flag VENUS_), 1 Planet B or Mars (MARS_).
inline constexpr int kMeasuredPlanets = 2;

// The bodies' indices into X and Y (and BodyPositions) in a model.
struct BodyRoles {
  int earth = 1;
  std::array<int, kMeasuredPlanets> planets{2, 3};
};
BodyRoles roles_of(std::int16_t model);

// A planet's elongation: the angle at the Earth between the Sun and the
// planet, in degrees, positive east of the Sun (the way the planets go
// round), in (-180, 180]. Positions heliocentric, in AU.
REAL elongation_deg(REAL earth_x, REAL earth_y, REAL planet_x, REAL planet_y);

struct PlanetMeasures {
  REAL elongation_deg = 0;
  // Its geocentric longitude decreases.
  bool retrograde = false;
};
// Both optional planets at `t` years.
std::array<PlanetMeasures, kMeasuredPlanets> measure(const OrbitSetup& setup, REAL t);

// Where a planet is seen: west of the Sun it rises before it (the morning
// sky), east of it it sets after it (the evening sky), within 5 degrees of
// it, it is lost in its light.
enum class Sky { Morning, Evening, NearSun };
Sky sky_of(REAL elongation_deg);

enum class EventKind {
  Conjunction,          // an outer planet behind the Sun
  InferiorConjunction,  // an inner planet between the Sun and the Earth
  SuperiorConjunction,  // an inner planet behind the Sun
  Opposition,           // an outer planet opposite the Sun
  GreatestElongation,   // an inner planet as far from the Sun as it gets
};
struct SkyEvent {
  EventKind kind = EventKind::Conjunction;
  REAL t = 0;  // years
  // At the event; the side of a greatest elongation is its sign.
  REAL elongation_deg = 0;
};
// The last event of the optional planet `planet` at or before `t` years,
// since the orbits' start at 0; none when none has passed.
std::optional<SkyEvent> last_event(const OrbitSetup& setup, int planet, REAL t);

// Texts of the box, in the language in use and in UTF-8. The elongation in
// whole degrees, right-aligned in three digits, with its side (none at 0
// and 180): " 46° O".
std::string elongation_text(REAL elongation_deg);
std::string sky_text(Sky sky);
// An event as the box shows it: what, "größte Elongation 46° O", and
// when, "t = 1.09 a"; for the real system at a date (the orbits' `day`,
// as orbit_day) the day it falls on, "am 19.02.2027".
struct EventLines {
  std::string what;
  std::string when;
};
EventLines event_lines(const SkyEvent& event, std::optional<std::int32_t> day = std::nullopt);

// The box: drawn with the values of the present moment T, or its area
// painted over with the screen's blue.
void measurements_frame(bool on);
// The values of the present moment T into the box; a field whose text
// stays the same is left alone.
void show_measurements();

// The table (measurement_table.cpp). Its header line, a row of the moment
// `t` years of the orbits `setup`, and the date column's value for it; in
// the language in use, without a line end.
std::string table_header();
std::string table_row(const OrbitSetup& setup, REAL t);
std::string table_date(const OrbitSetup& setup, REAL t);
// No last run and nothing streamed yet, as at a fresh start.
void reset_measurement_table();
// The program starts: the header into the table that --table writes.
void start_table();
// A run begins, takes a step at T, ends. Each step is a row: into the
// table that --table writes, and into the last run's table (its latest
// kLastRunRows steps).
void begin_table_run();
void table_step();
void end_table_run();
inline constexpr std::size_t kLastRunRows = 100'000;
// The last run's table as a file holds it: the header, the model's comment
// line, the rows.
void last_run_table(std::vector<std::uint8_t>& out);
