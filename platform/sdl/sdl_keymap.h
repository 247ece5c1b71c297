// PLATFORM: window (SDL2). Host keys to PC key presses.
// Characters come from text input (so the host's layout, dead keys and
// compose all work); keys without a character come from key-down events.
// DEPENDENCIES: SDL2 key codes, the PC's key table (text input goes
// through keys::from_text).
#pragma once

#include <SDL.h>

#include "platform/pc_keys.h"

namespace vpc {

// What a key-down event is for.
enum class KeyRoute {
  Text,              // a character: it arrives as text input
  Press,             // a key without a character: `press` goes to the program
  Ignore,            // nothing for the program, and no text for it either
  ToggleFullScreen,  // F11, Alt+Enter
  Screenshot,        // F12
  Worksheet,         // Shift+F12
  Table,             // Alt+F12: the last run's table
  SlowerSpeed,       // Ctrl+F11
  FasterSpeed,       // Ctrl+F12
};

struct KeyDown {
  KeyRoute route = KeyRoute::Text;
  KeyPress press;
};

KeyDown key_from_sdl(const SDL_Keysym& keysym);

}  // namespace vpc
