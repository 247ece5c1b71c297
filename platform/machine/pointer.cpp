/*
 * Puts the mouse pointer onto a caller's picture after the visible page is copied there, so the
 * page itself stays without it. Position, shape and visibility are read from the machine's mouse
 * state at each call. While the pointer is hidden, composing changes nothing and the row set stays
 * empty.
 */
#include "platform/machine/pointer.h"

#include "platform/machine/machine.h"

namespace vpc {

PointerShape driver_arrow() {
  PointerShape arrow;
  arrow.screen_mask = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                       0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
  arrow.cursor_mask = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                       0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
  return arrow;
}

bool pointer_visible() {
  const MouseState& mouse = machine().mouse;
  return mouse.installed && mouse.show_count == 0;
}

void compose_visible(Picture& out, bool with_pointer) {
  out = visible_page();
  if (with_pointer) compose_pointer(out);
}

Rows pointer_rows() {
  Rows rows;
  if (!pointer_visible()) return rows;
  const MouseState& mouse = machine().mouse;
  const int top = mouse.y - mouse.shape.hot_y;
  // Passed on unclipped: with y at 0 and a hot spot 8 rows down, top is -8.
  rows.add(top, top + 15);
  return rows;
}

void compose_pointer(Picture& out) {
  if (!pointer_visible()) return;
  // Each pointer pixel is (screen AND screen mask) XOR cursor mask, with a
  // mask bit standing for all four colour bits.
  const MouseState& mouse = machine().mouse;
  const int left = mouse.x - mouse.shape.hot_x;
  const int top = mouse.y - mouse.shape.hot_y;
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = left + c;
      if (x < 0 || x >= kScreenWidth) continue;
      const int bit = 0x8000 >> c;
      std::uint8_t& p = out[y][x];
      // Over colour 5, screen and cursor bits 0,0 give 0; 0,1 give 15; 1,0 keep 5; 1,1 invert it
      // to 10.
      if (!(mouse.shape.screen_mask[r] & bit)) p = 0;
      if (mouse.shape.cursor_mask[r] & bit) p ^= 15;
    }
  }
}

}  // namespace vpc
