// PLATFORM: browser. The page's key events in the terms of the one key route
// (platform/host/backend.h): the DOM's key values to the key names of the
// virtual PC, so that every back end delivers the same codes.
// DEPENDENCIES: no browser types, so that the translation is tested
// natively.
#pragma once

#include <array>
#include <cctype>
#include <string_view>

#include "platform/host/backend.h"

namespace vpc {

// The modifier state of a key event. `left_alt` is the left Alt key held
// down, which the page tracks from the Alt keys' own events.
struct WebModifiers {
  bool ctrl = false;
  bool alt = false;
  bool left_alt = false;
  bool shift = false;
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

inline std::string_view name_of(std::string_view dom_key) {
  for (const DomKey& dom : kDomNames)
    if (dom.dom == dom_key) return dom.name;
  return keys::is_one_character(dom_key) ? std::string_view{} : dom_key;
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
// KeyRoute::Host leaves the event to the browser; any other route stops
// its default action.
inline KeyDown key_from_dom(std::string_view dom_key, std::string_view code, WebModifiers mods) {
  HostKey key;
  key.name = web_detail::name_of(dom_key);
  key.character = keys::is_one_character(dom_key) ? dom_key : std::string_view{};
  key.letter = web_detail::letter_of(key.character, code);
  key.ctrl = mods.ctrl;
  key.alt = mods.alt;
  key.left_alt = mods.left_alt;
  key.shift = mods.shift;
  key.meta = mods.meta;
  return route_key(key, kPageKeys);
}

}  // namespace vpc
