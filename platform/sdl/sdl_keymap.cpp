// PLATFORM: window (SDL2). The one table from host keys to the key names of
// the virtual PC; the names' bytes come from the PC's key table
// (platform/pc_keys.h), so the window and the script deliver the same codes.
// LIMITATIONS: Ctrl and Alt combine with letters only; Alt means the left
// Alt key, because the right one is AltGr on many layouts.
#include "platform/sdl/sdl_keymap.h"

#include <array>

#include "platform/pc_keys.h"

namespace vpc {
namespace {

struct HostKey {
  SDL_Keycode key;
  std::string_view name;
  // Keypad keys act as cursor keys only while NumLock is off; with it on
  // they type digits through text input.
  bool keypad;
};

constexpr std::array<HostKey, 35> kHostKeys = {{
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
    {SDLK_F10, "F10", false},       {SDLK_KP_8, "Up", true},
    {SDLK_KP_2, "Down", true},      {SDLK_KP_4, "Left", true},
    {SDLK_KP_6, "Right", true},     {SDLK_KP_7, "Home", true},
    {SDLK_KP_1, "End", true},       {SDLK_KP_9, "PgUp", true},
    {SDLK_KP_3, "PgDn", true},      {SDLK_KP_0, "Ins", true},
    {SDLK_KP_PERIOD, "Del", true},
}};

// A key of the PC's table for the program; nothing when there is none.
KeyDown press_of(std::optional<KeyPress> press) {
  if (!press) return {KeyRoute::Ignore, {}};
  return {KeyRoute::Press, *press};
}

bool is_keypad(SDL_Scancode scancode) {
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

KeyDown key_from_sdl(const SDL_Keysym& keysym) {
  // Keypad keys by position: some layouts give them the keycodes of digits.
  const SDL_Keycode key =
      is_keypad(keysym.scancode) ? SDL_SCANCODE_TO_KEYCODE(keysym.scancode) : keysym.sym;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool left_alt = (keysym.mod & KMOD_LALT) != 0;
  // AltGr arrives as Ctrl plus Alt on some systems; it types characters.
  const bool alt_gr = ctrl && (keysym.mod & KMOD_ALT) != 0;

  if (ctrl && key == SDLK_F11) return {KeyRoute::SlowerSpeed, {}};
  if (ctrl && key == SDLK_F12) return {KeyRoute::FasterSpeed, {}};
  if (key == SDLK_F11 || (key == SDLK_RETURN && (keysym.mod & KMOD_ALT) != 0))
    return {KeyRoute::ToggleFullScreen, {}};
  if (key == SDLK_F12 && (keysym.mod & KMOD_ALT) != 0) return {KeyRoute::Table, {}};
  if (key == SDLK_F12)
    return {(keysym.mod & KMOD_SHIFT) != 0 ? KeyRoute::Worksheet : KeyRoute::Screenshot, {}};

  for (const HostKey& host : kHostKeys) {
    if (host.key != key) continue;
    if (host.keypad && (keysym.mod & KMOD_NUM) != 0) return {KeyRoute::Text, {}};
    return press_of(keys::from_name(host.name));
  }

  if (alt_gr) return {KeyRoute::Text, {}};
  const char letter = key >= SDLK_a && key <= SDLK_z ? static_cast<char>(key) : 0;
  if (ctrl) return press_of(keys::ctrl_letter(letter));
  if (left_alt) return press_of(keys::alt_letter(letter));
  return {KeyRoute::Text, {}};
}

}  // namespace vpc
