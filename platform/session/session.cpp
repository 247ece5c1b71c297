// The script's clock-driven replay and the sound log's lines.
#include "platform/session/session.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <iostream>

#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"
#include "platform/session/host_texts.h"
#include "platform/session/signals.h"

namespace vpc {
namespace {

// The program may run on this long after the script's last command.
constexpr std::int64_t kRunOnUs = 60'000'000;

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
        std::cerr << "orbisduo: shot " << shown(cmd.text) << ": this build writes no pictures\n";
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

void script_ended() {
  std::cerr << "orbisduo: input script ended\n";
  backend().end_program(3);
}

}  // namespace

Session g_session;

void Session::carry_out_due_input() {
  end_if_signalled();
  // Without a script nothing is due: no clock reading for it (in a browser
  // one costs as much as a whole keyboard check).
  if (script.next() == nullptr && !bounded_by_script) return;
  const std::int64_t now = pacer().clock_us();
  while (script.next() != nullptr && script.next()->due_us <= now) {
    // Between two commands, so that a signal ends a batch of shots after the
    // one it came during.
    end_if_signalled();
    const ScriptCommand cmd = script.take();
    script_time_us = now;
    // The program reacts to it as to input from the host.
    pacer().note_input();
    execute(cmd);
  }
  if (bounded_by_script && script.next() == nullptr && now - script_time_us > kRunOnUs)
    script_ended();
}

std::optional<std::int64_t> Session::next_input_us() const {
  const ScriptCommand* next = script.next();
  if (next == nullptr) return std::nullopt;
  return next->due_us;
}

void Session::no_input_planned() {
  if (bounded_by_script) script_ended();
}

void Session::speaker_changed(unsigned hz) {
  if (sound_log == nullptr) return;
  const std::int64_t us = pacer().now_us();
  char line[80];
  if (hz != 0)
    std::snprintf(line, sizeof line, "%" PRId64 ".%03" PRId64 " sound %u\n", us / 1000, us % 1000,
                  hz);
  else
    std::snprintf(line, sizeof line, "%" PRId64 ".%03" PRId64 " nosound\n", us / 1000, us % 1000);
  // Each line goes out whole at once, so that the log is complete up to
  // whatever moment the program ends.
  errno = 0;
  if (std::fputs(line, sound_log) >= 0 && std::fflush(sound_log) == 0) return;
  // A signal to end while the reader of a FIFO lets it fill up: the log
  // ends there, and the program by the signal.
  if (errno == EINTR && ending_signal() != 0) {
    sound_log = nullptr;
    return;
  }
  std::cerr << "orbisduo: sound log " << shown(sound_log_name) << ": "
            << std::strerror(errno != 0 ? errno : EIO) << "\n";
  sound_log = nullptr;
  output_incomplete = true;
}

void Session::heed_end() {
  end_if_signalled();
}

void plan_input(std::string_view text) {
  const std::int64_t now = pacer().now_us();
  g_session.script = parse_script(std::string(text), now);
  g_session.script_time_us = now;
}

}  // namespace vpc
