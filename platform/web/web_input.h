// PLATFORM: browser. The page's key events to PC key presses, through the
// same key names as the script and the window, so that every back end
// delivers the same codes; and where the canvas sits on the page.
// LIMITATIONS: Ctrl and Alt combine with letters only; Alt means the left Alt
// key, because the right one is AltGr on many layouts (as in the window).
// DEPENDENCIES: the PC's key table (platform/pc_keys.h); no browser types,
// so that the table is tested natively.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/graphics_device.h"
#include "platform/pc_keys.h"

namespace vpc {

// What a key-down event of the page is for.
enum class WebKeyRoute {
  Press,             // `press` goes to the program; the page's default action is stopped
  Swallow,           // nothing for the program, and no default action either
  Browser,           // not the program's: the browser acts as it does (F11, F12, zoom, ...)
  ToggleFullScreen,  // Alt+Enter
  SlowerSpeed,       // Ctrl+F11
  FasterSpeed,       // Ctrl+F12
};

struct WebKeyDown {
  WebKeyRoute route = WebKeyRoute::Browser;
  KeyPress press;
};

// The modifier state of a key event. `left_alt` is the left Alt key held
// down, which the page tracks from the Alt keys' own events.
struct WebModifiers {
  bool ctrl = false;
  bool alt = false;
  bool left_alt = false;
  bool meta = false;
};

namespace web_detail {

struct DomKey {
  std::string_view dom;
  std::string_view name;
};

// The DOM's key values of the keys without a character, where they differ
// from the PC's key names (Enter, Escape, Tab, Home, F1 and the like are
// the same). The keypad's keys report these too while NumLock is off, and
// digits while it is on.
constexpr std::array<DomKey, 8> kDomNames = {{
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
}};

// The PC key a DOM key value names, if it is one without a character.
inline std::optional<KeyPress> named_key(std::string_view dom_key) {
  for (const DomKey& dom : kDomNames)
    if (dom.dom == dom_key) return keys::named(dom.name);
  return keys::named(dom_key);
}

// A key of the PC's table for the program; nothing when there is none.
inline WebKeyDown press_of(std::optional<KeyPress> press) {
  if (!press) return {WebKeyRoute::Swallow, {}};
  return {WebKeyRoute::Press, *press};
}

// The letter a Ctrl or Alt combination means: the character of the layout
// when it is a Latin letter, else the key's place ("KeyQ"), so that Alt on
// a Mac or a Cyrillic layout still gives the letter printed in that place.
inline char letter_of(std::string_view character, std::string_view code) {
  if (character.size() == 1 && std::isalpha(static_cast<unsigned char>(character[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(character[0])));
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return code[3];
  return 0;
}

}  // namespace web_detail

// One key-down of the page: `key` and `code` are the event's DOM values.
inline WebKeyDown key_from_dom(std::string_view key, std::string_view code, WebModifiers mods) {
  using namespace web_detail;
  // The system's own shortcuts (Cmd on a Mac) stay the browser's.
  if (mods.meta) return {WebKeyRoute::Browser, {}};
  if (key == "Enter" && mods.alt) return {WebKeyRoute::ToggleFullScreen, {}};
  if (mods.ctrl && !mods.alt && key == "F11") return {WebKeyRoute::SlowerSpeed, {}};
  if (mods.ctrl && !mods.alt && key == "F12") return {WebKeyRoute::FasterSpeed, {}};
  if (const std::optional<KeyPress> press = named_key(key)) return {WebKeyRoute::Press, *press};

  const std::string_view character = keys::is_one_character(key) ? key : std::string_view{};
  // AltGr arrives as Ctrl plus Alt on some systems; it types characters.
  if (mods.ctrl && mods.alt)
    return character.empty() ? WebKeyDown{WebKeyRoute::Browser, {}}
                             : press_of(keys::from_character(character));
  const char letter = letter_of(character, code);
  if (mods.ctrl || mods.left_alt) {
    if (letter == 0) return {WebKeyRoute::Browser, {}};
    return press_of(mods.ctrl ? keys::ctrl_letter(letter) : keys::alt_letter(letter));
  }
  if (!character.empty()) return press_of(keys::from_character(character));
  return {WebKeyRoute::Browser, {}};
}

// The canvas's place on the page, in CSS pixels, and the whole factor of
// its backing store: the picture is drawn there sharp at `scale` times its
// size, and the browser filters that down smoothly to the canvas's size.
struct CanvasPlace {
  double left = 0;
  double top = 0;
  double width = kScreenWidth;
  double height = kScreenHeight;
  int scale = 1;
};

// The largest 4:3 picture the page area allows, in whole device pixels,
// centred on whole device pixels (scaling as in the window's `fit`).
inline CanvasPlace canvas_place(double page_width, double page_height, double pixel_ratio) {
  if (!(pixel_ratio > 0) || !std::isfinite(pixel_ratio)) pixel_ratio = 1;
  if (!(page_width > 0) || !std::isfinite(page_width)) page_width = 0;
  if (!(page_height > 0) || !std::isfinite(page_height)) page_height = 0;
  const double device_width = std::floor(page_width * pixel_ratio);
  const double device_height = std::floor(page_height * pixel_ratio);
  const double width = std::floor(std::min(device_width, device_height * 4 / 3));
  const double height = std::floor(width * 3 / 4);
  CanvasPlace place;
  place.width = width / pixel_ratio;
  place.height = height / pixel_ratio;
  place.left = std::floor((device_width - width) / 2) / pixel_ratio;
  place.top = std::floor((device_height - height) / 2) / pixel_ratio;
  place.scale = std::clamp(static_cast<int>(std::ceil(height / kScreenHeight)), 1, 8);
  return place;
}

// A point relative to the canvas's top left corner (CSS pixels) as a screen
// pixel; points beside the canvas give the nearest edge pixel.
inline int screen_coordinate(double css, double css_extent, int pixels) {
  if (!(css_extent > 0) || !(css > 0)) return 0;
  const double p = std::floor(css * pixels / css_extent);
  return p >= pixels ? pixels - 1 : static_cast<int>(p);
}

}  // namespace vpc
