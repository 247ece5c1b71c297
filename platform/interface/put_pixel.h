// The inline PutPixel (graphics_device.h) and what it reaches of the virtual
// PC, no more: a run plots its trace points one by one, so the way from the
// program to the page is short. The machine (platform/machine/machine.h) is
// built on the surface; the pacer (platform/machine/pacing.h) keeps the gate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/interface/screen.h"

namespace vpc {

// The device's viewport in screen pixels, corners included.
struct Viewport {
  int x1 = 0;
  int y1 = 0;
  int x2 = kScreenWidth - 1;
  int y2 = kScreenHeight - 1;
};

struct TextStyle {
  int font = 0;       // DefaultFont, TriplexFont, SmallFont
  int direction = 0;  // HorizDir, VertDir
  int size = 1;       // 1..10
};

// The graphics device's settings, as InitGraph leaves them.
struct DeviceState {
  Viewport viewport;
  int color = 15;        // White
  int bk_color = 0;      // Black
  int fill_pattern = 1;  // SolidFill
  int fill_color = 15;   // White
  int write_mode = 0;    // CopyPut
  TextStyle text;
};

// What drawing touches of the machine: the pages and the device's settings.
struct Surface {
  std::array<Page, kPageCount> pages{};
  int active_page = 0;
  int visual_page = 0;
  // Bumped whenever the visible picture may have changed.
  std::uint64_t generation = 0;
  // The generation at which each row of the visible page was last drawn on.
  std::array<std::uint64_t, kScreenHeight> row_generation{};
  DeviceState device;
};

// The machine's surface.
extern Surface& g_surface;

// What the pacer tells every operation before its cost, in one load: whether
// operations cost time (a back end attached, the speed not max), and whether
// the virtual PC is drawing already.
struct CostGate {
  bool counting = false;
  bool drawing = false;
};

extern CostGate g_cost_gate;

// PutPixel's cost spent, or at speed max the phase moved to drawing.
void spend_put_pixel();

}  // namespace vpc

inline void PutPixel(int x, int y, int color) {
  if (vpc::g_cost_gate.counting || !vpc::g_cost_gate.drawing) vpc::spend_put_pixel();
  vpc::Surface& m = vpc::g_surface;
  const vpc::Viewport& v = m.device.viewport;
  // Inside the viewport: 0 <= x <= x2 - x1, compared unsigned in one go.
  if (static_cast<unsigned>(x) <= static_cast<unsigned>(v.x2 - v.x1) &&
      static_cast<unsigned>(y) <= static_cast<unsigned>(v.y2 - v.y1)) {
    m.pages[m.active_page][v.y1 + y][v.x1 + x] = static_cast<std::uint8_t>(color & 15);
    if (m.active_page == m.visual_page)
      m.row_generation[static_cast<std::size_t>(v.y1 + y)] = ++m.generation;
  } else if (m.active_page == m.visual_page) {
    // Drawing all the same: the picture's generation moves on.
    ++m.generation;
  }
}
