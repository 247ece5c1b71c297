// The one key route: what a host key-down is for, the same for the window
// and the page. The back ends translate their own key identifiers into a
// HostKey; the PC's codes come from its key table (platform/interface/pc_keys.h), so
// that every back end and the script deliver the same codes.
// LIMITATIONS: Ctrl and Alt combine with letters only; Alt means the left
// Alt key, because the right one is AltGr on many layouts.
#include "platform/host/backend.h"

namespace vpc {
namespace {

KeyDown to_host() {
  return {KeyRoute::Host, {}, {}};
}

KeyDown to_action(HostAction action) {
  return {KeyRoute::Action, {}, action};
}

// A key of the PC's table for the program; nothing when there is none.
KeyDown press_of(std::optional<KeyPress> press) {
  if (!press) return {KeyRoute::Swallow, {}, {}};
  return {KeyRoute::Press, *press, {}};
}

}  // namespace

KeyDown route_key(const HostKey& key, KeyRules rules) {
  // The system's own shortcuts stay the host's.
  if (key.meta) return to_host();
  const bool f11 = key.name == "F11";
  const bool f12 = key.name == "F12";
  if (key.ctrl && f11) return to_action(HostAction::SlowerSpeed);
  if (key.ctrl && f12) return to_action(HostAction::FasterSpeed);
  if (key.name == "Enter" && key.alt) return to_action(HostAction::ToggleFullScreen);
  if ((f11 || f12) && rules.function_keys_are_the_hosts) return to_host();
  if (f11) return to_action(HostAction::ToggleFullScreen);
  if (f12)
    return to_action(key.alt     ? HostAction::Table
                     : key.shift ? HostAction::Worksheet
                                 : HostAction::Screenshot);
  if (const std::optional<KeyPress> named = keys::named(key.name); named && !key.name.empty())
    return press_of(named);

  // AltGr arrives as Ctrl plus Alt on some systems; it types characters.
  if (key.ctrl && key.alt)
    return key.character.empty() ? to_host() : press_of(keys::from_character(key.character));
  if (key.ctrl || key.left_alt) {
    if (key.letter == 0)
      return rules.unknown_combinations_are_the_hosts ? to_host() : press_of(std::nullopt);
    return press_of(key.ctrl ? keys::ctrl_letter(key.letter) : keys::alt_letter(key.letter));
  }
  if (!key.character.empty()) return press_of(keys::from_character(key.character));
  return to_host();
}

}  // namespace vpc
