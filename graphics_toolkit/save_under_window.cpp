// The save-under window: the screen area under it kept in FENSTERP_ while it
// is open, the viewport left on it so that its caller draws in window
// coordinates, and the area put back when it closes.
#include "graphics_toolkit/save_under_window.h"

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

void FENSTER(int XU, int YU, int XO, int YO, int EIN) {
  if (EIN == 1) {
    FENSTERSIZE_ = ImageSize(XU, YU, XO, YO);
    FENSTERP_ = std::make_unique<std::uint8_t[]>(FENSTERSIZE_);
    GetImage(XU, YU, XO, YO, FENSTERP_.get());
    SetViewPort(XU, YU, XO, YO, ClipOn);
    ClearViewPort();
    SetColor(Yellow);
    Rectangle(0, 0, XO - XU, YO - YU);
    SetColor(AKCOLOR);
    return;
  }
  SetViewPort(0, 0, 639, 479, ClipOn);
  // Nothing to put back when no window is open.
  if (!FENSTERP_) return;
  PutImage(XU, YU, FENSTERP_.get(), CopyPut);
  FENSTERP_.reset();
  FENSTERSIZE_ = 0;
}
