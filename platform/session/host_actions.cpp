// The host's actions, one handler for every back end: the window's keys and
// the page's keys and buttons come here as a HostAction. A speed step sets
// the pacer's speed and shows it; a picture or the table is named and made
// here, and the back end only encodes and delivers it (a new file in the
// shot folder, a download); the feedback goes to standard output and to the
// host's own message.
#include <iostream>
#include <utility>

#include "platform/host/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"
#include "platform/session/host_texts.h"
#include "platform/session/session.h"

namespace vpc {
namespace {

void save(Saved what) {
  std::string stem = session().shot_names.stem(what, Backend::host_time());
  HostFile file;
  if (what == Saved::Table) {
    file.what = what;
    file.stem = std::move(stem);
    file.extension = ".csv";
    make_table(file.bytes);
  } else {
    file = shot_file(what == Saved::Worksheet ? ShotKind::Worksheet : ShotKind::Screen,
                     std::move(stem));
  }
  const SaveOutcome outcome = backend().save(file);
  if (!outcome.failure.empty()) {
    backend().show_message(outcome.failure);
  } else if (!outcome.path.empty()) {
    const std::string line = saved_line(what, outcome.path);
    std::cout << "orbisduo: " << line << std::endl;
    backend().show_message(line);
  }
}

}  // namespace

void show_host_speed() {
  const int speed = pacer().speed();
  backend().show_speed(speed_title(speed), speed_label(speed));
}

void host_action(HostAction action, bool repeat) {
  const bool step = action == HostAction::SlowerSpeed || action == HostAction::FasterSpeed;
  if (!has_backend() || (repeat && !step)) return;
  switch (action) {
    case HostAction::SlowerSpeed:
    case HostAction::FasterSpeed:
      pacer().set_speed(step_speed(pacer().speed(), action == HostAction::FasterSpeed ? 1 : -1));
      pacer().request_present();
      show_host_speed();
      break;
    case HostAction::Screenshot:
      save(Saved::Screenshot);
      break;
    case HostAction::Worksheet:
      save(Saved::Worksheet);
      break;
    case HostAction::Table:
      save(Saved::Table);
      break;
    case HostAction::ToggleFullScreen:
      backend().toggle_full_screen();
      pacer().request_present();
      break;
  }
}

void host_picture_lost() {
  pacer().request_present();
}

void host_present_now() {
  pacer().present_now();
}

}  // namespace vpc
