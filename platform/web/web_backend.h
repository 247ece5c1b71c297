// PLATFORM: browser (WebAssembly): an HTML canvas, the page's keyboard, mouse
// and touch events, the speaker through Web Audio, real time as the clock.
// LIMITATIONS: the program cannot move the host's pointer; sound starts with
// the first key or click on the page, as browsers require.
// DEPENDENCIES: emscripten's html5 API and ASYNCIFY.
#pragma once

#include <memory>

#include "platform/host/backend.h"

namespace vpc {

// The web back end on the page's canvas `#canvas`.
std::unique_ptr<Backend> make_web_backend();

}  // namespace vpc
