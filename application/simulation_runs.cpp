// Simulation runs: the normal run, which honours every display setting and
// goes on from the current state, and the fast run, a preview of the real
// model with larger steps that shows the planet symbols only. A first
// interaction freezes the picture with the moving elements visible, a
// second one takes them away and returns to the menu bar.
//
// While a picture stands frozen, single steps go forward and back: a step
// forward is the run's next step, a step back takes the last step's traces
// and marks away again (the record has the colours they covered). A normal
// run may also stop by itself at the next event of a shown planet, and a
// new simulation may go to a moment at once: its steps are reckoned without
// drawing, into the record, and the windows shown as they would stand.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "application/time_marks.h"
#include "application/trace_record.h"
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
// Two moments this close are one: a run's sums of steps differ in their
// last digits from the same moment reached another way.
constexpr REAL kSameMoment = 1e-9;
// A run reckoned without drawing lets the host have its turn this often.
constexpr long kStepsBetweenLooks = 4096;
// The menu's lines that the runs leave highlighted.
constexpr std::int16_t kGoOnLine = 2;
constexpr std::int16_t kNextEventLine = 4;
constexpr std::int16_t kFastRunLine = 7;

enum class Kind { Normal, Fast };

REAL step_of(Kind kind) {
  return kind == Kind::Fast ? DT_SCHNELL : DT;
}

// The moving elements, drawn in XOR mode: a second call takes them away.
void show_moving(Kind kind) {
  if (kind == Kind::Fast) {
    ZEICHNESYMBOLE();
    return;
  }
  if (ECK) {
    MOMENTAN = true;
    ZEICHNEECK();
  }
  if (PLANETEN) ZEICHNESYMBOLE();
}

void hide_moving(Kind kind) {
  if (kind == Kind::Fast) {
    ZEICHNESYMBOLE();
    return;
  }
  if (ECK) {
    ZEICHNEECK();
    MOMENTAN = false;
  }
  if (PLANETEN) ZEICHNESYMBOLE();
}

// What a step of a normal run leaves at T: the positions, the table's row,
// the clock, the box, the traces and the time marks.
void draw_normal_step() {
  BERECHNEKOORDINATEN();
  table_step();
  if (UHR) UHRZEIT();
  if (measurements_shown) show_measurements();
  record_step(T);
  if (BAHNEN) ZEICHNEBAHNPUNKTE();
  draw_time_marks();
}

void draw_fast_step() {
  BERECHNEKOORDINATEN();
  table_step();
  if (measurements_shown) show_measurements();
}

// An event of a planet that is shown, after `after` up to T.
bool shown_event_since(REAL after) {
  for (const SkyEvent& event : events_between(orbit_setup(), after, T))
    if (event.planet == 0 ? VENUS_ : MARS_) return true;
  return false;
}

// Two buttons below the clock for the mouse, a step back and a step
// forward, in the style of the key-prompt button. They appear with the
// pointer once the mouse moves, so a frozen picture left alone looks as it
// always did, and go when the pause ends.
class StepButtons {
 public:
  StepButtons() : x_(MOUSEX), y_(MOUSEY) {}
  StepButtons(const StepButtons&) = delete;
  StepButtons& operator=(const StepButtons&) = delete;
  ~StepButtons() {
    if (!shown_) return;
    HIDEMOUSE();
    PutImage(kLeft, kTop, under_.get(), CopyPut);
  }

  // After a look at the mouse: shown once it has moved.
  void follow_mouse() {
    if (!MOUSE_INSTALLED || shown_ || (MOUSEX == x_ && MOUSEY == y_)) return;
    under_ = std::make_unique<std::uint8_t[]>(ImageSize(kLeft, kTop, kRight, kBottom));
    GetImage(kLeft, kTop, kRight, kBottom, under_.get());
    draw(kBack, texts().step_back_button);
    draw(kForward, texts().step_forward_button);
    shown_ = true;
    SHOWMOUSE();
  }

  // A click on a button is its step; any other ends the pause.
  FrozenRequest at_click() const {
    if (shown_ && inside(kBack)) return FrozenRequest::Back;
    if (shown_ && inside(kForward)) return FrozenRequest::Forward;
    return FrozenRequest::Done;
  }

