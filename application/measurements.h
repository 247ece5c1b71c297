// Measurements for the lesson: what a class reads off the geocentric window
// and the sky (how far a planet stands from the Sun and on which side, in
// which sky it is seen, how far it is from the Earth, how much of it is lit,
// in which constellation of the zodiac it stands, whether it moves
// backwards), the events of its course (conjunctions, oppositions, greatest
// elongations, quadratures, the stationary points of its loops), a box below
// the geocentric window that shows them, and a table of every step of the
// runs for spreadsheets.
//
// Everything is measured from the orbits in closed form (positions_at), so
// a moment gives the same values in the box, in the streamed table and in
// the last run's table made again later. The events have one source,
// events_between: the box, the table and whatever else reads them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The planet `planet` (0 or 1) of the orbits circles inside the Earth's.
bool is_inner(const OrbitSetup& setup, int planet);
// Its name in the language in use, without blanks: "Planet A", "Jupiter".
std::string_view name_of_planet(const OrbitSetup& setup, int planet);

// The 13 constellations the ecliptic crosses, in the order of the zodiac.
enum class Constellation {
  Aries,
  Taurus,
  Gemini,
  Cancer,
  Leo,
  Virgo,
  Libra,
  Scorpius,
  Ophiuchus,
  Sagittarius,
  Capricornus,
  Aquarius,
  Pisces,
};
inline constexpr int kConstellations = 13;
// The constellation whose boundaries along the ecliptic hold the ecliptic
// longitude `longitude_deg`, referred to the equinox of J2000.
Constellation constellation_at(REAL longitude_deg);

// Where a planet is seen: west of the Sun it rises before it (the morning
// sky), east of it it sets after it (the evening sky); within 5 degrees of
// the Sun it is lost in its light; within 5 degrees of the point opposite
// the Sun along the ecliptic it rises at sunset and sets at sunrise (all
// night), even where it stands a few degrees north or south of that point
// (so Mars at its opposition of 2003, 173 degrees from the Sun).
enum class Sky { Morning, Evening, NearSun, AllNight };
// From the elongation and the difference of the ecliptic longitudes of the
// planet and the Sun (-180 to 180, the same on the circles).
Sky sky_of(REAL elongation_deg, REAL from_sun_deg);

struct PlanetMeasures {
  // The angle at the Earth between the Sun and the planet, in degrees,
  // positive east of the Sun (the way the planets go round), in
  // (-180, 180].
  REAL elongation_deg = 0;
  // The direction it is seen in from the Earth, in the windows' plane, 0 to
  // 360 degrees counter-clockwise from the x axis: for the real system at a
  // date its geocentric ecliptic longitude of the date.
  REAL longitude_deg = 0;
  // Its distance from the Earth, in AU.
  REAL distance_au = 0;
  // The fraction of the disc seen from the Earth that the Sun lights, 0 to 1.
  REAL illuminated = 1;
  // Its geocentric longitude decreases.
  bool retrograde = false;
  Sky sky = Sky::NearSun;
  // Its apparent diameter, in seconds of arc: in the real system only.
  std::optional<REAL> diameter_arcsec;
  // The constellation it stands in: in the real system at a date only.
  std::optional<Constellation> constellation;
};
// Half the interval over which a rate is taken, for the retrograde motion
// and the stationary points alike: some five minutes.
inline constexpr REAL kRateYears = 1e-5;

// The bodies as they are seen from the Earth at `t` years: the optional
// planets of the real system at a date where they stood when the light now
// seen left them, some minutes before; the others where they stand.
BodyPositions seen_at(const OrbitSetup& setup, REAL t);
// The elongation of the body `p` seen from the body `e` (indices into `at`),
// as PlanetMeasures has it.
REAL elongation_of(const BodyPositions& at, int e, int p);
// Both optional planets at `t` years.
std::array<PlanetMeasures, kMeasuredPlanets> measure(const OrbitSetup& setup, REAL t);

