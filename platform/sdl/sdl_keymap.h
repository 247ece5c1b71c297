// PLATFORM: window (SDL2). Host key-downs in the terms of the one key route
// (platform/host/backend.h). Characters come from text input (so the host's
// layout, dead keys and compose all work); keys without a character come
// from key-down events.
// DEPENDENCIES: SDL2 key codes.
#pragma once

#include <SDL.h>

#include "platform/host/backend.h"

namespace vpc {

// The route of a key-down: KeyRoute::Host is a character, which arrives as
// text input.
KeyDown key_from_sdl(const SDL_Keysym& keysym);

}  // namespace vpc
