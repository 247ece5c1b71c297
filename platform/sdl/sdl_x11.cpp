// Kept apart from the back end: Xlib's headers define macros (KeyPress,
// None, Bool) that clash with the program's names.
#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>

namespace vpc {

X11Connection::X11Connection([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#endif
}

bool X11Connection::wait([[maybe_unused]] std::int64_t timeout_us) {
#if defined(SDL_VIDEO_DRIVER_X11)
  auto* display = static_cast<Display*>(display_);
  // What Xlib has read already (no flush: SDL flushes its requests itself,
  // and Xlib's flush also tries to read).
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{fd_, POLLIN, 0};
  const timespec timeout{static_cast<std::time_t>(timeout_us / 1'000'000),
                         static_cast<long>(timeout_us % 1'000'000 * 1000)};
  // A signal ends the wait early, as an event would: the caller looks at
  // the clock and the signal again.
  return ppoll(&connection, 1, &timeout, nullptr) > 0;
#else
  return false;
#endif
}

}  // namespace vpc
