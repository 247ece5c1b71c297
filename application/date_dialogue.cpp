// The date dialogue of the real system at a date: a small window under the
// menu bar's file title, in the manner of the time-step dialogue. Its title
// shows the form the language writes a date in; the field starts with the
// date it is given. A text that is no date from 1900-01-01 to 2100-12-31
// sounds two beeps and is edited again; Escape leaves without a date.
#include "application/calendar_dates.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/save_under_window.h"
#include "mouse_toolkit/number_entry.h"

namespace {

// The window, and the field of ten cells in the middle of its second line.
constexpr int kLeft = 4;
constexpr int kTop = 15;
constexpr int kRight = 172;
constexpr int kBottom = 46;
constexpr int kFieldX = 44;
constexpr int kFieldY = 14;
constexpr int kFieldCells = 10;

}  // namespace

std::optional<CalendarDate> ask_sky_date(CalendarDate shown) {
  FENSTER(kLeft, kTop, kRight, kBottom, 1);
  std::string text = local_date(shown);
  std::optional<CalendarDate> taken;
  for (;;) {
    TEXTAUSGABE(4, 4, cp437(texts().date_title));
    const std::optional<std::string> typed = text_field_entry(kFieldX, kFieldY, text, kFieldCells);
    if (!typed) break;
    taken = parse_typed_date(*typed);
    if (taken && is_sky_date(*taken)) break;
    taken.reset();
    BEEP();
    BEEP();
    text = *typed;
  }
  FENSTER(kLeft, kTop, kRight, kBottom, 0);
  return taken;
}
