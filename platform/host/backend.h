// The seam between the virtual PC and a host, in both directions: what a
// back end provides (a clock, a wait for host input, the presented picture,
// the speaker, the calendar, saving a file for the user, full screen), and
// everything a back end may call back (host keys through the one key route,
// the mouse, the host's own actions, a fresh picture). A back end is a
// class derived from Backend that includes this header and the screen's
// pictures-to-pixels helpers it needs, and nothing else of the virtual PC:
// pages, drawing, fonts, keyboard buffer, mouse driver, script, shots' names
// and pictures, and the pacer that decides when to wait and when to present
// are shared code.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interface/console.h"
#include "platform/interface/pc_keys.h"
#include "platform/interface/screen.h"
#include "platform/pixels/present.h"
#include "platform/pixels/rows.h"
#include "platform/pixels/scaling.h"

namespace vpc {

// What the pacer needs to know of a host.
struct HostFigures {
  // False: the clock is virtual (headless). A wait moves it to its end at
  // once, nothing is presented and nothing is idle.
  bool real_time = true;
  // Frames go through the afterglow (platform/pixels/afterglow.h).
  bool afterglow = false;
  // The virtual PC sleeps once it is ahead of the clock by this much.
  std::int64_t least_sleep_us = 1000;
  // While a run's steps hold in silence with the afterglow, which shows a
  // step's holds joined at its end and nothing at a hold's own time, the
  // virtual PC sleeps at the end of a step whose frame is due, and before
  // only once it is this far ahead (0: the least sleep, at every hold).
  std::int64_t run_sleep_us = 0;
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
// host its turn once a frame and idle polling waits 100 ms at a time (10
// wakeups a second while the program waits for the user); the
// virtual PC sleeps in slices of 8 ms, which a run's pace does not notice
// (frames are shown at its still points only) and which spare the host
// most of its wakeups, with 8 ms of credit: a program that waited for input
// stands that far behind the clock when it comes, so that its answer's
// first 16 ms of drawing run without a sleep (the heaviest pull-down takes
// 24 ms of the virtual PC's time). A run's steps, whose holds the afterglow
// shows joined at each step's end, sleep at the step's end that shows a
// frame, and within a step only 48 ms ahead (a step with symbols and the
// quadrilateral takes about 32): one wakeup a frame, not one a hold.
inline HostFigures window_figures(bool afterglow) {
  HostFigures figures;
  figures.afterglow = afterglow;
  figures.pump_us = 16000;
  figures.least_sleep_us = 8000;
  figures.run_sleep_us = 48000;
  figures.most_credit_us = 8000;
  figures.idle_wait_us = 100000;
  return figures;
}

// A browser page's: the window's, with the afterglow, since the page's
// waits too come late (in turns of the event loop and timers that fire
// late) and every turn back into the program costs a rewind of its stack;
// but the page shows its picture only when the program yields, so a busy
// program yields every 4 ms and sleeps in steps of 4 ms (a run's steps
// too); it is forgiven up to 16 ms, a frame of the display, since its
// timers fire late while the page is still being laid out (the first one
// about 9 ms), which would otherwise hold its first picture back by that
// much; it idles in waits of 50 ms, and reading its clock costs more than
// the window's, so busy polling reads it at every 32nd poll.
inline HostFigures browser_figures() {
  HostFigures figures = window_figures(true);
  figures.pump_us = 4000;
  figures.least_sleep_us = 4000;
  figures.run_sleep_us = 0;
  figures.most_credit_us = 16000;
  figures.idle_wait_us = 50000;
  figures.polls_per_clock_read = 32;
  return figures;
}

// The keys and buttons of the host that the program never sees.
enum class HostAction {
  SlowerSpeed,       // one speed step down
  FasterSpeed,       // one speed step up
  Screenshot,        // the screen as a picture
  Worksheet,         // the worksheet picture of the screen
  Table,             // the last run's table of measurements
  ToggleFullScreen,  // full screen on or off
};

// What a host action saves.
enum class Saved { Screenshot, Worksheet, Table };

// A file a host action saves for the user, named and made by the shared
// code: `stem` + `extension` ("orbisduo-20261201-101500.png"). A picture is
// `width` x `height` colour numbers of `palette`, row by row (the screen's
// 640 x 480 in its colours, or the worksheet's in the print palette); the
// table is its bytes.
struct HostFile {
  Saved what = Saved::Screenshot;
  std::string stem;
  std::string_view extension;
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  std::span<const Rgb> palette;
  std::vector<std::uint8_t> bytes;

