// The application menus: their lines, the choice loop with separators, the
// two tiers of defaults, the settings toggles and their redraws, the quit
// path, and continuing after a fast run.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/time_marks.h"
#include "graphics_toolkit/keyboard_menus.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/application_start.h"
#include "tests/support/menu_probe.h"

namespace {

// The state of a fresh start, the application screen drawn.
void fresh_start() {
  start_application();
}

// Runs one test's script against a freshly started application. `pm` is built before the
// constructor's body, so the start already draws on the probed machine.
struct App {
  explicit App(std::string_view script, bool mouse = false) : pm(script, mouse) { fresh_start(); }
  // The screen at the first moment a menu list stands open.
  void capture_open_list() {
    // The probe holds `this`, so an App must stay where it was built. Setting `captured` back to
    // false arms it for another list.
    pm.backend.probe = [this] {
      if (MENUP_ && !captured) {
        open = pm.tm.snapshot();
        captured = true;
      }
    };
  }
  ProbedMachine pm;
  vpc::Page open{};
  bool captured = false;
};

// A menu and the list it must show. `title` and `start` go to FELDEINGABE_KOPF for the expected
// picture: the title's number in the bar and the line the list opens on.
struct Lines {
  const char* name;
  std::function<void()> menu;
  int title;
  int start;
  std::vector<std::string> lines;  // code page 437, title first
  std::function<void()> setup;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const Lines& c, std::ostream* os) {
  *os << c.name;
}

// The check mark of code page 437 and two blanks. They take the place of three blanks at the end
// of an unmarked line, so both kinds are equally wide.
const std::string kCheck = "\xFB  ";

class MenuLines : public ::testing::TestWithParam<Lines> {};

// The menu, opened by the application, looks exactly like a pull-down of
// the expected lines.
TEST_P(MenuLines, AreShownExactly) {
  // Takes the picture twice on the same machine: first with the list as the application opens it,
  // then with one that FELDEINGABE_KOPF builds from the expected lines. Both scripts are a single
  // Esc, so nothing is chosen.
  const Lines& c = GetParam();
  App app("key Esc\n");
  // Comes after App, so that the case's settings are made on top of the fresh start and not before
  // it.
  if (c.setup) c.setup();
  app.capture_open_list();
  c.menu();
  ASSERT_TRUE(app.captured);
  // A copy, since the second capture overwrites app.open.
  const vpc::Page shown = app.open;

  app.captured = false;
  app.pm.tm.set_script("key Esc\n");
  ARTEINGABESTRING expected{};
  for (std::size_t i = 0; i < c.lines.size(); ++i) expected[i] = c.lines[i];
  // The count leaves out the title: the file menu has eight strings and seven lines. Separators
  // count as lines, here and in the scripts below.
  FELDEINGABE_KOPF(c.title, static_cast<int>(c.lines.size()) - 1, c.start, expected);
  ASSERT_TRUE(app.captured);
  EXPECT_EQ(count_differences(shown, app.open), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuLines,
    ::testing::Values(
        Lines{"file",
              DATEIMENU,
              1,
              1,
              {" Datei                ", " Vereinfachtes System ", " Reales        System ",
               " Reales System: Datum ", " Planeten w\x84hlen ...  ", " -------------------- ",
               " Welt im Mittelalter  ", " -------------------- ", " Ende                 "},
              nullptr},
        // The six pairs under the file title, the pair in use marked and
        // highlighted.
        Lines{
            "planets",
            choose_planets,
            1,
            4,
            {" Planeten w\x84hlen        ", " Merkur und Mars        ", " Merkur und Jupiter     ",
             " Merkur und Saturn      ", " Venus und Mars      " + kCheck,
             " Venus und Jupiter      ", " Venus und Saturn       "},
            nullptr},
        Lines{"planets_chosen",
              choose_planets,
              1,
              3,
              {" Planeten w\x84hlen        ", " Merkur und Mars        ",
               " Merkur und Jupiter     ", " Merkur und Saturn   " + kCheck,
               " Venus und Mars         ", " Venus und Jupiter      ", " Venus und Saturn       "},
              [] {
                real_planets = {Planet::Mercury, Planet::Saturn};
              }},
        Lines{"simulation",
              SIMULATIONSMENU,
              2,
              1,
              {" Simulation                ", " Simulation Neu            ",
               " Simulation weiter         ", " Gehe zu Zeitpunkt ...     ",
               " Bis zum n\x84"
               "chsten Ereignis ",
               " Ereignisse ...            ", " ------------------------- ",
               " Schnell-Lauf              "},
              nullptr},
        Lines{"settings_simplified_model",
              DARSTELLUNGSMENU,
              3,
              1,
              {" Eingestellte Parameter ", " Planeten-Symbole       ",
               " Bahnspur            " + kCheck, " Planeten-Eck           ",
               " Gitternetz          " + kCheck, " ---------------------- ",
               " Planet A            " + kCheck, " Planet B            " + kCheck,
               " ---------------------- ", " Uhr                    ",
               " Legende             " + kCheck, " Messwerte              ",
               " Zeitmarken             "},
              nullptr},
        Lines{"settings_real_model",
              DARSTELLUNGSMENU,
              3,
              7,
              {" Eingestellte Parameter ", " Planeten-Symbole    " + kCheck,
               " Bahnspur               ", " Planeten-Eck        " + kCheck,
               " Gitternetz             ", " ---------------------- ", " Venus                  ",
               " Mars                " + kCheck, " ---------------------- ",
               " Uhr                 " + kCheck, " Legende                ",
               " Messwerte           " + kCheck, " Zeitmarken          " + kCheck},
              [] {
                DATEIART = 2;
                PLANETEN = true;
                BAHNEN = false;
                ECK = true;
                NETZ = false;
                VENUS_ = false;
                UHR = true;
                LEGENDE = false;
                measurements_shown = true;
                time_marks_shown = true;
                DARSTELLUNGSART = 7;
              }},
        // Lines 6 and 7 name the planets chosen.
        Lines{"settings_planets_chosen",
              DARSTELLUNGSMENU,
              3,
              1,
              {" Eingestellte Parameter ", " Planeten-Symbole       ",
               " Bahnspur            " + kCheck, " Planeten-Eck           ",
               " Gitternetz          " + kCheck, " ---------------------- ",
               " Merkur              " + kCheck, " Jupiter             " + kCheck,
               " ---------------------- ", " Uhr                    ",
               " Legende             " + kCheck, " Messwerte              ",
               " Zeitmarken             "},
              [] {
                DATEIART = 2;
                real_planets = {Planet::Mercury, Planet::Jupiter};
              }},
        Lines{"symbol",
              SYMBOLMENU,
              4,
              2,
              {" Symboltyp     ", " Buchstaben    ", " Astro-Symbole ",
               " Kreisfl\x84"
               "chen  "},
              nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileMenu, SeparatorReopensTheMenuOnItself) {
  // Line 5 is chosen, the menu opens again on it, Up three times and Enter
  // take line 2.
  App app("key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Up\nkey Up\nkey Enter\n");
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  EXPECT_EQ(KOPFART, 2);
  EXPECT_DOUBLE_EQ(R[1], 0.723) << "the real model's orbits";
}

TEST(FileMenu, LeavingAfterASeparatorKeepsTheModel) {
  App app("key Down\nkey Down\nkey Enter\nkey Esc\n");
  DATEIART = 2;
  T = 5;
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  EXPECT_EQ(T, 5);
}

TEST(FileMenu, AModelChoiceResetsTheSecondTierOnly) {
  App app("key Enter\n");
  // From here to T, each value differs from the one a model choice sets, so every reset shows.
  SIMULATIONSART = 4;
  DARSTELLUNGSART = 7;
  ERKLAERUNGSART = 3;
  ECK = true;
  BAHNEN = false;
  NETZ = false;
  PLANETEN = true;
  TON_ = false;
  T = 5;
  // From here to DT the values must outlast the choice. They too are set away from the fresh
  // start, or a wrong reset to the defaults would go unnoticed.
  VENUS_ = false;
  MARS_ = false;
  PUNKTART = 3;
  UHR = true;
  LEGENDE = false;
  DT = 0.01;
  // A mark in colour 7 on the screen. The check at the end finds colour 1 at column 2, row 20,
  // which only a new drawing can have put there.
  FARBBLOCK(2, 20, 3, 21, 7);
  DATEIMENU();  // the model already in use, chosen again
  EXPECT_EQ(DATEIART, 1);
  EXPECT_EQ(SIMULATIONSART, 1);
  EXPECT_EQ(DARSTELLUNGSART, 1);
  EXPECT_EQ(ERKLAERUNGSART, 1);
  EXPECT_EQ(KOPFART, 2);
  EXPECT_FALSE(ECK);
  EXPECT_TRUE(BAHNEN);
  EXPECT_TRUE(NETZ);
  EXPECT_FALSE(PLANETEN);
  EXPECT_TRUE(TON_);
  EXPECT_EQ(T, 0);
  EXPECT_FALSE(VENUS_);
  EXPECT_FALSE(MARS_);
  EXPECT_EQ(PUNKTART, 3);
  EXPECT_TRUE(UHR);
  EXPECT_FALSE(LEGENDE);
  EXPECT_EQ(DT, 0.01);
  EXPECT_EQ(app.pm.tm.screen()[20][2], 1) << "the screen is drawn anew";
}

TEST(FileMenu, MedievalWorldSwitchesToTheRealModelKeepingTheOrbits) {
  // Line 6, then a key for the page-turn wait.
  App app("key PgDn\nkey Up\nkey Up\nkey Enter\nkey Enter\n");
  // Both T and KOPFART would change with an ordinary model choice, to 0 and 2. That they stay at 5
  // and 1 shows that this line takes another path.
  T = 5;
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  EXPECT_EQ(KOPFART, 1);
  EXPECT_EQ(T, 5);
  // DATEIART and the orbits now disagree. Continuing a simulation from this state is tested
  // further down.
  EXPECT_DOUBLE_EQ(R[1], 1.0) << "still the simplified model's orbits";
  EXPECT_EQ(app.pm.tm.screen()[20][2], 1) << "the application screen is back";
}

// The real system at a date leaves the tests after it undated.
struct Undated {
  // As a destructor this also runs when a failed ASSERT leaves the test early.
  ~Undated() {
    sky_date.reset();
    orbit_day.reset();
  }
};

TEST(FileMenu, TheDateLineChoosesTheRealSystemAtADate) {
  // Declared before App, so it clears the dates only after the application's machine is gone.
  Undated undated;
  // Line 3; in the dialogue a date typed over today's.
  App app("key Down\nkey Down\nkey Enter\nwait 100\ntype 1.12.2026\nkey Enter\n");
  T = 5;
  PLANETEN = true;
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  // The typed form puts the day first: 1.12.2026 is the first of December.
  EXPECT_EQ(sky_date, (CalendarDate{2026, 12, 1}));
  EXPECT_EQ(orbit_day, day_number({2026, 12, 1}));
  EXPECT_EQ(T, 0);
  EXPECT_FALSE(PLANETEN) << "reset as by every model choice";
  EXPECT_EQ(KOPFART, 2);
  EXPECT_EQ(app.pm.tm.screen()[422][40], 10) << "the real model's legend";

  // The menu opens on the date's line, the dialogue on the date in use:
  // taken unchanged, it stays.
  app.pm.tm.set_script("key Enter\nwait 100\nkey Enter\n");
  DATEIMENU();
  EXPECT_EQ(sky_date, (CalendarDate{2026, 12, 1}));

  // The real system of line 2 has no date.
  app.pm.tm.set_script("key Up\nkey Enter\n");
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  EXPECT_FALSE(sky_date);
  EXPECT_FALSE(orbit_day);
}

// A model choice would leave T at 0, PLANETEN false and KOPFART at 2. The values checked here are
// the ones from before the call, so leaving the dialogue resets nothing.
TEST(FileMenu, LeavingTheDateDialogueWithEscapeChangesNothing) {
  Undated undated;
  App app("key Down\nkey Down\nkey Enter\nwait 100\nkey Esc\n");
  T = 5;
  PLANETEN = true;
  DATEIMENU();
  EXPECT_EQ(DATEIART, 1);
  EXPECT_FALSE(sky_date);
  EXPECT_EQ(T, 5);
  EXPECT_TRUE(PLANETEN);
  EXPECT_EQ(KOPFART, 1);
}

TEST(FileMenu, ThePlanetsLineSetsUpTheRealSystemWithThePairChosen) {
  Undated undated;
  // Line 4; in its pull-down, opened on Venus and Mars (line 4), up to
  // Mercury and Jupiter.
  App app("key Down\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Up\nkey Enter\n");
  T = 5;
  PLANETEN = true;
  DATEIMENU();
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Mercury, Planet::Jupiter}));
  EXPECT_EQ(DATEIART, 2);
  EXPECT_FALSE(sky_date);
  EXPECT_EQ(KOPFART, 2);
  EXPECT_EQ(T, 0);
  EXPECT_FALSE(PLANETEN) << "reset as by every model choice";
  EXPECT_DOUBLE_EQ(R[1], 0.387);
  EXPECT_DOUBLE_EQ(R[3], 5.203);
  EXPECT_EQ(MA, 6.25) << "Jupiter's 6.203 AU from the Earth at the most, to a quarter";
  // The legend's trace samples: Mercury's LightGray, Jupiter's Brown.
  EXPECT_EQ(app.pm.tm.screen()[422][40], LightGray);
  EXPECT_EQ(app.pm.tm.screen()[458][40], Brown);

  // Escape in the pull-down changes nothing.
  T = 5;
  app.pm.tm.set_script("key Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n");
  DATEIMENU();
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Mercury, Planet::Jupiter}));
  EXPECT_EQ(T, 5);

  // At a date, the date stays and the windows hold Saturn's ellipse.
  // The menu opens on the date's line.
  sky_date = CalendarDate{2026, 12, 1};
  app.pm.tm.set_script("key Down\nkey Enter\nkey PgDn\nkey Enter\n");
  DATEIMENU();
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Venus, Planet::Saturn}));
  EXPECT_EQ(orbit_day, day_number({2026, 12, 1}));
  EXPECT_EQ(MA, 11.25) << "Saturn and the Earth both at aphelion, rounded up";

  // From the simplified model, the real system without a date.
  app.pm.tm.set_script("key Up\nkey Up\nkey Enter\n");
  DATEIMENU();
  ASSERT_EQ(DATEIART, 1);
  app.pm.tm.set_script("key Down\nkey Down\nkey Down\nkey Enter\nkey PgUp\nkey Enter\n");
  DATEIMENU();
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Mercury, Planet::Mars}));
  EXPECT_EQ(DATEIART, 2);
  EXPECT_FALSE(orbit_day);
  EXPECT_EQ(MA, 2.5);
}

