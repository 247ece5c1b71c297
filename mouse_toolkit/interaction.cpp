// Interaction polling and paging: whether the user wants to stop or go on,
// the same with a mouse and with the keyboard alone. A new button press or
// Enter, Escape or Space confirms.
#include "mouse_toolkit/interaction.h"

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/menu_drawing.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/pc_keys.h"

namespace {

bool confirms(char key) {
  return keys::confirms(static_cast<std::uint8_t>(key));
}

constexpr std::uint8_t kPlus = '+';
constexpr std::uint8_t kMinus = '-';

FrozenRequest step_of(std::uint8_t code) {
  if (code == keys::kRight || code == kPlus) return FrozenRequest::Forward;
  if (code == keys::kLeft || code == kMinus) return FrozenRequest::Back;
  return FrozenRequest::Nothing;
}

}  // namespace

bool INTERAKTION() {
  if (!MOUSE_INSTALLED) return KeyPressed();
  MOUSE_CLICKED = false;
  READMOUSE();
  bool key_confirms = false;
  // A waiting byte is always taken, also when it does not confirm.
  if (KeyPressed()) key_confirms = confirms(ReadKey());
  const bool result = MOUSE_CLICKED || key_confirms;
  MOUSE_CLICKED = false;
  return result;
}

void WEITER() {
  if (!MOUSE_INSTALLED) {
    TASTE();
    return;
  }
  char key = static_cast<char>(keys::kNeutral);
  do {
    READMOUSE();
    if (KeyPressed()) key = ReadKey();
  } while (!MOUSECLICK() && !confirms(key));
}

void WEITERBLAETTERN() {
  if (MOUSE_INSTALLED) {
    MOUSE_CLICKED = false;
    MAUSCURSOR(620, 465, LEHRMAUS::CHECKMARK);
    SHOWMOUSE();
  }
  WEITER();
  if (MOUSE_INSTALLED) {
    MAUSCURSOR(620, 465, LEHRMAUS::STANDARD);
    HIDEMOUSE();
    MOUSE_CLICKED = false;
  }
  ENDE = false;
}

FrozenRequest frozen_request() {
  if (!MOUSE_INSTALLED) {
    if (!KeyPressed()) return FrozenRequest::Nothing;
    std::uint8_t code = static_cast<std::uint8_t>(ReadKey());
    if (code == 0) code = static_cast<std::uint8_t>(ReadKey());
    const FrozenRequest step = step_of(code);
    if (step != FrozenRequest::Nothing) return step;
    menu::hand_on_key_code(code);
    return FrozenRequest::Done;
  }
  MOUSE_CLICKED = false;
  READMOUSE();
  FrozenRequest request = FrozenRequest::Nothing;
  // One byte at a time, as INTERAKTION reads them: the 0 of an extended key
  // asks nothing, its scan code is looked at on the next call.
  if (KeyPressed()) {
    const std::uint8_t code = static_cast<std::uint8_t>(ReadKey());
    request = step_of(code);
    if (keys::confirms(code)) request = FrozenRequest::Done;
  }
  if (MOUSE_CLICKED) request = FrozenRequest::Click;
  MOUSE_CLICKED = false;
  return request;
}