  bool is_picture() const { return what != Saved::Table; }
};

// What became of a saved file: the path it took, or the line that says why
// it could not be saved; neither where the host hands it on (a download).
struct SaveOutcome {
  std::string path;
  std::string failure;
};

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
  // zone (platform/host/host_calendar.cpp, the one place where the virtual
  // PC looks at the host's calendar and wall clock).
  virtual CalendarDate today() { return host_today(); }
  static CalendarDate host_today();
  // The host's wall clock now, for the time in the names of the files the
  // host's actions save.
  static std::time_t host_time();

  // The mouse driver moved the pointer on the program's behalf (a set
  // position or a new area); a window may move the host cursor to match.
  virtual void pointer_moved_by_program(int /*x*/, int /*y*/) {}

  // The program ends with `code`; a back end that cannot unwind may end the
  // process here. The default unwinds to the program entry.
  virtual void end_program(int code);

  // Hands `file` to the user: the window writes it as a new file in the
  // shot folder (save_in_shot_folder), the page offers it as a download.
  virtual SaveOutcome save(const HostFile& file) = 0;

  // Switches full screen on or off; a host without one ignores it.
  virtual void toggle_full_screen() {}

  // The speed in the host's title ("orbisduo - Tempo 50 %") and, where it
  // has one, beside its speed buttons ("Tempo 50 %"): at the start of a run
  // and at every step.
  virtual void show_speed(const std::string& /*title*/, const std::string& /*label*/) {}

  // A line of feedback for the user (where a picture was saved, or why not).
  virtual void show_message(const std::string& /*line*/) {}
};

// What a back end may call, from its turns for input (Backend::wait_events)
// and its event handlers.

inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;
inline constexpr std::uint16_t kMiddleButton = 4;

// Key presses from the host or the script; a press into a full buffer is
// dropped and false returned.
bool push_key(KeyPress key);

// Host mouse: a screen position (kept inside the driver's area) and buttons.
void host_mouse_move(int x, int y);
void host_mouse_buttons(std::uint16_t buttons);
// A host button goes down at once; its release waits for the next mouse
// read that sees it down, so a quick click whose press and release arrive
// in one batch of host events (a tap, a remote desktop, a busy program) is
// never lost.
void host_mouse_press(std::uint16_t button);
void host_mouse_release(std::uint16_t button);

// The host's actions, the one handler for every back end: a speed step (and
// the speed shown), a picture or the table saved under its name, with the
// feedback on standard output and through show_message, full screen. A
// held key (`repeat`) steps the speed on, but saves or switches only once.
void host_action(HostAction action, bool repeat = false);

// Backend::save of a host that keeps files: `file` as a new file in the
// shot folder (the folder of --shot-dir, else the user's pictures folder):
// `stem`.png, or `stem`-2.png and so on, an existing file never replaced;
// the path, or the failure's line after it went to standard error (the
// output marked incomplete). Not in the page's build, which keeps no files.
SaveOutcome save_in_shot_folder(const HostFile& file);

// The host lost its picture or changed its size: the next turn presents all
// of it.
void host_picture_lost();

// Presents the picture as it stands at once (a host that ends the process
// shows the last picture so).
void host_present_now();

// A host key-down, in the terms of the one key route. The back end
// translates its own key identifiers into it.
struct HostKey {
  // The PC key it is, by the PC's key name ("Enter", "Up", "F1"), where the
  // key has no character; the host's F11 and F12 too. Empty otherwise.
  std::string_view name;
  // The letter key (A to Z) it is, for Ctrl and Alt; 0 for any other.
  char letter = 0;
  // The character the key types, where the host reports it with the key
  // (the page does; the window's characters come as text input).
  std::string_view character;
  bool ctrl = false;
  bool alt = false;
  // The left Alt key: the right one is AltGr on many layouts.
  bool left_alt = false;
  bool shift = false;
  // The system's own modifier (Cmd on a Mac).
  bool meta = false;
};

// What a key-down is for.
enum class KeyRoute {
  Press,   // `press` goes to the program
  Action,  // `action` goes to host_action
  Host,    // not the program's: the host does what it does with it (the
           // window's text input brings its character, the browser acts)
  Swallow  // nothing for the program, and nothing for the host either
};

struct KeyDown {
  KeyRoute route = KeyRoute::Host;
  KeyPress press;
  HostAction action = HostAction::Screenshot;
};

// How the host's own keys differ.
struct KeyRules {
  // F11 and F12 without Ctrl are the host's (the browser's full screen and
  // tools), not the actions' that the window gives them.
  bool function_keys_are_the_hosts = false;
  // A Ctrl or Alt combination the program does not know: the host's (a
  // browser's shortcut), else swallowed (so that no stray text arrives).
  bool unknown_combinations_are_the_hosts = false;
};

inline constexpr KeyRules kWindowKeys{};
inline constexpr KeyRules kPageKeys{true, true};

// The one key route of every back end.
KeyDown route_key(const HostKey& key, KeyRules rules);

}  // namespace vpc
