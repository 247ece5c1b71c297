// The date dialogue of the real system at a date: a small window under the
// menu bar's file title, in the manner of the time-step dialogue. Its title
// shows the form the language writes a date in; the field starts with the
// date it is given. A text that is no date from 1900-01-01 to 2100-12-31
// sounds two beeps with a short silence between them and is edited again,
// the range of dates standing in place of the title until the next key or
// click; Escape leaves without a date.
#include "application/calendar_dates.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/save_under_window.h"
#include "mouse_toolkit/number_entry.h"
#include "platform/interface/console.h"

namespace {

// The window, and the field of ten cells in the middle of its second line.
constexpr int kLeft = 4;
constexpr int kTop = 15;
constexpr int kRight = 172;
constexpr int kBottom = 46;
constexpr int kFieldX = 44;
constexpr int kFieldY = 14;
constexpr int kFieldCells = 10;
// The silence between the two beeps of a refusal, so that they are heard as
// two.
constexpr unsigned kBeepGapMs = 150;

void show_title() {
  TEXTAUSGABE(4, 4, cp437(texts().date_title));
}

}  // namespace

std::optional<CalendarDate> ask_sky_date(CalendarDate shown) {
  FENSTER(kLeft, kTop, kRight, kBottom, 1);
  std::string text = local_date(shown);
  std::optional<CalendarDate> taken;
  show_title();
  // After a refusal the range stands in place of the title until the next
  // key or click.
  void (*at_first_key)() = nullptr;
  for (;;) {
    const std::optional<std::string> typed =
        text_field_entry(kFieldX, kFieldY, text, kFieldCells, at_first_key);
    if (!typed) break;
    taken = parse_typed_date(*typed);
    if (taken && is_sky_date(*taken)) break;
    taken.reset();
    BEEP();
    Delay(kBeepGapMs);
    BEEP();
    TEXTINVERSE(4, 4, cp437(texts().sky_range));
    at_first_key = show_title;
    text = *typed;
  }
  FENSTER(kLeft, kTop, kRight, kBottom, 0);
  return taken;
}
