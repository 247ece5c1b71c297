// The hardware of the virtual PC, one plain global object: the two pages and
// the graphics device's settings, the keyboard buffer, the mouse driver's
// state and the speaker; and the back end and the operator it runs with
// while it is switched on. Back ends feed host input in and are shown what
// the pacer composes; the device, console and mouse driver work on this
// state and never know the back end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/host/backend.h"
#include "platform/interface/pc_keys.h"
#include "platform/interface/put_pixel.h"
#include "platform/interface/screen.h"
#include "platform/machine/operator.h"
#include "platform/machine/pointer.h"
#include "platform/machine/speed.h"
#include "platform/pixels/rows.h"

namespace vpc {

// Thrown through the program to end it with an exit code.
struct ProgramExit {
  int code;
};

inline constexpr std::size_t kKeyBufferSize = 15;

// The hardware: the pages and the device's settings (platform/interface/
// put_pixel.h), and the rest.
struct Machine : Surface {
  std::deque<KeyPress> keys;
  // Scan code still owed by ReadKey after it delivered a 0.
  std::optional<std::uint8_t> pending_scan;

  MouseState mouse;

  unsigned tone_hz = 0;
  // The speaker is not heard on the host (--mute); its changes still count.
  bool muted = false;
};

extern Machine g_machine;

inline Machine& machine() {
  return g_machine;
}

// What the machine of a run has.
struct Hardware {
  // A mouse driver is present.
  bool mouse = true;
  bool muted = false;
  int speed = 100;
};

// The machine switched on for a run on `backend`, operated by `op` (both
// outlive it): fresh hardware, and the pacer at the speed given from the
// back end's clock.
void switch_on(Backend& backend, Operator& op, const Hardware& hardware);
// The speaker silenced, the back end and the operator detached.
void switch_off();

// The back end and the operator of the run.
Backend& backend();
bool has_backend();
Operator& machine_operator();

// Every keyboard check and mouse request passes here with its cost: the
// pacer's poll, then the input that is due. `what` says whether the program
// asks for input there or only sets the mouse pointer (pacing.h, rule 6).
void poll(Cost kind, PollKind what = PollKind::Input);

// The operator's input that is due, after a delay.
void carry_out_due_input();

// The page the program shows.
inline const Page& visible_page() {
  return machine().pages[machine().visual_page];
}

// Rows `first` to `last` of the visible page may have changed.
inline void rows_changed(int first, int last) {
  Machine& m = machine();
  const std::uint64_t generation = ++m.generation;
  if (first < 0) first = 0;
  if (last >= kScreenHeight) last = kScreenHeight - 1;
  for (int y = first; y <= last; ++y) m.row_generation[static_cast<std::size_t>(y)] = generation;
}

// All of the visible picture may have changed (a new mode, another page).
inline void picture_changed() {
  rows_changed(0, kScreenHeight - 1);
}

// The pointer appeared, went, moved or took a new shape: the picture
// changed, but not the page (its rows are the frame's to compose).
inline void pointer_changed() {
  ++machine().generation;
}

// The rows of the visible page drawn on after `generation`.
Rows rows_changed_since(std::uint64_t generation);

// The device drew on rows `first` to `last` of the active page: the picture
// changed there if it is visible.
inline void active_rows_drawn(int first, int last) {
  if (machine().active_page == machine().visual_page) rows_changed(first, last);
}

// The device was asked to draw on the active page but nothing fell inside
// the viewport: drawing all the same, and the picture's generation moves on
// if it is visible.
inline void active_page_drawn() {
  if (machine().active_page == machine().visual_page) ++machine().generation;
}

}  // namespace vpc
