// The time-step dialogue: a small window under the menu bar's Timing title
// that shows the step of a run in days and takes a new one. The model keeps
// the step in Earth years; a value outside 0.01 to 10 days sounds two beeps
// and is edited again, so only an accepted value ever reaches DT.
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/save_under_window.h"
#include "mouse_toolkit/number_entry.h"

namespace {

constexpr REAL kDaysPerYear = 365.25;
constexpr REAL kFewestDays = 0.01;
constexpr REAL kMostDays = 10;

}  // namespace

void TIMINGMENU() {
  FENSTER(430, 15, 550, 46, 1);
  REAL days = DT * kDaysPerYear;
  bool rejected = false;
  do {
    TEXTAUSGABE(4, 4, cp437(texts().time_step_title));
    TEXTAUSGABE(4, 14, cp437(texts().time_step_line));
    days = MZAHLEINGABE(50, 14, days, 4, 2);
    rejected = days < kFewestDays || days > kMostDays;
    if (rejected) {
      BEEP();
      BEEP();
    }
  } while (rejected);
  DT = days / kDaysPerYear;
  FENSTER(430, 15, 550, 46, 0);
}
