// The window's key translation: host key-downs through the one key route
// to PC key presses and host actions.
// Built only with the window back end.
#ifdef ORBISDUO_HAS_WINDOW
#include "platform/sdl/sdl_keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/key_routes.h"

namespace vpc {

namespace {

// Builds the keysym a host key-down would carry. Without a scancode of its own a row gets the one
// SDL's keymap holds for the keycode, so keycode and scancode agree unless a row sets them apart
// on purpose.
SDL_Keysym keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  // The empty braces zero whatever the lines below do not set, so no case depends on stray memory.
  SDL_Keysym k{};
  k.sym = sym;
  k.mod = mod;
  // SDL_SCANCODE_UNKNOWN stands for "not given". The row "keypad 8 with a digit's keycode" passes
  // SDLK_8 with SDL_SCANCODE_KP_8 and keeps that pair; a lookup from SDLK_8 would give the digit
  // key of the main block instead.
  k.scancode = scancode != SDL_SCANCODE_UNKNOWN ? scancode : SDL_GetScancodeFromKey(sym);
  return k;
}

struct KeyCase {
  const char* what;
  // Inside the struct this name hides the function keysym(); the table below stands outside the
  // struct, so its calls still reach the function.
  SDL_Keysym keysym;
  // A Press row holds either a character code or a scan code, with 0 for the other: Enter is 13
  // and 0, Up is 0 and 72. Action rows hold 0 for both and name the action.
  Routed want;
};

TEST(SdlKeymap, KeyDownsBecomeTheVirtualPcsKeyCodes) {
  // Ctrl with a letter gives its place in the alphabet, A = 1 to Z = 26. Alt with a letter gives a
  // scan code that runs along the keyboard row, so the rows test both ends of each run: Q to P is
  // 16 to 25, A to L 30 to 38, Z to M 44 to 50. Plain characters are left to the host, because
  // they come as text.
  const KeyCase cases[] = {
      {"Enter", keysym(SDLK_RETURN), {KeyRoute::Press, 13, 0}},
      {"keypad Enter", keysym(SDLK_KP_ENTER, KMOD_NUM), {KeyRoute::Press, 13, 0}},
      {"Esc", keysym(SDLK_ESCAPE), {KeyRoute::Press, 27, 0}},
      {"Backspace", keysym(SDLK_BACKSPACE), {KeyRoute::Press, 8, 0}},
      {"Tab", keysym(SDLK_TAB), {KeyRoute::Press, 9, 0}},
      {"Shift+Tab", keysym(SDLK_TAB, KMOD_LSHIFT), {KeyRoute::Press, 9, 0}},
      {"Up", keysym(SDLK_UP), {KeyRoute::Press, 0, 72}},
      {"Down", keysym(SDLK_DOWN), {KeyRoute::Press, 0, 80}},
      {"Left", keysym(SDLK_LEFT), {KeyRoute::Press, 0, 75}},
      {"Right", keysym(SDLK_RIGHT), {KeyRoute::Press, 0, 77}},
      {"Home", keysym(SDLK_HOME), {KeyRoute::Press, 0, 71}},
      {"End", keysym(SDLK_END), {KeyRoute::Press, 0, 79}},
      {"PgUp", keysym(SDLK_PAGEUP), {KeyRoute::Press, 0, 73}},
      {"PgDn", keysym(SDLK_PAGEDOWN), {KeyRoute::Press, 0, 81}},
      {"Ins", keysym(SDLK_INSERT), {KeyRoute::Press, 0, 82}},
      {"Del", keysym(SDLK_DELETE), {KeyRoute::Press, 0, 83}},
      {"F1", keysym(SDLK_F1), {KeyRoute::Press, 0, 59}},
      {"F10", keysym(SDLK_F10), {KeyRoute::Press, 0, 68}},
      {"keypad 8, NumLock off", keysym(SDLK_KP_8), {KeyRoute::Press, 0, 72}},
      {"keypad 3, NumLock off", keysym(SDLK_KP_3), {KeyRoute::Press, 0, 81}},
      {"keypad point, NumLock off", keysym(SDLK_KP_PERIOD), {KeyRoute::Press, 0, 83}},
      {"keypad 8 with a digit's keycode",
       keysym(SDLK_8, KMOD_NONE, SDL_SCANCODE_KP_8),
       {KeyRoute::Press, 0, 72}},
      {"keypad 8, NumLock on: a digit", keysym(SDLK_KP_8, KMOD_NUM), {KeyRoute::Host, 0, 0}},
      {"Ctrl+A", keysym(SDLK_a, KMOD_LCTRL), {KeyRoute::Press, 1, 0}},
      {"Ctrl+Shift+Z", keysym(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT), {KeyRoute::Press, 26, 0}},
      {"Alt+Q", keysym(SDLK_q, KMOD_LALT), {KeyRoute::Press, 0, 16}},
      {"Alt+P", keysym(SDLK_p, KMOD_LALT), {KeyRoute::Press, 0, 25}},
      {"Alt+A", keysym(SDLK_a, KMOD_LALT), {KeyRoute::Press, 0, 30}},
      {"Alt+L", keysym(SDLK_l, KMOD_LALT), {KeyRoute::Press, 0, 38}},
      {"Alt+Z", keysym(SDLK_z, KMOD_LALT), {KeyRoute::Press, 0, 44}},
      {"Alt+M", keysym(SDLK_m, KMOD_LALT), {KeyRoute::Press, 0, 50}},
      {"AltGr+Q types a character", keysym(SDLK_q, KMOD_RALT), {KeyRoute::Host, 0, 0}},
      {"Ctrl+Alt+Q is AltGr too", keysym(SDLK_q, KMOD_LCTRL | KMOD_RALT), {KeyRoute::Host, 0, 0}},
      {"Space comes as text only", keysym(SDLK_SPACE), {KeyRoute::Host, 0, 0}},
      {"a letter comes as text", keysym(SDLK_a, KMOD_LSHIFT), {KeyRoute::Host, 0, 0}},
      {"Ctrl+digit", keysym(SDLK_1, KMOD_LCTRL), {KeyRoute::Swallow, 0, 0}},
      {"Alt+digit", keysym(SDLK_1, KMOD_LALT), {KeyRoute::Swallow, 0, 0}},
      {"F11", keysym(SDLK_F11), {KeyRoute::Action, 0, 0, HostAction::ToggleFullScreen}},
      {"Alt+Enter",
       keysym(SDLK_RETURN, KMOD_LALT),
       {KeyRoute::Action, 0, 0, HostAction::ToggleFullScreen}},
      {"F12", keysym(SDLK_F12), {KeyRoute::Action, 0, 0, HostAction::Screenshot}},
      {"Shift+F12", keysym(SDLK_F12, KMOD_LSHIFT), {KeyRoute::Action, 0, 0, HostAction::Worksheet}},
      {"Alt+F12", keysym(SDLK_F12, KMOD_LALT), {KeyRoute::Action, 0, 0, HostAction::Table}},
      {"Ctrl+F11", keysym(SDLK_F11, KMOD_LCTRL), {KeyRoute::Action, 0, 0, HostAction::SlowerSpeed}},
      {"Ctrl+F12", keysym(SDLK_F12, KMOD_RCTRL), {KeyRoute::Action, 0, 0, HostAction::FasterSpeed}},
  };
  for (const KeyCase& c : cases) {
    // Names the row in a failure message, since the checks themselves run inside the shared
    // helper.
    SCOPED_TRACE(c.what);
    expect_routed(key_from_sdl(c.keysym), c.want);
  }
}

}  // namespace
}  // namespace vpc

#endif  // ORBISDUO_HAS_WINDOW
