// The virtual PC's shared state, in two plain global objects. The machine is
// the hardware: the two pages and the graphics device's settings, the
// keyboard buffer, the mouse driver's state and the speaker. The session is
// what drives and records it: the input script and where it stands, the
// sound log, the shot folder. Back ends feed host input in and present what
// `compose_visible` gives them; the device, console and mouse driver work on
// this state and never know the back end.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/host/backend.h"
#include "platform/interface/pc_keys.h"
#include "platform/interface/put_pixel.h"
#include "platform/interface/screen.h"
#include "platform/interface/table_output.h"
#include "platform/machine/script.h"
#include "platform/machine/speed.h"
#include "platform/pixels/present.h"
#include "platform/pixels/rows.h"

namespace vpc {

// Thrown through the program to end it with an exit code.
struct ProgramExit {
  int code;
};

inline constexpr std::size_t kKeyBufferSize = 15;

struct PointerShape {
  std::array<std::uint16_t, 16> screen_mask{};
  std::array<std::uint16_t, 16> cursor_mask{};
  int hot_x = 0;
  int hot_y = 0;
};

// The driver's own arrow, in place until the program selects a shape.
PointerShape driver_arrow();

struct MouseState {
  bool installed = true;
  int x = 320;
  int y = 240;
  std::uint16_t buttons = 0;
  // Buttons to release after the next read that has seen them pressed.
  std::uint16_t release_after_read = 0;
  int area_x1 = 0;
  int area_y1 = 0;
  int area_x2 = kScreenWidth - 1;
  int area_y2 = kScreenHeight - 1;
  // The driver's visibility counter: the pointer shows while it is 0.
  int show_count = -1;
  PointerShape shape = driver_arrow();
};

// The hardware of the virtual PC: the pages and the device's settings
// (platform/interface/put_pixel.h), and the rest.
struct Machine : Surface {
  std::deque<KeyPress> keys;
  // Scan code still owed by ReadKey after it delivered a 0.
  std::optional<std::uint8_t> pending_scan;

  MouseState mouse;

  unsigned tone_hz = 0;
};

// The file of --table (platform/interface/table_output.h).
struct TableFile {
  std::FILE* file = nullptr;
  std::string name;
  // The new file beside `name` until it is put in its place.
  std::string temporary;
  // A write failed: nothing more goes out, and the file goes at the end.
  bool failed = false;
};

enum class ShotKind {
  Screen,       // the screen as it is, 640 x 480
  WithPointer,  // the same with the mouse pointer drawn in, where it shows
  Worksheet,    // the worksheet picture (platform/pixels/worksheet.h)
};

// The names of the files the window and the page save: orbisduo-
// YYYYMMDD-HHMMSS, local time, and the worksheet suffix for a worksheet
// picture (platform/machine/host_texts.cpp). A screenshot, a worksheet
// picture and a table saved together (each within kPairSeconds of the
// first) share the first one's time, so that they pair by name; a second
// file of the same kind starts anew.
class ShotNames {
 public:
  static constexpr std::time_t kPairSeconds = 10;

  // The file name, without its extension, for `what` saved at `now`.
  std::string stem(Saved what, std::time_t now);

 private:
  std::string stamp_;
  std::time_t at_ = 0;
  std::array<bool, 3> taken_{};
};

// What drives the machine and what it records, for one run of the program.
struct Session {
  bool mute = false;
  // Written and flushed a line at a time; its owner closes it. Set to
  // nullptr after the first write that fails.
  std::FILE* sound_log = nullptr;
  std::string sound_log_name;
  TableFile table;
  TableMaker table_maker = nullptr;
  // A shot, the sound log or the table could not be written completely.
  bool output_incomplete = false;

  Script script;
  std::int64_t script_time_us = 0;
  // Where the window's screenshot key saves (empty: the user's pictures folder).
  std::string shot_dir;
  // The names of what the host's actions save in this run.
  ShotNames shot_names;
  // Writes the script's shots (platform/machine/shots.h); set by an entry whose
  // build writes PNG files, which the page's does not (it runs no script).
  void (*write_shot)(const std::string& path, ShotKind kind) = nullptr;
  // Headless: input comes from the script alone, so the program ends (code
  // 3) when it waits for a key after the script is done, or runs on too long.
  bool bounded_by_script = false;
};

extern Machine g_machine;
extern Session g_session;

inline Machine& machine() {
  return g_machine;
}
inline Session& session() {
  return g_session;
}

// How a run of the program on the virtual PC starts.
struct RunOptions {
  // The script, the sound log, the shot folder and the rest of the session.
  Session session;
  // A mouse driver is present.
  bool mouse = true;
  int speed = 100;
};

// One run of the program on the virtual PC, the one way to start and stop
// it: fresh hardware, the session given, the pacer started at the speed
// given on `backend` (which outlives the run); at the end the speaker is
// silenced and the back end detached.
class Run {
 public:
  explicit Run(Backend& backend, RunOptions options = {});
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Runs `program` to its end: 0 when it returns, else the code it ended
  // with (Backend::end_program, an ending signal).
  int execute(void (*program)());
};

// The back end of the run.
Backend& backend();
bool has_backend();

// The speed in the host's title and beside its speed buttons: at the start
// of a run and at every step (platform/machine/host_actions.cpp).
void show_host_speed();

// Every keyboard check and mouse request passes here with its cost: the
// pacer's poll, then the script commands that are due.
void poll(Cost kind);

// Carry out the script commands due at the back end's clock.
void run_due_commands();

// Due time of the next script command, if any.
std::optional<std::int64_t> next_command_due_us();

bool script_finished();

// The visible page, with the mouse pointer composed in when asked and shown.
void compose_visible(Picture& out, bool with_pointer);

// The mouse pointer drawn onto `out`, when the driver shows it.
void compose_pointer(Picture& out);

// The rows the pointer covers on the screen while the driver shows it.
Rows pointer_rows();

// The page the program shows.
inline const Page& visible_page() {
  return machine().pages[machine().visual_page];
}

// True while the driver shows the pointer.
bool pointer_visible();

// The picture of a shot of that kind, the one way from the visible page to
// a saved picture, for the script's shots, the window's keys and the page's
// buttons: its size, its palette and its colour numbers, row by row, valid
// until the next shot picture.
struct ShotPicture {
  int width = kScreenWidth;
  int height = kScreenHeight;
  std::span<const Rgb> palette;
  const std::uint8_t* pixels = nullptr;
};
ShotPicture shot_picture(ShotKind kind);

// A shot of that kind as a file to save under `stem`: its picture, as PNG.
HostFile shot_file(ShotKind kind, std::string stem);

// Speaker changes, with the sound log.
void speaker_on(unsigned hz);
void speaker_off();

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