// A script that ends in the quit menu, and the two flags it must leave behind.
struct Quit {
  const char* name;
  const char* script;
  bool menuende;
  bool ende;
};

void PrintTo(const Quit& c, std::ostream* os) {
  *os << c.name;
}

class FileMenuEnd : public ::testing::TestWithParam<Quit> {};

TEST_P(FileMenuEnd, HandsOverToTheQuitMenuAndKeepsTheModel) {
  App app(GetParam().script);
  DATEIART = 2;
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  EXPECT_EQ(MENUENDE, GetParam().menuende);
  EXPECT_EQ(ENDE, GetParam().ende);
}

// Escape sets neither flag, the quit menu's first line sets MENUENDE alone, and its second sets
// both.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FileMenuEnd,
    ::testing::Values(Quit{"cancel", "key PgDn\nkey Enter\nkey Esc\n", false, false},
                      Quit{"restart", "key PgDn\nkey Enter\nkey Enter\n", true, false},
                      Quit{"end", "key PgDn\nkey Enter\nkey Down\nkey Enter\n", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsMenu, StaysOpenAndRemembersTheLineToggledLast) {
  // Line 1 twice, then line 3, then leave.
  App app("key Enter\nkey Enter\nkey Down\nkey Down\nkey Enter\nkey Esc\n");
  DARSTELLUNGSMENU();
  // Toggled twice, so back at its value from the start.
  EXPECT_FALSE(PLANETEN);
  EXPECT_TRUE(ECK);
  EXPECT_EQ(DARSTELLUNGSART, 3);
  EXPECT_EQ(AKCOLOR, 15);
}

TEST(SettingsMenu, LeavingAfterASeparatorRestoresTheLine) {
  App app("key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n");
  DARSTELLUNGSART = 1;
  DARSTELLUNGSMENU();
  EXPECT_EQ(DARSTELLUNGSART, 1);
  EXPECT_TRUE(BAHNEN);
  EXPECT_TRUE(NETZ);
}

// One line of the settings menu, counted without the title, and what toggling it must do. `flag`
// points at the global, which is read only when the test runs.
struct Toggle {
  const char* name;
  int line;
  bool* flag;
  bool bar_repainted;  // the whole screen drawn anew
  int x, y, colour;    // a pixel of the follow-up's drawing (x < 0: none)
};

void PrintTo(const Toggle& c, std::ostream* os) {
  *os << c.name;
}

class SettingsToggle : public ::testing::TestWithParam<Toggle> {};

TEST_P(SettingsToggle, FlipsTheFlagAndRedrawsWhatItShows) {
  const Toggle& c = GetParam();
  App app("key Enter\nkey Esc\n");
  // The menu opens on this line, so a single Enter toggles it without any arrow keys.
  DARSTELLUNGSART = static_cast<std::int16_t>(c.line);
  // Read after the fresh start, so the check holds whichever way the flag stands by default.
  const bool was = *c.flag;
  // A marker in colour 14. The pixel at column 602, row 7 lies inside it: it turns to 1 when the
  // whole screen is drawn anew and stays 14 otherwise.
  FARBBLOCK(600, 5, 605, 9, 14);  // on the bar, away from the menu
  DARSTELLUNGSMENU();
  EXPECT_EQ(*c.flag, !was);
  EXPECT_EQ(DARSTELLUNGSART, c.line);
  const vpc::Page& s = app.pm.tm.screen();
  EXPECT_EQ(s[7][602], c.bar_repainted ? 1 : 14);
  if (c.x >= 0) {
    EXPECT_EQ(s[c.y][c.x], c.colour);
  }
}

// The clock and the measurements are off after a fresh start, so toggling draws their frames. The
// legend is on, so its pixel must turn to the background colour 1. Of these lines only the grid
// has the whole screen drawn anew.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsToggle,
    ::testing::Values(Toggle{"planet_symbols", 1, &PLANETEN, false, -1, 0, 0},
                      Toggle{"venus", 6, &VENUS_, false, -1, 0, 0},
                      Toggle{"grid", 4, &NETZ, true, -1, 0, 0},
                      Toggle{"clock_frame_drawn", 9, &UHR, false, 280, 400, 14},
                      Toggle{"legend_painted_over", 10, &LEGENDE, false, 4, 393, 1},
                      Toggle{"measurements_frame_drawn", 11, &measurements_shown, false, 446, 375,
                             11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolMenu, ChoosesOrKeepsTheType) {
  App app("key Down\nkey Enter\nkey Esc\n");
  SYMBOLMENU();
  EXPECT_EQ(PUNKTART, 3);
  SYMBOLMENU();
  EXPECT_EQ(PUNKTART, 3);
}

TEST(SimulationMenu, ContinueAfterAFastRunInTheSimplifiedModelStartsAnew) {
  // Fast run: chosen, stopped by a key, released by a second one.
  App app("key PgDn\nkey Enter\nkey a\nkey a\n");
  SIMULATIONSMENU();
  EXPECT_EQ(SIMULATIONSART, 7);
  EXPECT_EQ(DATEIART, 1);
  EXPECT_DOUBLE_EQ(R[1], 0.723) << "the fast run leaves the real model's orbits";

  // Continue: the simplified model from time 0, not the real one going on.
  app.pm.tm.set_script("key PgUp\nkey Down\nkey Enter\nkey a\nkey a\n");
  SIMULATIONSMENU();
  EXPECT_EQ(SIMULATIONSART, 2);
  EXPECT_DOUBLE_EQ(R[1], 1.0);
  EXPECT_EQ(T, 0);

  // Now an ordinary continue goes on from the present time.
  T = 3;
  app.pm.tm.set_script("key Enter\nkey a\nkey a\n");
  SIMULATIONSMENU();
  EXPECT_EQ(T, 3);
}

TEST(SimulationMenu, TheFastRunShowsVenusAndMarsWhateverPlanetsAreChosen) {
  App app("key PgDn\nkey Enter\nkey a\nkey a\n");
  real_planets = {Planet::Mercury, Planet::Jupiter};
  DATEIART = 2;
  INITPARAMETER();
  SIMULATIONSMENU();
  EXPECT_DOUBLE_EQ(R[1], 0.723);
  EXPECT_DOUBLE_EQ(R[3], 1.524);
  EXPECT_EQ(MA, 2.5);
  EXPECT_EQ(app.pm.tm.screen()[422][40], LightGreen) << "the legend lists Venus";
  EXPECT_EQ(real_planets, (PlanetChoice{Planet::Mercury, Planet::Jupiter}));

  // Continue: the planets chosen from time 0, not Venus and Mars going on.
  app.pm.tm.set_script("key PgUp\nkey Down\nkey Enter\nkey a\nkey a\n");
  SIMULATIONSMENU();
  EXPECT_DOUBLE_EQ(R[1], 0.387);
  EXPECT_DOUBLE_EQ(R[3], 5.203);
  EXPECT_EQ(T, 0);
}

TEST(SimulationMenu, ContinueAfterTheMedievalPictureStartsAnewInTheRealModel) {
  // Welt im Mittelalter from the simplified model: DATEIART becomes 2 while
  // the orbits stay the simplified model's.
  App app("key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Space\n");
  DATEIMENU();
  EXPECT_EQ(DATEIART, 2);
  EXPECT_DOUBLE_EQ(R[1], 1.0);

  app.pm.tm.set_script("key Down\nkey Enter\nkey a\nkey a\n");
  SIMULATIONSMENU();
  EXPECT_EQ(SIMULATIONSART, 2);
  EXPECT_DOUBLE_EQ(R[1], 0.723) << "Venus, not the simplified model's Earth";
  EXPECT_EQ(MA, 2.5);
  EXPECT_EQ(T, 0);
}

TEST(MenuBar, ClearsTheFlagsAndCarriesOutTheTitle) {
  App app("key Right\nkey Right\nkey Right\nkey Enter\nkey Down\nkey Enter\n");
  // Set beforehand, like the colour 4 below, so that the checks can tell clearing from never
  // having been set.
  ENDE = true;
  MENUENDE = true;
  SETAKCOLOR(4);
  KOPFLEISTENMENU();
  EXPECT_EQ(KOPFART, 4);
  EXPECT_EQ(PUNKTART, 3);
  EXPECT_FALSE(ENDE);
  EXPECT_FALSE(MENUENDE);
  EXPECT_EQ(AKCOLOR, 15);
}

TEST(MenuBar, ByMouseAPullDownClosesWhenThePointerReachesTheBar) {
  // The click at column 400 opens the fourth title's list. Moving to row 3 stays on the bar and
  // closes the list without a choice, so PUNKTART keeps the 2 of the fresh start.
  App app("wait 1\nmouse 400 5\nwait 1\nclick\nwait 1\nmouse 400 3\n", true);
  KOPFLEISTENMENU();
  EXPECT_EQ(KOPFART, 4);
  EXPECT_EQ(PUNKTART, 2);
}

}  // namespace
