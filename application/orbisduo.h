// The simulation application ORBISDUO: its global state, read and written by
// all of its modules, and the procedures they offer each other.
//
// Body index of R, OM, X, Y: 0 the Sun; 1 Earth, 2 Planet A, 3 Planet B in
// the simplified model (DATEIART 1); 1 the inner planet chosen (Venus or
// Mercury), 2 Earth, 3 the outer planet chosen (Mars, Jupiter or Saturn) in
// the real model (DATEIART 2).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "application/mean_elements.h"
#include "graphics_toolkit/world_coordinates.h"
#include "platform/interface/console.h"

extern std::array<REAL, 4> R;
extern std::array<REAL, 4> OM;
extern std::array<REAL, 4> X;
extern std::array<REAL, 4> Y;
extern REAL T;
extern REAL DT;
extern REAL MA;
extern REAL DT_SCHNELL;
extern std::int16_t I;
extern std::int16_t N;
extern std::int16_t SIMULATIONSART;
extern std::int16_t DARSTELLUNGSART;
extern std::int16_t KOPFART;
extern std::int16_t PUNKTART;
extern std::int16_t DATEIART;
extern std::int16_t ERKLAERUNGSART;
extern std::int16_t XTAB;
extern std::int16_t YTAB;
extern std::int16_t DYTAB;
extern std::int16_t XUHR;
extern std::int16_t YUHR;
extern bool ECK;
extern bool BAHNEN;
extern bool NETZ;
extern bool PLANETEN;
extern bool VENUS_;
extern bool MARS_;
extern bool UHR;
extern bool LEGENDE;
extern char CH;
// The real system at a date: the date chosen in the file menu or given at
// the start; none for the real system whose planets start in one line.
extern std::optional<CalendarDate> sky_date;
// The real system's two optional planets: the inner one (VENUS_ shows it)
// and the outer one (MARS_).
struct PlanetChoice {
  Planet inner = Planet::Venus;
  Planet outer = Planet::Mars;
  friend bool operator==(const PlanetChoice&, const PlanetChoice&) = default;
};
// The planets of the real system: the class's choice (the file menu's line
// 4, --planets, the page's ?planets=), Venus and Mars for the fast run while
// it runs.
extern PlanetChoice real_planets;

using PicturePointer = const std::uint8_t*;
// Symbol images by symbol row 0..7 and symbol type 1..3 (index 0 unused):
// rows 0 to 4 as the simplified and the real model of Venus and Mars have
// them, 5 Mercury, 6 Jupiter, 7 Saturn.
inline constexpr int kSymbolRows = 8;
extern std::array<std::array<PicturePointer, 4>, kSymbolRows> PLANETP;
extern PicturePointer P01P, P02P, P03P, P11P, P12P, P13P, P21P, P22P, P23P, P31P, P32P, P33P, P41P,
    P42P, P43P, P51P, P52P, P53P, P61P, P62P, P63P, P71P, P72P, P73P;
extern PicturePointer LEHRP;
extern PicturePointer BAYP;
extern PicturePointer HOHP;

// Program entry: start-up, the restart loop and the shutdown.
void ORBISDUO();
void INITPARAMETER();
// The defaults that only a restart sets: model, the real system's planets
// and which optional planets are shown, symbol type, clock, legend,
// measurements, clock position and time step.
void restart_defaults();
// Every global of the program and of its toolkits as a fresh start leaves
// it, at the start of each run, so that no run inherits anything of the one
// before: the texts in the language with the code `language` (German for
// any other), the real system at `start_date` as the start's model, in
// place of the simplified one, for every pass of the restart loop (none: the
// simplified one), and the real system's planets as `planets` names them
// (as parse_planets takes them; Venus and Mars for "" or any it refuses),
// at every restart too.
void reset_program(std::string_view language, std::optional<CalendarDate> start_date,
                   std::string_view planets);
void INITANWENDUNG();

// Orbit model.
void INITKOORDINATEN();
void BERECHNEKOORDINATEN();
// The day that T = 0 stands for in the orbits INITKOORDINATEN set up, in days
// since 2000-01-01; none for orbits that start in one line on the x axis.
extern std::optional<std::int32_t> orbit_day;
// The day the moment `t` years after the day `day` (days since 2000-01-01)
// falls on; beyond the year 9999 a date that is no real one.
CalendarDate date_after(std::int32_t day, REAL t);
// The date of the orbits' present moment T, or none.
std::optional<CalendarDate> orbit_date();
// The moment `t` of the orbits falls on a day they can show: for the real
// system at a date one up to 2100-12-31, where a run stops; any for the
// others.
bool orbit_moment_in_range(REAL t);

