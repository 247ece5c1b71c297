// PLATFORM: window (SDL2) on an X server. The window's connection to the
// server, so that a wait for host input is one real wait on it: woken at
// once when the server sends something, else at its time, and no read that
// finds nothing.
// LIMITATIONS: X11 only; elsewhere available() is false and the window
// waits through SDL.
// DEPENDENCIES: SDL2; Xlib.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace vpc {

class X11Connection {
 public:
  explicit X11Connection(SDL_Window* window);

  bool available() const { return fd_ >= 0; }

  // True as soon as events wait for SDL to take them: already read from the
  // server, or arriving on the connection within `timeout_us` (0: only a
  // look). False when the time passed without any.
  bool wait(std::int64_t timeout_us);

 private:
  void* display_ = nullptr;
  int fd_ = -1;
};

}  // namespace vpc
