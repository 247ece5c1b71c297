// Text windows: a framed page of lines over the screen, the wait for a
// confirming click or key, and the screen put back. The buffer under the
// window belongs to the call, so a window may open while a menu holds the
// menu buffer.
#include "mouse_toolkit/text_windows.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/interaction.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/graphics_device.h"

namespace {

constexpr int kLastRow = 479;
constexpr int kLastLine = 16;
// Any non-zero argument makes BLOCK fill with AKCOLOR.
constexpr std::uint8_t kFill = 7;

}  // namespace

void MTEXTFENSTER(int XPOS, int YPOS, int ANZAHL, ARTEINGABESTRING ZEILE) {
  ANZAHL = std::clamp(ANZAHL, 0, kLastLine);
  const int L = static_cast<int>(std::min(ZEILE[1].size(), kString80));
  const int x1 = XPOS + 8 * L + 8;
  const int y1 = std::min(YPOS + 12 * ANZAHL + 16, kLastRow);

  const std::uint32_t size = ImageSize(XPOS, YPOS, x1, y1);
  const std::unique_ptr<std::uint8_t[]> saved = std::make_unique<std::uint8_t[]>(size);
  GetImage(XPOS, YPOS, x1, y1, saved.get());

  BLOCK(XPOS, YPOS, x1, y1, 0);
  RECHTECK(XPOS, YPOS, x1, y1, Yellow);
  BLOCK(XPOS + 2, YPOS + 2, x1 - 2, y1 - 2, kFill);
  for (int i = 0; i <= ANZAHL; ++i) TEXTINVERSE(XPOS + 2, YPOS + 2 + 12 * i, ZEILE[i]);

  if (MOUSE_INSTALLED) {
    while (!INTERAKTION()) {
    }
  } else {
    TASTE();
  }
  // The confirming key is not passed on.
  CH_ = 0;

  PutImage(XPOS, YPOS, saved.get(), CopyPut);
}
