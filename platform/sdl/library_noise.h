// PLATFORM: window (SDL2). The system's libraries that SDL starts (the
// display's, the sound card's) print complaints of their own on standard
// error when they find no display or no sound card; the program prints the
// one line that says what happened, so they start with standard error
// closed to them.
// LIMITATIONS: the whole process's standard error is redirected meanwhile,
// so it is for the start of a device only, before other threads write.
#pragma once

#include <functional>

namespace vpc {

// Runs `start` with standard error on /dev/null; returns what it returns.
bool without_library_noise(const std::function<bool()>& start);

}  // namespace vpc
