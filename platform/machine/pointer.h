// The mouse driver's state and its pointer on the picture: the driver's
// arrow until the program selects a shape, and the pointer composed onto a
// frame or a shot where the driver shows it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/interface/screen.h"
#include "platform/pixels/rows.h"

namespace vpc {

struct PointerShape {
  std::array<std::uint16_t, 16> screen_mask{};
  std::array<std::uint16_t, 16> cursor_mask{};
  int hot_x = 0;
  int hot_y = 0;
};

// The driver's own arrow, in place until the program selects a shape.
PointerShape driver_arrow();

struct MouseState {
  bool installed = true;
  int x = 320;
  int y = 240;
  std::uint16_t buttons = 0;
  // Buttons to release after the next read that has seen them pressed.
  std::uint16_t release_after_read = 0;
  int area_x1 = 0;
  int area_y1 = 0;
  int area_x2 = kScreenWidth - 1;
  int area_y2 = kScreenHeight - 1;
  // The driver's visibility counter: the pointer shows while it is 0.
  int show_count = -1;
  PointerShape shape = driver_arrow();
};

// True while the driver shows the pointer.
bool pointer_visible();

// The visible page, with the mouse pointer composed in when asked and shown.
void compose_visible(Picture& out, bool with_pointer);

// The mouse pointer drawn onto `out`, when the driver shows it.
void compose_pointer(Picture& out);

// The rows the pointer covers on the screen while the driver shows it.
Rows pointer_rows();

}  // namespace vpc
