// The page's key translation (platform/web/web_input.h) through the one key
// route, which needs no browser.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include "tests/support/key_routes.h"

namespace vpc {

namespace {

// Sets the modifiers by position. left_alt is a flag beside alt, not a replacement for it, so a
// left Alt needs both set, and alt without left_alt means the right one.
WebModifiers mods(bool ctrl, bool alt, bool left_alt, bool meta = false) {
  WebModifiers m;
  m.ctrl = ctrl;
  m.alt = alt;
  m.left_alt = left_alt;
  m.meta = meta;
  return m;
}

const WebModifiers kNone = mods(false, false, false);
const WebModifiers kCtrl = mods(true, false, false);
// Left Alt alone makes a letter a command: "q" with KeyQ gives scan code 16.
const WebModifiers kLeftAlt = mods(false, true, true);
// With the right Alt the same "q" and KeyQ are typed as the character 'q'.
const WebModifiers kRightAlt = mods(false, true, false);
// AltGr reported as Ctrl and Alt together. left_alt is set here too, so the translation must look
// at ctrl before it takes a left Alt for a command; otherwise "@" on KeyQ would become Alt+Q.
const WebModifiers kCtrlAlt = mods(true, true, true);
const WebModifiers kMeta = mods(false, false, false, true);

struct KeyCase {
  const char* what;
  // What the key types or is called under the current layout and modifiers, as the DOM reports it.
  const char* key;
  // The key's physical place, independent of the layout. It tells apart what key leaves open: "й"
  // on KeyQ with Ctrl must still give 17, the place of Q in the alphabet, and "œ" on KeyQ with the
  // left Alt scan code 16.
  const char* code;
  WebModifiers mods;
  Routed want;
};

TEST(WebInput, PageKeysBecomeTheVirtualPcsKeyCodes) {
  // Unlike in the window, characters arrive here with the key itself, so Space and letters are
  // presses. They are expected as code page 437 bytes: ä is 132, ß is 225, and €, which that page
  // lacks, is swallowed. On the keypad key decides and not code: Numpad8 is scan code 72 as
  // "ArrowUp" but the character '8' as "8". Keys expected as Host stay with the browser.
  const KeyCase cases[] = {
      {"Enter", "Enter", "Enter", kNone, {KeyRoute::Press, 13, 0}},
      {"keypad Enter", "Enter", "NumpadEnter", kNone, {KeyRoute::Press, 13, 0}},
      {"Esc", "Escape", "Escape", kNone, {KeyRoute::Press, 27, 0}},
      {"Backspace", "Backspace", "Backspace", kNone, {KeyRoute::Press, 8, 0}},
      {"Tab", "Tab", "Tab", kNone, {KeyRoute::Press, 9, 0}},
      {"Space", " ", "Space", kNone, {KeyRoute::Press, 32, 0}},
      {"Up", "ArrowUp", "ArrowUp", kNone, {KeyRoute::Press, 0, 72}},
      {"Down", "ArrowDown", "ArrowDown", kNone, {KeyRoute::Press, 0, 80}},
      {"Left", "ArrowLeft", "ArrowLeft", kNone, {KeyRoute::Press, 0, 75}},
      {"Right", "ArrowRight", "ArrowRight", kNone, {KeyRoute::Press, 0, 77}},
      {"Home", "Home", "Home", kNone, {KeyRoute::Press, 0, 71}},
      {"End", "End", "End", kNone, {KeyRoute::Press, 0, 79}},
      {"PgUp", "PageUp", "PageUp", kNone, {KeyRoute::Press, 0, 73}},
      {"PgDn", "PageDown", "PageDown", kNone, {KeyRoute::Press, 0, 81}},
      {"Ins", "Insert", "Insert", kNone, {KeyRoute::Press, 0, 82}},
      {"Del", "Delete", "Delete", kNone, {KeyRoute::Press, 0, 83}},
      {"F1", "F1", "F1", kNone, {KeyRoute::Press, 0, 59}},
      {"F10", "F10", "F10", kNone, {KeyRoute::Press, 0, 68}},
      {"keypad 8, NumLock off", "ArrowUp", "Numpad8", kNone, {KeyRoute::Press, 0, 72}},
      {"keypad point, NumLock off", "Delete", "NumpadDecimal", kNone, {KeyRoute::Press, 0, 83}},
      {"keypad 8, NumLock on: a digit", "8", "Numpad8", kNone, {KeyRoute::Press, '8', 0}},
      {"a letter", "a", "KeyA", kNone, {KeyRoute::Press, 'a', 0}},
      {"a capital", "A", "KeyA", kNone, {KeyRoute::Press, 'A', 0}},
      {"ä", "ä", "Quote", kNone, {KeyRoute::Press, 132, 0}},
      {"ß", "ß", "Minus", kNone, {KeyRoute::Press, 225, 0}},
      {"a character the code page lacks", "€", "KeyE", kCtrlAlt, {KeyRoute::Swallow, 0, 0}},
      {"Ctrl+A", "a", "KeyA", kCtrl, {KeyRoute::Press, 1, 0}},
      {"Ctrl+Shift+Z", "Z", "KeyZ", kCtrl, {KeyRoute::Press, 26, 0}},
      {"Ctrl+Q on a Cyrillic layout", "й", "KeyQ", kCtrl, {KeyRoute::Press, 17, 0}},
      {"Alt+Q", "q", "KeyQ", kLeftAlt, {KeyRoute::Press, 0, 16}},
      {"Alt+P", "p", "KeyP", kLeftAlt, {KeyRoute::Press, 0, 25}},
      {"Alt+A", "a", "KeyA", kLeftAlt, {KeyRoute::Press, 0, 30}},
      {"Alt+L", "l", "KeyL", kLeftAlt, {KeyRoute::Press, 0, 38}},
      {"Alt+Z", "z", "KeyZ", kLeftAlt, {KeyRoute::Press, 0, 44}},
      {"Alt+M", "m", "KeyM", kLeftAlt, {KeyRoute::Press, 0, 50}},
      {"Option+Q on a Mac types œ", "œ", "KeyQ", kLeftAlt, {KeyRoute::Press, 0, 16}},
      {"right Alt types the character", "q", "KeyQ", kRightAlt, {KeyRoute::Press, 'q', 0}},
      {"AltGr as Ctrl+Alt types a character", "@", "KeyQ", kCtrlAlt, {KeyRoute::Press, '@', 0}},
      {"Ctrl+digit is the browser's", "1", "Digit1", kCtrl, {KeyRoute::Host, 0, 0}},
      {"Alt+digit is the browser's", "1", "Digit1", kLeftAlt, {KeyRoute::Host, 0, 0}},
      {"Cmd+R is the browser's", "r", "KeyR", kMeta, {KeyRoute::Host, 0, 0}},
      {"F11 is the browser's", "F11", "F11", kNone, {KeyRoute::Host, 0, 0}},
      {"F12 is the browser's", "F12", "F12", kNone, {KeyRoute::Host, 0, 0}},
      {"Shift alone", "Shift", "ShiftLeft", kNone, {KeyRoute::Host, 0, 0}},
      {"a dead key", "Dead", "Equal", kNone, {KeyRoute::Host, 0, 0}},
      {"Alt+Enter",
       "Enter",
       "Enter",
       kLeftAlt,
       {KeyRoute::Action, 0, 0, HostAction::ToggleFullScreen}},
      {"Ctrl+F11", "F11", "F11", kCtrl, {KeyRoute::Action, 0, 0, HostAction::SlowerSpeed}},
      {"Ctrl+F12", "F12", "F12", kCtrl, {KeyRoute::Action, 0, 0, HostAction::FasterSpeed}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Key and code go in as the page would report them; the result is compared with the same
    // helper the window's key test uses.
    expect_routed(key_from_dom(c.key, c.code, c.mods), c.want);
  }
}

}  // namespace
}  // namespace vpc
