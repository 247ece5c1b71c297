// The browser's key table and canvas place (platform/web/web_input.h),
// which need no browser.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vpc {

// Readable routes in failure messages.
static std::ostream& operator<<(std::ostream& out, WebKeyRoute route) {
  // Indexed by the enumerator's value, with no check of the range: the names must stand in the
  // order of WebKeyRoute, and a new route needs its name at the same place. The operator stands
  // outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup, which
  // does not look in there.
  const char* const names[] = {"Press",       "Swallow",    "Browser", "ToggleFullScreen",
                               "SlowerSpeed", "FasterSpeed"};
  return out << names[static_cast<int>(route)];
}

namespace {

// meta comes last with a default, so that just the Cmd case has to name it.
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
const WebModifiers kLeftAlt = mods(false, true, true);
const WebModifiers kRightAlt = mods(false, true, false);
// Windows browsers may report AltGr this way. The rows with it expect a typed character, or
// Swallow where code page 437 has none, and not a Ctrl or Alt command.
const WebModifiers kCtrlAlt = mods(true, true, true);
const WebModifiers kMeta = mods(false, false, false, true);

struct KeyCase {
  const char* what;
  const char* key;
  const char* code;
  WebModifiers mods;
  WebKeyRoute route;
  // For a Press, the character as a code page 437 byte, or 0 when the key has just a scan code.
  std::uint8_t ch;
  // The scan code for keys without a character, such as 59 for F1 and 68 for F10; 0 beside a
  // character.
  std::uint8_t scan;
};

TEST(WebInput, PageKeysBecomeTheVirtualPcsKeyCodes) {
  // Commands go by the physical key and text by the typed character. "й" on KeyQ with Ctrl gives
  // 17, but "@" on KeyQ with Ctrl and Alt gives '@'. A function key's route hangs on its
  // modifiers: F11 alone is the browser's, with Ctrl it slows the speed.
  const KeyCase cases[] = {
      {"Enter", "Enter", "Enter", kNone, WebKeyRoute::Press, 13, 0},
      {"keypad Enter", "Enter", "NumpadEnter", kNone, WebKeyRoute::Press, 13, 0},
      {"Esc", "Escape", "Escape", kNone, WebKeyRoute::Press, 27, 0},
      {"Backspace", "Backspace", "Backspace", kNone, WebKeyRoute::Press, 8, 0},
      {"Tab", "Tab", "Tab", kNone, WebKeyRoute::Press, 9, 0},
      {"Space", " ", "Space", kNone, WebKeyRoute::Press, 32, 0},
      {"Up", "ArrowUp", "ArrowUp", kNone, WebKeyRoute::Press, 0, 72},
      {"Down", "ArrowDown", "ArrowDown", kNone, WebKeyRoute::Press, 0, 80},
      {"Left", "ArrowLeft", "ArrowLeft", kNone, WebKeyRoute::Press, 0, 75},
      {"Right", "ArrowRight", "ArrowRight", kNone, WebKeyRoute::Press, 0, 77},
      {"Home", "Home", "Home", kNone, WebKeyRoute::Press, 0, 71},
      {"End", "End", "End", kNone, WebKeyRoute::Press, 0, 79},
      {"PgUp", "PageUp", "PageUp", kNone, WebKeyRoute::Press, 0, 73},
      {"PgDn", "PageDown", "PageDown", kNone, WebKeyRoute::Press, 0, 81},
      {"Ins", "Insert", "Insert", kNone, WebKeyRoute::Press, 0, 82},
      {"Del", "Delete", "Delete", kNone, WebKeyRoute::Press, 0, 83},
      {"F1", "F1", "F1", kNone, WebKeyRoute::Press, 0, 59},
      {"F10", "F10", "F10", kNone, WebKeyRoute::Press, 0, 68},
      {"keypad 8, NumLock off", "ArrowUp", "Numpad8", kNone, WebKeyRoute::Press, 0, 72},
      {"keypad point, NumLock off", "Delete", "NumpadDecimal", kNone, WebKeyRoute::Press, 0, 83},
      {"keypad 8, NumLock on: a digit", "8", "Numpad8", kNone, WebKeyRoute::Press, '8', 0},
      {"a letter", "a", "KeyA", kNone, WebKeyRoute::Press, 'a', 0},
      {"a capital", "A", "KeyA", kNone, WebKeyRoute::Press, 'A', 0},
      {"ä", "ä", "Quote", kNone, WebKeyRoute::Press, 132, 0},
      {"ß", "ß", "Minus", kNone, WebKeyRoute::Press, 225, 0},
      {"a character the code page lacks", "€", "KeyE", kCtrlAlt, WebKeyRoute::Swallow, 0, 0},
      {"Ctrl+A", "a", "KeyA", kCtrl, WebKeyRoute::Press, 1, 0},
      {"Ctrl+Shift+Z", "Z", "KeyZ", kCtrl, WebKeyRoute::Press, 26, 0},
      {"Ctrl+Q on a Cyrillic layout", "й", "KeyQ", kCtrl, WebKeyRoute::Press, 17, 0},
      {"Alt+Q", "q", "KeyQ", kLeftAlt, WebKeyRoute::Press, 0, 16},
      {"Alt+P", "p", "KeyP", kLeftAlt, WebKeyRoute::Press, 0, 25},
      {"Alt+A", "a", "KeyA", kLeftAlt, WebKeyRoute::Press, 0, 30},
      {"Alt+L", "l", "KeyL", kLeftAlt, WebKeyRoute::Press, 0, 38},
      {"Alt+Z", "z", "KeyZ", kLeftAlt, WebKeyRoute::Press, 0, 44},
      {"Alt+M", "m", "KeyM", kLeftAlt, WebKeyRoute::Press, 0, 50},
      {"Option+Q on a Mac types œ", "œ", "KeyQ", kLeftAlt, WebKeyRoute::Press, 0, 16},
      {"right Alt types the character", "q", "KeyQ", kRightAlt, WebKeyRoute::Press, 'q', 0},
      {"AltGr as Ctrl+Alt types a character", "@", "KeyQ", kCtrlAlt, WebKeyRoute::Press, '@', 0},
      {"Ctrl+digit is the browser's", "1", "Digit1", kCtrl, WebKeyRoute::Browser, 0, 0},
      {"Alt+digit is the browser's", "1", "Digit1", kLeftAlt, WebKeyRoute::Browser, 0, 0},
      {"Cmd+R is the browser's", "r", "KeyR", kMeta, WebKeyRoute::Browser, 0, 0},
      {"F11 is the browser's", "F11", "F11", kNone, WebKeyRoute::Browser, 0, 0},
      {"F12 is the browser's", "F12", "F12", kNone, WebKeyRoute::Browser, 0, 0},
      {"Shift alone", "Shift", "ShiftLeft", kNone, WebKeyRoute::Browser, 0, 0},
      {"a dead key", "Dead", "Equal", kNone, WebKeyRoute::Browser, 0, 0},
      {"Alt+Enter", "Enter", "Enter", kLeftAlt, WebKeyRoute::ToggleFullScreen, 0, 0},
      {"Ctrl+F11", "F11", "F11", kCtrl, WebKeyRoute::SlowerSpeed, 0, 0},
      {"Ctrl+F12", "F12", "F12", kCtrl, WebKeyRoute::FasterSpeed, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const WebKeyDown down = key_from_dom(c.key, c.code, c.mods);
    EXPECT_EQ(down.route, c.route);
    // ch and scan are compared for presses alone; in rows of other routes their zeros are fillers
    // and prove nothing about down.press.
    if (c.route != WebKeyRoute::Press) continue;
    EXPECT_EQ(down.press.ch, c.ch);
    EXPECT_EQ(down.press.scan, c.scan);
  }
}

TEST(WebInput, CanvasTakesTheLargest4To3PictureOnWholeDevicePixels) {
  struct Case {
    // The room for the canvas in page pixels, and how many device pixels make up one of them.
    double width, height, ratio;
    // The expected place, again in page pixels, though the edges are rounded in device pixels.
    double left, top, css_width, css_height;
    int scale;
  };
  // At 1300 x 980 the width limits the picture to 1300 x 975, and the 5 spare rows put 2 above it.
  // The scale is the device width over 640 rounded up, at least 1: 1300 / 640 is just over 2 and
  // gives 3. At ratio 1.5 the page is 2049 device pixels wide and the picture 1536, so the left
  // edge is 256.5 rounded down to 256, then divided by 1.5. The last row demands a defined result
  // even for no room and a ratio of 0.
  const Case cases[] = {
      {1300, 980, 1, 0, 2, 1300, 975, 3},
      {1920, 1080, 1, 240, 0, 1440, 1080, 3},
      {1280, 960, 1, 0, 0, 1280, 960, 2},
      {1024, 768, 1, 0, 0, 1024, 768, 2},
      // Two device pixels per page pixel: 2048 x 1536 of them.
      {1366, 768, 2, 171, 0, 1024, 768, 4},
      // 1.5 device pixels per page pixel, the left edge on a whole device
      // pixel.
      {1366, 768, 1.5, 256 / 1.5, 0, 1024, 768, 3},
      // Smaller than the screen: shrunk to fit.
      {320, 480, 1, 0, 120, 320, 240, 1},
      {0, 0, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.ratio);
    const CanvasPlace place = canvas_place(c.width, c.height, c.ratio);
    // 256 / 1.5 has no exact binary form, so the places are compared with GoogleTest's small
    // tolerance for doubles.
    EXPECT_DOUBLE_EQ(place.left, c.left);
    EXPECT_DOUBLE_EQ(place.top, c.top);
    EXPECT_DOUBLE_EQ(place.width, c.css_width);
    EXPECT_DOUBLE_EQ(place.height, c.css_height);
    EXPECT_EQ(place.scale, c.scale);
  }
}

TEST(WebInput, PagePointsMapToScreenPixelsAndStayOnTheScreen) {
  struct Case {
    double css, extent;
    int pixel;
  };
  // With 1280 page pixels for 640 columns each column is 2 wide: 1.9 is still column 0 and 2 is
  // column 1. Points at or past the right edge give 639, negative ones 0, so the result can always
  // index a column. An extent of 0 gives column 0 instead of a division by zero.
  const Case cases[] = {
      {0, 1280, 0},      {1.9, 1280, 0},    {2, 1280, 1},  {1279.9, 1280, 639},
      {1280, 1280, 639}, {5000, 1280, 639}, {-3, 1280, 0}, {100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.css << " of " << c.extent);
    EXPECT_EQ(screen_coordinate(c.css, c.extent, kScreenWidth), c.pixel);
  }
}

}  // namespace
}  // namespace vpc