  // The pointer is away while the picture changes.
  void hide_pointer() const {
    if (shown_) HIDEMOUSE();
  }
  void show_pointer() const {
    if (shown_) SHOWMOUSE();
  }

 private:
  // Below the clock, between the legend and the box of measurements.
  static constexpr int kLeft = 268;
  static constexpr int kTop = 450;
  static constexpr int kRight = 445;
  static constexpr int kBottom = 471;
  static constexpr R_INTE kBack{270, 452, 353, 469};
  static constexpr R_INTE kForward{360, 452, 443, 469};

  static bool inside(const R_INTE& box) {
    return CLICK_MOUSEX >= box.X1 && CLICK_MOUSEX <= box.X2 && CLICK_MOUSEY >= box.Y1 &&
           CLICK_MOUSEY <= box.Y2;
  }

  // Light grey with a two-pixel bevel, White above and left, DarkGray
  // below and right, the text in Black in the middle.
  static void draw(const R_INTE& box, std::string_view label) {
    SetFillStyle(SolidFill, LightGray);
    Bar(box.X1, box.Y1, box.X2, box.Y2);
    SetFillStyle(EmptyFill, 0);
    for (int i = 0; i < 2; ++i) {
      SetColor(White);
      Line(box.X1 + i, box.Y1, box.X1 + i, box.Y2 - i);
      Line(box.X1, box.Y1 + i, box.X2 - i, box.Y1 + i);
      SetColor(DarkGray);
      Line(box.X2 - i, box.Y1 + i, box.X2 - i, box.Y2);
      Line(box.X1 + i, box.Y2 - i, box.X2, box.Y2 - i);
    }
    const std::string text = cp437(label);
    const int width = 8 * static_cast<int>(text.size());
    SetColor(Black);
    OutTextXY((box.X1 + box.X2 + 1 - width) / 2, box.Y1 + 5, text);
    SetColor(AKCOLOR);
  }

  std::uint16_t x_;
  std::uint16_t y_;
  bool shown_ = false;
  std::unique_ptr<std::uint8_t[]> under_;
};

// The frozen picture and its single steps, until an interaction that is no
// step ends the pause. The moments stepped forward from are kept, so that
// stepping back returns to them exactly; before them a step back goes one
// time step back, down to the start. A run that reached the end of the
// dates the real system shows says so until it steps back.
class Pause {
 public:
  Pause(Kind kind, bool at_range_end) : kind_(kind), note_(at_range_end) {
    if (note_) range_end_note(true);
  }
  Pause(const Pause&) = delete;
  Pause& operator=(const Pause&) = delete;
  ~Pause() {
    if (note_) range_end_note(false);
  }

  void hold() {
    StepButtons buttons;
    for (;;) {
      FrozenRequest request = frozen_request();
      buttons.follow_mouse();
      if (request == FrozenRequest::Click) request = buttons.at_click();
      if (request == FrozenRequest::Done) return;
      if (request == FrozenRequest::Nothing) continue;
      if (!(request == FrozenRequest::Forward ? can_step_forward() : can_step_back())) {
        BEEP();
        continue;
      }
      buttons.hide_pointer();
      hide_moving(kind_);
      if (request == FrozenRequest::Forward)
        step_forward();
      else
        step_back();
      show_moving(kind_);
      buttons.show_pointer();
    }
  }

 private:
  bool can_step_forward() const { return orbit_moment_in_range(T + step_of(kind_)); }

  REAL back_target() const {
    if (!earlier_.empty()) return earlier_.back();
    return std::max<REAL>(0, T - step_of(kind_));
  }

  bool can_step_back() const {
    return T > kSameMoment && (kind_ == Kind::Fast || record_reaches(back_target()));
  }

  void step_forward() {
    earlier_.push_back(T);
    T = T + step_of(kind_);
    if (kind_ == Kind::Fast)
      draw_fast_step();
    else
      draw_normal_step();
    end_table_run();
  }

  void step_back() {
    const REAL target = back_target();
    if (!earlier_.empty()) earlier_.pop_back();
    if (note_) {
      range_end_note(false);
      note_ = false;
    }
    if (kind_ == Kind::Normal) {
      take_back_after(target);
      marks_taken_back(target);
    }
    T = target;
    BERECHNEKOORDINATEN();
    if (kind_ == Kind::Normal && UHR) UHRZEIT();
    if (measurements_shown) show_measurements();
  }

