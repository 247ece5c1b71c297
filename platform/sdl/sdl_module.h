// PLATFORM: window (SDL2), as the program's entry reaches it. The window
// back end is a shared object of its own, orbisduo-window.so, loaded only
// when a window is asked for: a run without one loads none of the libraries
// of the window and the sound.
// DEPENDENCIES: the dynamic loader; the program exports the platform's
// symbols to the module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace vpc {

inline constexpr const char* kWindowModule = "orbisduo-window.so";

// The window back end from the module in the first of `folders` that holds
// it, or nullptr with a one-line reason in `error`.
std::unique_ptr<Backend> load_sdl_backend(const std::vector<std::string>& folders,
                                          const SdlOptions& options, std::string& error);

}  // namespace vpc
