// Interaction polling and paging: whether the user wants to stop or go on,
// the same with a mouse and with the keyboard alone. A new button press or
// Enter, Escape or Space confirms.
#include "mouse_toolkit/interaction.h"

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/pc_keys.h"

namespace {

bool confirms(char key) {
  return keys::confirms(static_cast<std::uint8_t>(key));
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
