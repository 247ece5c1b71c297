#include "platform/session/run.h"

#include <utility>

#include "platform/machine/machine.h"
#include "platform/session/host_texts.h"
#include "platform/session/signals.h"

namespace vpc {

Run::Run(Backend& backend, RunOptions options) {
  g_session = std::move(options.session);
  switch_on(backend, g_session, {options.mouse, options.mute, options.speed});
  show_host_speed();
}

Run::~Run() {
  switch_off();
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

}  // namespace vpc
