// Simulation runs: the normal run, which honours every display setting and
// goes on from the current state, and the fast run, a preview of the real
// model with larger steps that shows the planet symbols only. A first
// interaction freezes the picture with the moving elements visible, a
// second one takes them away and returns to the menu bar.
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/interaction.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"

std::int16_t orbit_model = 0;

namespace {

// How long the moving elements stay visible in each step.
constexpr unsigned kFlashMs = 10;
constexpr REAL kFastStepFactor = 10;
// Two days.
constexpr REAL kLargestFastStep = 8.0 / 1461.0;

// The frozen picture stays until a second interaction. Without a mouse the
// key that stopped the run is still waiting and is taken first; a run that
// reached the end of the dates the real system has stopped by itself and
// says so until then.
void hold_frozen_picture(bool at_range_end) {
  if (at_range_end) range_end_note(true);
  if (!MOUSE_INSTALLED && !at_range_end) CH = ReadKey();
  while (!INTERAKTION()) {
  }
  if (at_range_end) range_end_note(false);
}

void clean_up(std::int16_t next_run) {
  SetWriteMode(CopyPut);
  SETAKCOLOR(White);
  ENDE = false;
  SIMULATIONSART = next_run;
  KOPFART = 2;
}

}  // namespace

void SIMULATIONSLAUF() {
  ZENTRALKOERPER();
  begin_table_run();
  bool at_range_end = false;
  do {
    BERECHNEKOORDINATEN();
    table_step();
    if (UHR) UHRZEIT();
    if (measurements_shown) show_measurements();
    if (BAHNEN) ZEICHNEBAHNPUNKTE();
    if (ECK) {
      MOMENTAN = true;
      ZEICHNEECK();
      Delay(kFlashMs);
      ZEICHNEECK();
      MOMENTAN = false;
    }
    if (PLANETEN) {
      ZEICHNESYMBOLE();
      Delay(kFlashMs);
      ZEICHNESYMBOLE();
    }
    const bool asked = INTERAKTION();
    at_range_end = !asked && !orbit_moment_in_range(T + DT);
    if (asked || at_range_end) {
      if (ECK) {
        MOMENTAN = true;
        ZEICHNEECK();
      }
      if (PLANETEN) ZEICHNESYMBOLE();
      ENDE = true;
    } else {
      T = T + DT;
    }
  } while (!ENDE);
  end_table_run();
  hold_frozen_picture(at_range_end);
  if (ECK) {
    ZEICHNEECK();
    MOMENTAN = false;
  }
  if (PLANETEN) ZEICHNESYMBOLE();
  clean_up(2);
}

void SCHNELLAUF() {
  const std::int16_t own_symbols = PUNKTART;
  const std::int16_t own_model = DATEIART;
  PUNKTART = 2;
  DATEIART = 2;
  DT_SCHNELL = kFastStepFactor * DT;
  if (DT_SCHNELL > kLargestFastStep) DT_SCHNELL = kLargestFastStep;
  INITKOORDINATEN();
  BLAU();
  WELTDEFINIEREN();
  PLANETENLEGENDE(LEGENDE);
  ZENTRALKOERPER();
  begin_table_run();
  bool at_range_end = false;
  do {
    BERECHNEKOORDINATEN();
    table_step();
    if (measurements_shown) show_measurements();
    ZEICHNESYMBOLE();
    Delay(kFlashMs);
    ZEICHNESYMBOLE();
    const bool asked = INTERAKTION();
    at_range_end = !asked && !orbit_moment_in_range(T + DT_SCHNELL);
    if (asked || at_range_end) {
      ZEICHNESYMBOLE();
      ENDE = true;
    } else {
      T = T + DT_SCHNELL;
    }
  } while (!ENDE);
  end_table_run();
  hold_frozen_picture(at_range_end);
  ZEICHNESYMBOLE();
  clean_up(4);
  PUNKTART = own_symbols;
  DATEIART = own_model;
}
