// The menu bar and the application's pull-down menus: model choice and the
// medieval picture, the runs, the display settings, the symbol type.
//
// Each menu keeps its own memory (DATEIART, SIMULATIONSART, DARSTELLUNGSART,
// PUNKTART) as the line highlighted when it opens. A separator is an
// ordinary line to the menu toolkit, so choosing one opens the menu again
// at once; leaving without a choice gives the memory back its old value.
#include <array>
#include <string>

#include "application/choice_loop.h"
#include "application/orbisduo.h"
#include "graphics_toolkit/keyboard_menus.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/picture_loader.h"
#include "mouse_toolkit/interaction.h"
#include "mouse_toolkit/mouse_menus.h"
#include "platform/code_page_437.h"
#include "platform/graphics_device.h"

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
  titles[1] = " Datei       ";
  titles[2] = " Simulation  ";
  titles[3] = " Einstellung ";
  titles[4] = " Symbol-Art  ";
  titles[5] = " Timing      ";
  titles[6] = " Hilfe      ";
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
  ARTEINGABESTRING lines{};
  lines[0] = " Datei                ";
  lines[1] = " Vereinfachtes System ";
  lines[2] = " Reales        System ";
  lines[3] = " -------------------- ";
  lines[4] = " Welt im Mittelalter  ";
  lines[5] = " -------------------- ";
  lines[6] = " Ende                 ";
  const std::int16_t kept = DATEIART;
  switch (choose(1, 6, DATEIART, lines_of({1, 2, 4, 6}), lines)) {
    case 1:
    case 2:
      INITPARAMETER();
      INITANWENDUNG();
      KOPFART = 2;
      break;
    case 4:
      GRAFLOAD("welt1");
      WEITERBLAETTERN();
      // The orbits stay those of the model in use until the next new run or
      // model choice sets them up from DATEIART.
      DATEIART = 2;
      INITANWENDUNG();
      KOPFART = 1;
      break;
    case 6:
      MMENUENDE();
      DATEIART = kept;
      break;
    default:
      break;
  }
}

void SIMULATIONSMENU() {
  ARTEINGABESTRING lines{};
  lines[0] = " Simulation         ";
  lines[1] = " Simulation Neu     ";
  lines[2] = " Simulation weiter  ";
  lines[3] = " ------------------ ";
  lines[4] = " Schnell-Lauf       ";
  switch (choose(2, 4, SIMULATIONSART, lines_of({1, 2, 4}), lines)) {
    case 2:
      // Orbits of another model than DATEIART names (after a fast run
      // started in the simplified model, or after the medieval picture)
      // would be drawn as the wrong bodies: the run starts anew instead.
      if (orbit_model == DATEIART) {
        SIMULATIONSLAUF();
        break;
      }
      [[fallthrough]];
    case 1:
      INITKOORDINATEN();
      INITANWENDUNG();
      SIMULATIONSLAUF();
      break;
    case 4:
      SCHNELLAUF();
      break;
    default:
      break;
  }
}

void DARSTELLUNGSMENU() {
  struct Option {
    bool* flag;
    const char* on_text;
    const char* off_text;
  };
  // Lines 6 and 7 name the optional planets of the model in use.
  const bool real = DATEIART == 2;
  const std::array<Option, 11> options{{
      {nullptr, " Eingestellte Parameter ", nullptr},
      {&PLANETEN, " Planeten-Symbole    ", " Planeten-Symbole       "},
      {&BAHNEN, " Bahnspur            ", " Bahnspur               "},
      {&ECK, " Planeten-Eck        ", " Planeten-Eck           "},
      {&NETZ, " Gitternetz          ", " Gitternetz             "},
      {nullptr, " ---------------------- ", nullptr},
      {&VENUS_, real ? " Venus               " : " Planet A            ",
       real ? " Venus                  " : " Planet A               "},
      {&MARS_, real ? " Mars                " : " Planet B            ",
       real ? " Mars                   " : " Planet B               "},
      {nullptr, " ---------------------- ", nullptr},
      {&UHR, " Uhr                 ", " Uhr                    "},
      {&LEGENDE, " Legende             ", " Legende                "},
  }};
  // An option that is on carries the check mark and two blanks.
  const std::string check_mark = cp437("√  ");

  for (;;) {
    ARTEINGABESTRING lines{};
    for (std::size_t i = 0; i < options.size(); ++i) {
      const Option& o = options[i];
      if (o.flag == nullptr)
        lines[i] = o.on_text;
      else
        lines[i] = *o.flag ? o.on_text + check_mark : o.off_text;
    }
    const int line = choose(3, 10, DARSTELLUNGSART, lines_of({1, 2, 3, 4, 6, 7, 9, 10}), lines);
    if (line == 0) {
      SETAKCOLOR(White);
      return;
    }
    bool& flag = *options[static_cast<std::size_t>(line)].flag;
    flag = !flag;
    if (line == 4) WELTDEFINIEREN();
    if (line == 9) UHRRAHMEN(UHR);
    if (line == 10) PLANETENLEGENDE(LEGENDE);
  }
}

void SYMBOLMENU() {
  ARTEINGABESTRING lines{};
  lines[0] = " Symboltyp     ";
  lines[1] = " Buchstaben    ";
  lines[2] = " Astro-Symbole ";
  lines[3] = cp437(" Kreisflächen  ");
  const std::int16_t kept = PUNKTART;
  PUNKTART = MFELDEINGABE_KOPF(4, 3, PUNKTART, lines);
  if (PUNKTART == 0) PUNKTART = kept;
}