enum class EventKind {
  Conjunction,          // an outer planet behind the Sun
  InferiorConjunction,  // an inner planet between the Sun and the Earth
  SuperiorConjunction,  // an inner planet behind the Sun
  Opposition,           // an outer planet opposite the Sun
  GreatestElongation,   // an inner planet as far from the Sun as it gets
  Quadrature,           // an outer planet 90 degrees from the Sun
  RetrogradeStation,    // the planet stands still and turns backwards
  DirectStation,        // the planet stands still and turns forwards again
};
struct SkyEvent {
  EventKind kind = EventKind::Conjunction;
  REAL t = 0;  // years
  // At the event; the side of a greatest elongation or a quadrature is its
  // sign.
  REAL elongation_deg = 0;
  // Whose: 0 or 1, as the table's planets.
  int planet = 0;
};
// Every event of both optional planets after `after` years up to `to`
// years, in the order of time; with no `after`, since the orbits' start,
// its own moment included (orbits that start in one line start at a
// conjunction).
std::vector<SkyEvent> events_between(const OrbitSetup& setup, std::optional<REAL> after, REAL to);
// The last event of each optional planet at or before `t` years, since the
// orbits' start; none for a planet that has had none.
std::array<std::optional<SkyEvent>, kMeasuredPlanets> last_events(const OrbitSetup& setup, REAL t);
std::optional<SkyEvent> last_event(const OrbitSetup& setup, int planet, REAL t);

// Texts of the box, in the language in use and in UTF-8. The elongation in
// whole degrees, right-aligned in three digits, with its side (none at 0
// and 180): " 46° O".
std::string elongation_text(REAL elongation_deg);
std::string sky_text(Sky sky);
// The distance from the Earth with two decimals and its unit: "0.37 AE".
std::string distance_text(REAL distance_au);
// An event's name among `names` (the box's or the table's, texts.h).
struct EventNames;
std::string_view event_name(const EventNames& names, const SkyEvent& event);
// An event as the box shows it: what, "größte Elongation 46° O", and
// when, "t = 1.09 a"; for the real system at a date (the orbits' `day`,
// as orbit_day) the day it falls on, "am 19.02.2027".
struct EventLines {
  std::string what;
  std::string when;
};
EventLines event_lines(const SkyEvent& event, std::optional<std::int32_t> day = std::nullopt);

// The log of events (event_log.cpp), in the language in use and in UTF-8,
// each line as wide as the log's window: its title, with the span from the
// start to `t` years; a line for every event of the planets `shown` (by
// the table's planets) of the orbits `setup` from their start up to `t`:
// its time (dated: its date), what and whose, and the days since the last
// one of the same kind and planet (the same side of the Sun for a greatest
// elongation and a quadrature).
inline constexpr std::size_t kEventLogColumns = 76;
std::string event_log_title(const OrbitSetup& setup, REAL t);
std::vector<std::string> event_log_lines(const OrbitSetup& setup, REAL t,
                                         std::array<bool, kMeasuredPlanets> shown);

// The box: drawn with the values of the present moment T, or its area
// painted over with the screen's blue.
void measurements_frame(bool on);
// The values of the present moment T into the box; a field whose text
// stays the same is left alone.
void show_measurements();

// The table (measurement_table.cpp). Its header line, whose columns name
// the real model's planets `planets` (Planet A/Venus, Planet B/Mars); a row of the moment
// `t` years of the orbits `setup`, whose events are those after `since`
// (none: since the start, as events_between); the date column's value for
// it; in the language in use, without a line end.
std::string table_header(const PlanetChoice& planets);
std::string table_row(const OrbitSetup& setup, REAL t, std::optional<REAL> since);
std::string table_date(const OrbitSetup& setup, REAL t);
// No last run and nothing streamed yet, as at a fresh start.
void reset_measurement_table();
// An event as the table names it, in plain ASCII: "Opposition Mars".
std::string table_event(const OrbitSetup& setup, const SkyEvent& event);
// The program starts: the header into the table that --table writes.
void start_table();
// A run begins, takes a step at T, ends. Each step is a row: into the
// table that --table writes, and into the last run's table (its latest
// kLastRunRows steps); but a step at or before the moment of the last row
// has its row already (the first step of a run that goes on, the steps of
// a frozen run taken back and taken again).
void begin_table_run();
void table_step();
void end_table_run();
inline constexpr std::size_t kLastRunRows = 100'000;
// The last run's table as a file holds it: the header, the model's comment
// line, the rows.
void last_run_table(std::vector<std::uint8_t>& out);