  Kind kind_;
  bool note_;
  std::vector<REAL> earlier_;
};

// Without a mouse the key that stopped the run is still waiting and is
// taken first.
void hold_frozen_picture(Kind kind, bool stopped_by_key, bool at_range_end) {
  if (!MOUSE_INSTALLED && stopped_by_key) CH = ReadKey();
  Pause(kind, at_range_end).hold();
}

void clean_up(std::int16_t next_run) {
  SetWriteMode(CopyPut);
  SETAKCOLOR(White);
  ENDE = false;
  SIMULATIONSART = next_run;
  KOPFART = 2;
}

void normal_run(bool to_next_event) {
  ZENTRALKOERPER();
  begin_table_run();
  bool asked = false;
  bool at_range_end = false;
  // The moment of the step before, once the run has taken one.
  std::optional<REAL> before;
  do {
    draw_normal_step();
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
    asked = INTERAKTION();
    const bool event = to_next_event && before && shown_event_since(*before);
    at_range_end = !asked && !orbit_moment_in_range(T + DT);
    if (asked || event || at_range_end) {
      show_moving(Kind::Normal);
      ENDE = true;
    } else {
      before = T;
      T = T + DT;
    }
  } while (!ENDE);
  end_table_run();
  hold_frozen_picture(Kind::Normal, asked, at_range_end);
  hide_moving(Kind::Normal);
  clean_up(to_next_event ? kNextEventLine : kGoOnLine);
}

}  // namespace

void SIMULATIONSLAUF() {
  normal_run(false);
}

void run_to_next_event() {
  normal_run(true);
}

void go_to_moment(REAL years) {
  INITKOORDINATEN();
  INITANWENDUNG();
  ZENTRALKOERPER();
  begin_table_run();
  prepare_time_marks(years);
  record_only = true;
  for (long steps = 1;; ++steps) {
    record_step(T);
    BERECHNEKOORDINATEN();
    table_step();
    if (BAHNEN) ZEICHNEBAHNPUNKTE();
    draw_time_marks();
    if (T >= years - kSameMoment || !orbit_moment_in_range(T + DT)) break;
    T = T + DT;
    if (steps % kStepsBetweenLooks == 0) KeyPressed();
  }
  record_only = false;
  show_recorded();
  if (UHR) UHRZEIT();
  if (measurements_shown) show_measurements();
  end_table_run();
  show_moving(Kind::Normal);
  hold_frozen_picture(Kind::Normal, false, false);
  hide_moving(Kind::Normal);
  clean_up(kGoOnLine);
}

void SCHNELLAUF() {
  const std::int16_t own_symbols = PUNKTART;
  const std::int16_t own_model = DATEIART;
  // The fast run shows the real model it always shows: Venus, the Earth and
  // Mars, whatever planets the class chose.
  const PlanetChoice own_planets = real_planets;
  PUNKTART = 2;
  DATEIART = 2;
  real_planets = kDefaultPlanets;
  DT_SCHNELL = kFastStepFactor * DT;
  if (DT_SCHNELL > kLargestFastStep) DT_SCHNELL = kLargestFastStep;
  INITKOORDINATEN();
  BLAU();
  WELTDEFINIEREN();
  PLANETENLEGENDE(LEGENDE);
  ZENTRALKOERPER();
  begin_table_run();
  bool asked = false;
  bool at_range_end = false;
  do {
    draw_fast_step();
    ZEICHNESYMBOLE();
    Delay(kFlashMs);
    ZEICHNESYMBOLE();
    asked = INTERAKTION();
    at_range_end = !asked && !orbit_moment_in_range(T + DT_SCHNELL);
    if (asked || at_range_end) {
      show_moving(Kind::Fast);
      ENDE = true;
    } else {
      T = T + DT_SCHNELL;
    }
  } while (!ENDE);
  end_table_run();
  hold_frozen_picture(Kind::Fast, asked, at_range_end);
  hide_moving(Kind::Fast);
  clean_up(kFastRunLine);
  PUNKTART = own_symbols;
  DATEIART = own_model;
  real_planets = own_planets;
}
