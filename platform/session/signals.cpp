#include "platform/session/signals.h"

#include <csignal>

#include "platform/machine/machine.h"

namespace vpc {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void note_signal(int number) {
  g_signal = number;
}

}  // namespace

void ignore_write_signals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

void catch_ending_signals() {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // Not restarted: a blocking call returns, and the handler is reset, so
  // that a second signal still ends a program that fails to stop.
  action.sa_flags = SA_RESETHAND;
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

int ending_signal() {
  return g_signal;
}

void end_if_signalled() {
  if (g_signal == 0) return;
  const int code = 128 + g_signal;
  if (has_backend()) backend().end_program(code);
  throw ProgramExit{code};
}

}  // namespace vpc
