// The machine's shared state and the input script's clock-driven replay.
//
// A keyboard check or mouse request calls poll(): the pacer's poll (its cost
// on the clock, the host's turn for input and presenting), then every script
// command whose time has come. So the program only ever sees input at the
// points where it asks for it, which keeps headless runs reproducible.
#include "platform/machine/machine.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/machine/host_texts.h"
#include "platform/machine/pacing.h"
#include "platform/machine/signals.h"
#include "platform/pixels/worksheet.h"

namespace vpc {
namespace {

Backend* g_backend = nullptr;

// The program may run on this long after the script's last command.
constexpr std::int64_t kRunOnUs = 60'000'000;

int clamp_to(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

void execute(const ScriptCommand& cmd) {
  Machine& m = machine();
  switch (cmd.kind) {
    case CommandKind::Key:
      push_key(KeyPress{cmd.ch, cmd.scan});
      break;
    case CommandKind::Type:
      for (char c : cmd.text) push_key(KeyPress{static_cast<std::uint8_t>(c), 0});
      break;
    case CommandKind::Mouse:
      host_mouse_move(cmd.x, cmd.y);
      break;
    case CommandKind::Press:
      host_mouse_buttons(m.mouse.buttons | cmd.button);
      break;
    case CommandKind::Release:
      host_mouse_buttons(m.mouse.buttons & ~cmd.button);
      break;
    case CommandKind::Click:
      host_mouse_buttons(m.mouse.buttons | cmd.button);
      m.mouse.release_after_read |= cmd.button;
      break;
    case CommandKind::Shot:
      if (session().write_shot == nullptr) {
        std::cerr << "orbisduo: shot " << cmd.text << ": this build writes no pictures\n";
        session().output_incomplete = true;
        break;
      }
      session().write_shot(cmd.text, cmd.worksheet      ? ShotKind::Worksheet
                                     : cmd.with_pointer ? ShotKind::WithPointer
                                                        : ShotKind::Screen);
      break;
    case CommandKind::Quit:
      backend().end_program(0);
      break;
  }
}

}  // namespace

void Backend::end_program(int code) {
  throw ProgramExit{code};
}

PointerShape driver_arrow() {
  PointerShape arrow;
  arrow.screen_mask = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                       0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
  arrow.cursor_mask = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                       0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
  return arrow;
}

Machine g_machine;
Surface& g_surface = g_machine;
Session g_session;

Run::Run(Backend& backend, RunOptions options) {
  g_machine = Machine{};
  g_machine.mouse.installed = options.mouse;
  g_session = std::move(options.session);
  g_backend = &backend;
  pacer().attach(&backend, options.speed);
  show_host_speed();
}

Run::~Run() {
  speaker_off();
  g_backend = nullptr;
  pacer().attach(nullptr, pacer().speed());
}

int Run::execute(void (*program)()) {
  try {
    end_if_signalled();
    program();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}
Backend& backend() {
  return *g_backend;
}
bool has_backend() {
  return g_backend != nullptr;
}

bool push_key(KeyPress key) {
  Machine& m = machine();
  if (m.keys.size() >= kKeyBufferSize) return false;
  m.keys.push_back(key);
  return true;
}

void host_mouse_move(int x, int y) {
  MouseState& mouse = machine().mouse;
  const int new_x = clamp_to(x, mouse.area_x1, mouse.area_x2);
  const int new_y = clamp_to(y, mouse.area_y1, mouse.area_y2);
  if (new_x == mouse.x && new_y == mouse.y) return;
  mouse.x = new_x;
  mouse.y = new_y;
  if (pointer_visible()) pointer_changed();
}

void host_mouse_buttons(std::uint16_t buttons) {
  machine().mouse.buttons = buttons & 7;
}

void host_mouse_press(std::uint16_t button) {
  MouseState& mouse = machine().mouse;
  mouse.release_after_read &= static_cast<std::uint16_t>(~button);
  host_mouse_buttons(mouse.buttons | button);
}

void host_mouse_release(std::uint16_t button) {
  MouseState& mouse = machine().mouse;
  mouse.release_after_read |= static_cast<std::uint16_t>(mouse.buttons & button);
}

void run_due_commands() {
  Session& m = session();
  if (g_backend == nullptr) return;
  end_if_signalled();
  // Without a script nothing is due: no clock reading for it (in a browser
  // one costs as much as a whole keyboard check).
  if (m.script.next() == nullptr && !m.bounded_by_script) return;
  const std::int64_t now = pacer().clock_us();
  while (m.script.next() != nullptr && m.script.next()->due_us <= now) {
    const ScriptCommand cmd = m.script.take();
    m.script_time_us = now;
    // The program reacts to it as to input from the host.
    pacer().note_input();
    execute(cmd);
  }
  if (m.bounded_by_script && script_finished() && now - m.script_time_us > kRunOnUs) {
    std::cerr << "orbisduo: input script ended\n";
    g_backend->end_program(3);
  }
}

void poll(Cost kind) {
  if (g_backend == nullptr) return;
  pacer().poll(cost_ns(kind));
  run_due_commands();
}

std::optional<std::int64_t> next_command_due_us() {
  const ScriptCommand* next = session().script.next();
  if (next == nullptr) return std::nullopt;
  return next->due_us;
}

bool script_finished() {
  return session().script.next() == nullptr;
}

bool pointer_visible() {
  const MouseState& mouse = machine().mouse;
  return mouse.installed && mouse.show_count == 0;
}

void compose_visible(Picture& out, bool with_pointer) {
  const Machine& m = machine();
  out = m.pages[m.visual_page];
  if (with_pointer) compose_pointer(out);
}

Rows rows_changed_since(std::uint64_t generation) {
  Rows rows;
  const auto& stamps = machine().row_generation;
  for (int y = 0; y < kScreenHeight; ++y)
    if (stamps[static_cast<std::size_t>(y)] > generation) rows.add(y);
  return rows;
}

Rows pointer_rows() {
  Rows rows;
  if (!pointer_visible()) return rows;
  const MouseState& mouse = machine().mouse;
  const int top = mouse.y - mouse.shape.hot_y;
  rows.add(top, top + 15);
  return rows;
}

void compose_pointer(Picture& out) {
  if (!pointer_visible()) return;
  // Each pointer pixel is (screen AND screen mask) XOR cursor mask, with a
  // mask bit standing for all four colour bits.
  const MouseState& mouse = machine().mouse;
  const int left = mouse.x - mouse.shape.hot_x;
  const int top = mouse.y - mouse.shape.hot_y;
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = left + c;
      if (x < 0 || x >= kScreenWidth) continue;
      const int bit = 0x8000 >> c;
      std::uint8_t& p = out[y][x];
      if (!(mouse.shape.screen_mask[r] & bit)) p = 0;
      if (mouse.shape.cursor_mask[r] & bit) p ^= 15;
    }
  }
}

ShotPicture shot_picture(ShotKind kind) {
  // The page itself where the pointer is not in the shot, without a copy of it.
  static Picture picture;
  static std::vector<std::uint8_t> sheet;
  const bool pointer = kind == ShotKind::WithPointer && pointer_visible();
  if (pointer) compose_visible(picture, true);
  const Picture& shown = pointer ? picture : visible_page();
  if (kind != ShotKind::Worksheet) return {kScreenWidth, kScreenHeight, kPalette, &shown[0][0]};
  make_worksheet(shown, sheet);
  return {kWorksheetWidth, kWorksheetHeight, kPrintPalette, sheet.data()};
}

HostFile shot_file(ShotKind kind, std::string stem) {
  const ShotPicture picture = shot_picture(kind);
  HostFile file;
  file.what = saved_kind(kind);
  file.stem = std::move(stem);
  file.extension = ".png";
  file.width = picture.width;
  file.height = picture.height;
  file.palette = picture.palette;
  file.pixels = picture.pixels;
  return file;
}

namespace {

void log_sound(const char* what, unsigned hz) {
  Session& m = session();
  if (m.sound_log == nullptr || g_backend == nullptr) return;
  const std::int64_t us = g_backend->now_us();
  char line[80];
  if (hz != 0)
    std::snprintf(line, sizeof line, "%" PRId64 ".%03" PRId64 " %s %u\n", us / 1000, us % 1000,
                  what, hz);
  else
    std::snprintf(line, sizeof line, "%" PRId64 ".%03" PRId64 " %s\n", us / 1000, us % 1000, what);
  // Each line goes out whole at once, so that the log is complete up to
  // whatever moment the program ends.
  errno = 0;
  if (std::fputs(line, m.sound_log) >= 0 && std::fflush(m.sound_log) == 0) return;
  // A signal to end while the reader of a FIFO lets it fill up: the log
  // ends there, and the program by the signal.
  if (errno == EINTR && ending_signal() != 0) {
    m.sound_log = nullptr;
    return;
  }
  std::cerr << "orbisduo: sound log " << m.sound_log_name << ": "
            << std::strerror(errno != 0 ? errno : EIO) << "\n";
  m.sound_log = nullptr;
  m.output_incomplete = true;
}

}  // namespace

void speaker_on(unsigned hz) {
  Machine& m = machine();
  if (hz == 0 || hz == m.tone_hz) return;
  m.tone_hz = hz;
  log_sound("sound", hz);
  if (!session().mute && g_backend != nullptr) g_backend->start_tone(hz);
}

void speaker_off() {
  Machine& m = machine();
  if (m.tone_hz == 0) return;
  m.tone_hz = 0;
  log_sound("nosound", 0);
  if (!session().mute && g_backend != nullptr) g_backend->stop_tone();
}

}  // namespace vpc
