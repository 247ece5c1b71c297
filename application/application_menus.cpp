// The menu bar and the application's pull-down menus: model choice (the
// real system at a date and the choice of its planets among them) and the
// medieval picture, the runs (a
// moment to go to, the next event to run to, the log of events among them),
// the display settings, the symbol type.
//
// Each menu keeps its own memory (DATEIART, SIMULATIONSART, DARSTELLUNGSART,
// PUNKTART) as the line highlighted when it opens. A separator is an
// ordinary line to the menu toolkit, so choosing one opens the menu again
// at once; leaving without a choice gives the memory back its old value.
#include <array>
#include <string>

#include "application/choice_loop.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "application/time_marks.h"
#include "graphics_toolkit/keyboard_menus.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/picture_loader.h"
#include "mouse_toolkit/interaction.h"
#include "mouse_toolkit/mouse_menus.h"
#include "platform/interface/code_page_437.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"

namespace {

// The choice loop on the pull-down under bar title `title`.
int choose(int title, int items, std::int16_t& state, unsigned selectable,
           const ARTEINGABESTRING& lines) {
  return choice_loop(state, selectable, [&](int highlighted) {
    return MFELDEINGABE_KOPF(title, items, highlighted, lines);
  });
}

}  // namespace

void KOPFLEISTENMENU() {
  TITEL titles{};
  for (std::size_t i = 0; i < texts().bar_titles.size(); ++i)
    titles[i + 1] = cp437(texts().bar_titles[i]);
  SETAKCOLOR(White);
  ENDE = false;
  MENUENDE = false;
  KOPFART = MKOPFLEISTE(KOPFART, titles);
  switch (KOPFART) {
    case 1:
      DATEIMENU();
      break;
    case 2:
      SIMULATIONSMENU();
      break;
    case 3:
      DARSTELLUNGSMENU();
      break;
    case 4:
      SYMBOLMENU();
      break;
    case 5:
      TIMINGMENU();
      break;
    case 6:
      HILFEMENU();
      break;
    default:
      break;
  }
}

void DATEIMENU() {
  const ARTEINGABESTRING lines = screen_lines(texts().file_menu);
  // The menu opens on the model in use; for the real system at a date, on
  // its own line. Nothing but the lines' actions changes DATEIART.
  std::int16_t line = sky_date ? 3 : DATEIART;
  switch (choose(1, 8, line, lines_of({1, 2, 3, 4, 6, 8}), lines)) {
    case 1:
    case 2:
      DATEIART = line;
      sky_date.reset();
      INITPARAMETER();
      INITANWENDUNG();
      KOPFART = 2;
      break;
    case 3:
      // The date in use, or today's for a first choice; Escape changes
      // nothing.
      if (const std::optional<CalendarDate> date = ask_sky_date(sky_date.value_or(Today()))) {
        DATEIART = 2;
        sky_date = date;
        INITPARAMETER();
        INITANWENDUNG();
        KOPFART = 2;
      }
      break;
    case 4:
      choose_planets();
      break;
    case 6:
      GRAFLOAD("welt1");
      WEITERBLAETTERN();
      // The orbits stay those of the model in use until the next new run or
      // model choice sets them up from DATEIART.
      DATEIART = 2;
      INITANWENDUNG();
      KOPFART = 1;
      break;
    case 8:
      MMENUENDE();
      break;
    default:
      break;
  }
}

void SIMULATIONSMENU() {
  const ARTEINGABESTRING lines = screen_lines(texts().simulation_menu);
  const int line = choose(2, 7, SIMULATIONSART, lines_of({1, 2, 3, 4, 5, 7}), lines);
  // Orbits of another model than DATEIART names (after a fast run started
  // in the simplified model, or after the medieval picture), or of other
  // planets than the real system's (after a fast run with planets of the
  // class's choice), would be drawn as the wrong bodies: a run that goes on
  // starts anew instead.
  const bool goes_on =
      orbit_model == DATEIART && (orbit_model != 2 || orbit_planets == real_planets);
  switch (line) {
    case 1:
      INITKOORDINATEN();
      INITANWENDUNG();
      SIMULATIONSLAUF();
      break;
    case 2:
    case 4:
      if (!goes_on) {
        INITKOORDINATEN();
        INITANWENDUNG();
      }
      if (line == 2)
        SIMULATIONSLAUF();
      else
        run_to_next_event();
      break;
    case 3:
      if (const std::optional<REAL> moment = ask_moment()) go_to_moment(*moment);
      break;
    case 5:
      show_event_log();
      break;
    case 7:
      SCHNELLAUF();
      break;
    default:
      break;
  }
}

void DARSTELLUNGSMENU() {
  struct Option {
    bool* flag;
    std::string_view text;
  };
  const Texts& t = texts();
  // Lines 6 and 7 name the optional planets of the model in use.
  const bool real = DATEIART == 2;
  const std::string_view inner = real ? menu_name(real_planets.inner) : t.planet_a;
  const std::string_view outer = real ? menu_name(real_planets.outer) : t.planet_b;
  const std::array<Option, 13> options{{
      {nullptr, t.settings_title},
      {&PLANETEN, t.planet_symbols},
      {&BAHNEN, t.orbit_traces},
      {&ECK, t.quadrilateral},
      {&NETZ, t.grid},
      {nullptr, t.settings_separator},
      {&VENUS_, inner},
      {&MARS_, outer},
      {nullptr, t.settings_separator},
      {&UHR, t.clock},
      {&LEGENDE, t.legend},
      {&measurements_shown, t.measurements.option},
      {&time_marks_shown, t.time_marks},
  }};
  // An option that is on carries the check mark and two blanks, one that
  // is off three blanks.
  const std::string check_mark = cp437("√  ");
  const std::string no_mark = "   ";

  for (;;) {
    ARTEINGABESTRING lines{};
    for (std::size_t i = 0; i < options.size(); ++i) {
      const Option& o = options[i];
      lines[i] = cp437(o.text);
      if (o.flag != nullptr) lines[i] += *o.flag ? check_mark : no_mark;
    }
    const int line =
        choose(3, 12, DARSTELLUNGSART, lines_of({1, 2, 3, 4, 6, 7, 9, 10, 11, 12}), lines);
    if (line == 0) {
      SETAKCOLOR(White);
      return;
    }
    bool& flag = *options[static_cast<std::size_t>(line)].flag;
    flag = !flag;
    if (line == 4) WELTDEFINIEREN();
    if (line == 9) UHRRAHMEN(UHR);
    if (line == 10) PLANETENLEGENDE(LEGENDE);
    // The box names the planets that are shown.
    if (line == 11 || ((line == 6 || line == 7) && measurements_shown))
      measurements_frame(measurements_shown);
  }
}

void SYMBOLMENU() {
  const ARTEINGABESTRING lines = screen_lines(texts().symbol_menu);
  const std::int16_t kept = PUNKTART;
  PUNKTART = MFELDEINGABE_KOPF(4, 3, PUNKTART, lines);
  if (PUNKTART == 0) PUNKTART = kept;
}
