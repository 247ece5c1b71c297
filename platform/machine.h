// The virtual PC's shared state: the two pages, the keyboard buffer, the
// mouse driver's state, the speaker and the input script. Back ends feed host
// input in and present what `compose_visible` gives them; the device,
// console and mouse driver work on this state and never know the back end.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/graphics_device.h"
#include "platform/pc_keys.h"
#include "platform/script.h"

namespace vpc {

// Thrown through the program to end it with an exit code.
struct ProgramExit {
  int code;
};

inline constexpr std::size_t kKeyBufferSize = 15;

inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;
inline constexpr std::uint16_t kMiddleButton = 4;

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

using Page = std::array<std::array<std::uint8_t, kScreenWidth>, kScreenHeight>;
using Picture = Page;

struct Machine {
  std::array<Page, kPageCount> pages{};
  int active_page = 0;
  int visual_page = 0;
  // Bumped whenever the visible picture may have changed.
  std::uint64_t generation = 0;

  std::deque<KeyPress> keys;
  // Scan code still owed by ReadKey after it delivered a 0.
  std::optional<std::uint8_t> pending_scan;

  MouseState mouse;

  bool mute = false;
  unsigned tone_hz = 0;
  // Written and flushed a line at a time; its owner closes it. Set to
  // nullptr after the first write that fails.
  std::FILE* sound_log = nullptr;
  std::string sound_log_name;
  // A shot or the sound log could not be written completely.
  bool output_incomplete = false;

  Script script;
  std::int64_t script_time_us = 0;
  // Where the window's screenshot key saves (empty: the user's pictures folder).
  std::string shot_dir;
  // Headless: input comes from the script alone, so the program ends (code
  // 3) when it waits for a key after the script is done, or runs on too long.
  bool bounded_by_script = false;
};

Machine& machine();

// Fresh machine state (tests; the program starts with one).
void reset_machine();

void attach_backend(Backend* backend);
Backend& backend();
bool has_backend();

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

// Every keyboard check and mouse request passes here: the back end's poll,
// then the script commands that are due.
void poll();

// Carry out the script commands due at the back end's clock.
void run_due_commands();

// Due time of the next script command, if any.
std::optional<std::int64_t> next_command_due_us();

bool script_finished();

// The visible page, with the mouse pointer composed in when asked and shown.
void compose_visible(Picture& out, bool with_pointer);

// True while the driver shows the pointer.
bool pointer_visible();

// Write the visible page as a PNG, replacing `path` as a whole; on failure
// one line on standard error, nothing left behind, and the output marked
// incomplete.
void take_shot(const std::string& path, bool with_pointer);

// Write the visible page, without the pointer, as a new PNG in `dir`:
// `stem`.png, or `stem`-2.png and so on when that name is taken; an existing
// file is never replaced, and a failure takes up no name. Returns the path,
// or an empty text after one line on standard error (the output marked
// incomplete).
std::string take_new_shot(const std::string& dir, const std::string& stem);

// Speaker changes, with the sound log.
void speaker_on(unsigned hz);
void speaker_off();

// Mark the visible picture changed (the device calls this after drawing on
// the visible page).
inline void picture_changed() {
  ++machine().generation;
}

}  // namespace vpc