// The orbits as INITKOORDINATEN set them up: all it takes to place the
// bodies at any moment in closed form, so that a moment of a run can be
// measured again later.
struct OrbitSetup {
  std::int16_t model = 0;  // as orbit_model
  std::array<REAL, 4> r{};
  std::array<REAL, 4> om{};
  // Which setting-up this is: one INITKOORDINATEN, one new simulation.
  std::uint32_t serial = 0;
  // The real system at a date: the day T = 0 stands for, as orbit_day.
  std::optional<std::int32_t> day;
  // The real model's planets at 1 and 3, as orbit_planets.
  PlanetChoice planets;
};
OrbitSetup orbit_setup();
// How often INITKOORDINATEN has set the orbits up.
extern std::uint32_t orbit_starts;

// Heliocentric positions of the bodies 0..3 (the Sun at the origin), in AU:
// x and y in the plane the windows show, z the height above it (0 on the
// circles; for the real system at a date, above the ecliptic).
struct BodyPositions {
  std::array<REAL, 4> x{};
  std::array<REAL, 4> y{};
  std::array<REAL, 4> z{};
};
// The bodies at `t` years, as BERECHNEKOORDINATEN puts them at T = t.
BodyPositions positions_at(const OrbitSetup& setup, REAL t);

// Dual world views, legend and clock.
void BLAU();
void WELTDEFINIEREN();
// Where the windows show a wider sky than Mars's (the outer planet Jupiter
// or Saturn), marks on both windows' axes say the scale: a stroke at every
// whole AU, a longer one at every fifth, labelled below the horizontal axis
// ("5 AE"). Drawn over the axes in the current colour, as WELTCLS draws
// them.
void scale_marks();
void PLANETENLEGENDE(bool AN);
void UHRRAHMEN(bool AN);
void UHRZEIT();
void ZENTRALKOERPER();
void ZEICHNEBAHNPUNKTE();
// The trace colour of the body `body` (an index into X and Y) in the model
// `model`.
std::uint8_t trace_colour(std::int16_t model, int body);
// The note that a run reached the last day the real system shows, in the
// clock's box (drawn for it when the clock is off), or the box as before.
void range_end_note(bool on);

// Planet symbols and quadrilateral.
void INITSPRITES();
void ZEICHENP(REAL X, REAL Y, int NR, int I, int J);
void ZEICHNESYMBOLE();
void ZEICHNEECK();

// Simulation runs.
void SIMULATIONSLAUF();
void SCHNELLAUF();
// A normal run that goes on until the next event of a shown planet, and
// stops at the step after which it happened.
void run_to_next_event();
// A new simulation shown at the first step at or after `years` from the
// model's start, as a run from the start would have left it, frozen.
void go_to_moment(REAL years);
// The model whose orbits R, OM, X, Y, MA and T hold, set by INITKOORDINATEN.
// It differs from DATEIART after a fast run started in the simplified model
// and after the medieval world picture, which both change DATEIART alone.
extern std::int16_t orbit_model;
// The real model's planets as INITKOORDINATEN found them in real_planets:
// those the orbits hold, if they are the real model's.
extern PlanetChoice orbit_planets;

// Menu bar and application menus.
void KOPFLEISTENMENU();
void DATEIMENU();
void SIMULATIONSMENU();
void DARSTELLUNGSMENU();
void SYMBOLMENU();

// Time-step dialogue.
void TIMINGMENU();

// Date dialogue: asks for a date of the real system, showing `shown` first;
// the date taken, or none when the user leaves with Escape.
std::optional<CalendarDate> ask_sky_date(CalendarDate shown);
// The dialogue of "go to a moment": a time in years since the model's
// start, or for the real system at a date a day from its start to the last
// one it shows, as years since the start; none when the user leaves with
// Escape.
std::optional<REAL> ask_moment();

// The log of events: every event of the shown planets since the start of
// the simulation up to T, in a text window.
void show_event_log();

// Help menu and explanation texts.
void HILFEMENU();
void ERKLAERUNG0();
void ERKLAERUNG3();
void ERKLAERUNGP();
// The lesson with the clock: steps, moments, events, the log, time marks.
void clock_lesson_text();
void ERKLAERUNG1();
void ERKLAERUNG2();
void INFORMATION();

// Title screen.
void KOPF();
