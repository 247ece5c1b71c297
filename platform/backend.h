// The whole surface a back end provides: a clock, a wait for host input, the
// presented picture, the speaker and the calendar. Everything else (pages, drawing, fonts,
// keyboard buffer, mouse driver, script, and the pacer that decides when to
// wait and when to present) is shared code.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/rows.h"
#include "platform/screen.h"

namespace vpc {

// What the pacer needs to know of a host.
struct HostFigures {
  // False: the clock is virtual (headless). A wait moves it to its end at
  // once, nothing is presented and nothing is idle.
  bool real_time = true;
  // Frames go through the afterglow (platform/afterglow.h).
  bool afterglow = false;
  // The virtual PC sleeps once it is ahead of the clock by this much.
  std::int64_t least_sleep_us = 1000;
  // A wait that overran makes the following time shorter by at most this.
  std::int64_t most_credit_us = 1000;
  // While the program is busy, the host gets its turn for input (and, in a
  // browser, to show the picture) at least this often.
  std::int64_t pump_us = 1000;
  // Busy polling reads the clock only at every this many polls.
  int polls_per_clock_read = 1;
  // Idle polling waits this long at each poll (input ends the wait at once);
  // no wait on the host is longer, so that an ending signal is heeded.
  std::int64_t idle_wait_us = 16000;
  // At speed max each keyboard check and mouse request still costs this many
  // nanoseconds, so that a busy loop moves a virtual clock forward.
  std::int64_t least_poll_ns = 0;
};

// The window's figures: a wait is one wait on the display's connection,
// which input and an ending signal end at once, so a busy program gives the
// host its turn once a frame and idle polling waits 50 ms at a time; the
// virtual PC sleeps in slices of 4 ms with as much credit, which a run's
// pace does not notice and which spare the host most of its wakeups.
inline HostFigures window_figures(bool afterglow) {
  HostFigures figures;
  figures.afterglow = afterglow;
  figures.pump_us = 16000;
  figures.least_sleep_us = 4000;
  figures.most_credit_us = 4000;
  figures.idle_wait_us = 50000;
  return figures;
}

// A browser page's: a turn of its event loop costs more than the window's
// event pump, and so does reading its clock; its waits come in turns of the
// event loop and timers that fire late, so the virtual PC sleeps in steps of
// 4 ms and keeps 4 ms of an overrun; every turn back into the program costs
// a rewind of its stack, and a page has no signals to heed.
inline HostFigures browser_figures() {
  HostFigures figures;
  figures.afterglow = true;
  figures.pump_us = 4000;
  figures.polls_per_clock_read = 32;
  figures.least_sleep_us = 4000;
  figures.most_credit_us = 4000;
  figures.idle_wait_us = 50000;
  return figures;
}

class Backend {
 public:
  virtual ~Backend() = default;

  virtual HostFigures figures() const = 0;

  // Microseconds since the back end started, on its own clock.
  virtual std::int64_t now_us() = 0;

  // Hands the host its turn: takes the pending input and waits until the
  // clock reaches `until_us` or input arrives, whichever is first; returns at
  // once (after taking the input) when `until_us` has passed. True when
  // input arrived. A real clock returns within about 0.1 ms of `until_us`.
  virtual bool wait_events(std::int64_t until_us) = 0;

  // Shows `frame`, the picture as composed for presenting, whose rows
  // `changed` differ from the frame presented before (all of them at the
  // first present and whenever the host asked for a fresh picture).
  virtual void present(const Picture& frame, const Rows& changed) = 0;

  // Speaker: a square wave of `hz` until stop_tone.
  virtual void start_tone(unsigned hz) = 0;
  virtual void stop_tone() = 0;

  // The date today. The default is the host's calendar in its local time
  // zone, the one place where the virtual PC looks at it.
  virtual CalendarDate today() { return host_today(); }
  static CalendarDate host_today();

  // The mouse driver moved the pointer on the program's behalf (a set
  // position or a new area); a window may move the host cursor to match.
  virtual void pointer_moved_by_program(int /*x*/, int /*y*/) {}

  // The program ends with `code`; a back end that cannot unwind may end the
  // process here. The default unwinds to the program entry.
  virtual void end_program(int code);
};

}  // namespace vpc
