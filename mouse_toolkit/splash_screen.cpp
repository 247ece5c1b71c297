// The splash screen: the globe sheet lies on the invisible page 1; frame
// after frame is copied from there over the logo's globe on the visible page,
// four frames a second, until the user confirms.
#include "mouse_toolkit/splash_screen.h"

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/interaction.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"

namespace {

// Cells of 62 pixels, ten to a row; the copied area takes the cell plus the
// first column and row of its neighbours.
constexpr int kCell = 62;
constexpr int kLastColumnStart = 580;
constexpr int kFrames = 48;

}  // namespace

void LEHRROT() {
  SetActivePage(1);
  PutImage(0, 0, PK1P, CopyPut);
  PutImage(0, 186, PK2P, CopyPut);
  SetActivePage(0);
  PutImage(285, 456, BALK1P, CopyPut);

  if (BILDLADENNICHTMOEGLICH) {
    WEITERBLAETTERN();
    return;
  }

  int x = 0;
  int y = 0;
  int count = 0;
  do {
    SetActivePage(1);
    ImageBuffer frame(new std::uint8_t[ImageSize(x, y, x + kCell, y + kCell)]);
    GetImage(x, y, x + kCell, y + kCell, frame.get());
    SetActivePage(0);
    PutImage(12, 10, frame.get(), CopyPut);
    Delay(200);
    frame.reset();
    Delay(50);
    x += kCell;
    if (x > kLastColumnStart) {
      y += kCell;
      x = 0;
    }
    ++count;
    if (count == kFrames) {
      x = 0;
      y = 0;
      count = 0;
    }
  } while (!INTERAKTION());
}
