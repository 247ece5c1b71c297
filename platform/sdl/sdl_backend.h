// PLATFORM: window (SDL2): a desktop window, the keyboard and mouse of the
// host, the speaker through the sound card, real time as the clock.
// LIMITATIONS: needs a display; without a sound device it runs silent.
// DEPENDENCIES: SDL2.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/host/backend.h"
#include "platform/pixels/scaling.h"

namespace vpc {

struct SdlOptions {
  // Window scale factor 1..8; 0: the largest whole factor that fits the
  // desktop.
  int scale = 0;
  bool fullscreen = false;
  // Unset: sharp in a window, fit in full screen.
  std::optional<Scaling> scaling;
  // Each frame shows every pixel's brightest colour since the one before.
  bool afterglow = true;
  // False: no sound device is opened at all (a muted run).
  bool sound = true;
};

// The window back end, or nullptr with a one-line reason in `error` when no
// window can be opened.
std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error);

}  // namespace vpc
