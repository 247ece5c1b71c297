// One run of the program on the virtual PC, the one way to start and stop
// it.
#pragma once

#include "platform/host/backend.h"
#include "platform/session/session.h"

namespace vpc {

// How a run of the program on the virtual PC starts.
struct RunOptions {
  // The script, the sound log, the shot folder and the rest of the session.
  Session session;
  // A mouse driver is present.
  bool mouse = true;
  // The speaker is not heard on the host.
  bool mute = false;
  int speed = 100;
};

// Fresh hardware, the session given, the pacer started at the speed given
// on `backend` (which outlives the run); at the end the speaker is silenced
// and the back end detached.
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

}  // namespace vpc
