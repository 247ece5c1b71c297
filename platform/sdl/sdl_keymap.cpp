// PLATFORM: window (SDL2). SDL's key codes to the key names of the virtual
// PC, for the one key route (platform/host/host_keys.cpp).
#include "platform/sdl/sdl_keymap.h"

#include <array>

namespace vpc {
namespace {

struct SdlKey {
  SDL_Keycode key;
  std::string_view name;
  // Keypad keys act as cursor keys only while NumLock is off; with it on
  // they type digits through text input.
  bool keypad;
};

constexpr std::array<SdlKey, 37> kSdlKeys = {{
    {SDLK_RETURN, "Enter", false},  {SDLK_KP_ENTER, "Enter", false},
    {SDLK_ESCAPE, "Esc", false},    {SDLK_BACKSPACE, "Backspace", false},
    {SDLK_TAB, "Tab", false},       {SDLK_UP, "Up", false},
    {SDLK_DOWN, "Down", false},     {SDLK_LEFT, "Left", false},
    {SDLK_RIGHT, "Right", false},   {SDLK_HOME, "Home", false},
    {SDLK_END, "End", false},       {SDLK_PAGEUP, "PgUp", false},
    {SDLK_PAGEDOWN, "PgDn", false}, {SDLK_INSERT, "Ins", false},
    {SDLK_DELETE, "Del", false},    {SDLK_F1, "F1", false},
    {SDLK_F2, "F2", false},         {SDLK_F3, "F3", false},
    {SDLK_F4, "F4", false},         {SDLK_F5, "F5", false},
    {SDLK_F6, "F6", false},         {SDLK_F7, "F7", false},
    {SDLK_F8, "F8", false},         {SDLK_F9, "F9", false},
    {SDLK_F10, "F10", false},       {SDLK_F11, "F11", false},
    {SDLK_F12, "F12", false},       {SDLK_KP_8, "Up", true},
    {SDLK_KP_2, "Down", true},      {SDLK_KP_4, "Left", true},
    {SDLK_KP_6, "Right", true},     {SDLK_KP_7, "Home", true},
    {SDLK_KP_1, "End", true},       {SDLK_KP_9, "PgUp", true},
    {SDLK_KP_3, "PgDn", true},      {SDLK_KP_0, "Ins", true},
    {SDLK_KP_PERIOD, "Del", true},
}};

bool is_keypad(SDL_Scancode scancode) {
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

KeyDown key_from_sdl(const SDL_Keysym& keysym) {
  // Keypad keys by position: some layouts give them the keycodes of digits.
  const SDL_Keycode code =
      is_keypad(keysym.scancode) ? SDL_SCANCODE_TO_KEYCODE(keysym.scancode) : keysym.sym;
  HostKey key;
  key.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  key.alt = (keysym.mod & KMOD_ALT) != 0;
  key.left_alt = (keysym.mod & KMOD_LALT) != 0;
  key.shift = (keysym.mod & KMOD_SHIFT) != 0;
  for (const SdlKey& sdl : kSdlKeys) {
    if (sdl.key != code) continue;
    // A digit of the keypad: text input brings it.
    if (sdl.keypad && (keysym.mod & KMOD_NUM) != 0) return {KeyRoute::Host, {}, {}};
    key.name = sdl.name;
  }
  if (code >= SDLK_a && code <= SDLK_z) key.letter = static_cast<char>(code - SDLK_a + 'A');
  return route_key(key, kWindowKeys);
}

}  // namespace vpc
