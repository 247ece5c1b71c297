// PLATFORM: browser. The page's key events to PC key presses, through the
// same key names as the script and the window, so that every back end
// delivers the same codes; and where the canvas sits on the page.
// LIMITATIONS: Ctrl and Alt combine with letters only; Alt means the left Alt
// key, because the right one is AltGr on many layouts (as in the window).
// DEPENDENCIES: the script's key names and code page 437; no browser types,
// so that the table is tested natively.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/code_page_437.h"
#include "platform/graphics_device.h"
#include "platform/machine.h"
#include "platform/script.h"

namespace vpc {

// What a key-down event of the page is for.
enum class WebKeyRoute {
  Press,             // `press` goes to the program; the page's default action is stopped
  Swallow,           // nothing for the program, and no default action either
  Browser,           // not the program's: the browser acts as it does (F11, F12, zoom, ...)
  ToggleFullScreen,  // Alt+Enter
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

// The DOM's key values of the keys without a character. The keypad's keys
// report these too while NumLock is off, and digits while it is on.
constexpr std::array<DomKey, 24> kDomKeys = {{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
}};

inline WebKeyDown press_named(std::string_view name) {
  WebKeyDown down{WebKeyRoute::Swallow, {}};
  if (key_from_name(name, down.press.ch, down.press.scan)) down.route = WebKeyRoute::Press;
  return down;
}

// The key value when it is exactly one character (one UTF-8 sequence), else
// empty: named keys such as "Shift" or "Dead" have longer values.
inline std::string_view single_character(std::string_view key) {
  if (key.empty()) return {};
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return key.size() == length ? key : std::string_view{};
}

// A typed character as its code page 437 byte. Bytes below 32 are the
// control keys' codes; no typed character may pose as one.
inline WebKeyDown typed(std::string_view character) {
  const std::string byte = cp437(character);
  const bool known = byte.size() == 1 && (byte[0] != '?' || character == "?");
  if (!known || static_cast<unsigned char>(byte[0]) < 32) return {WebKeyRoute::Swallow, {}};
  return {WebKeyRoute::Press, KeyPress{static_cast<std::uint8_t>(byte[0]), 0}};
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
  for (const DomKey& dom : kDomKeys)
    if (dom.dom == key) return press_named(dom.name);

  const std::string_view character = single_character(key);
  // AltGr arrives as Ctrl plus Alt on some systems; it types characters.
  if (mods.ctrl && mods.alt)
    return character.empty() ? WebKeyDown{WebKeyRoute::Browser, {}} : typed(character);
  const char letter = letter_of(character, code);
  if (mods.ctrl || mods.left_alt) {
    if (letter == 0) return {WebKeyRoute::Browser, {}};
    return press_named(std::string(mods.ctrl ? "Ctrl+" : "Alt+") + letter);
  }
  if (!character.empty()) return typed(character);
  return {WebKeyRoute::Browser, {}};
}

// The canvas's place on the page, in CSS pixels.
struct CanvasPlace {
  double left = 0;
  double top = 0;
  double width = kScreenWidth;
  double height = kScreenHeight;
};

// The picture as large as the page allows at a whole number of device
// pixels per screen pixel, centred on whole device pixels; a page too small
// even for one shows it shrunk to fit.
inline CanvasPlace canvas_place(double page_width, double page_height, double pixel_ratio) {
  if (!(pixel_ratio > 0)) pixel_ratio = 1;
  if (!(page_width > 0)) page_width = 0;
  if (!(page_height > 0)) page_height = 0;
  const double scale = std::floor(
      std::min(page_width * pixel_ratio / kScreenWidth, page_height * pixel_ratio / kScreenHeight));
  CanvasPlace place;
  if (scale >= 1) {
    place.width = scale * kScreenWidth / pixel_ratio;
    place.height = scale * kScreenHeight / pixel_ratio;
    place.left = std::floor((page_width - place.width) * pixel_ratio / 2) / pixel_ratio;
    place.top = std::floor((page_height - place.height) * pixel_ratio / 2) / pixel_ratio;
  } else {
    const double fit = std::min(page_width / kScreenWidth, page_height / kScreenHeight);
    place.width = fit * kScreenWidth;
    place.height = fit * kScreenHeight;
    place.left = (page_width - place.width) / 2;
    place.top = (page_height - place.height) / 2;
  }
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
