// The mouse driver: requests on the machine's mouse state. Without a driver
// (--no-mouse) the reset answers status 0 and every other request does
// nothing, as on a PC where no driver is loaded.
#include "platform/interface/mouse_driver.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace {

void keep_inside_area(vpc::MouseState& mouse) {
  mouse.x = std::clamp(mouse.x, mouse.area_x1, mouse.area_x2);
  mouse.y = std::clamp(mouse.y, mouse.area_y1, mouse.area_y2);
}

void set_range(int& lo, int& hi, int a, int b, int limit) {
  lo = std::clamp(std::min(a, b), 0, limit);
  hi = std::clamp(std::max(a, b), 0, limit);
}

// What a request costs, and whether it asks for input (the status) or only
// sets the pointer (the reset, show, hide, place, the areas and the shape).
// Without a driver the interrupt only finds its empty vector.
struct Request {
  vpc::Cost cost;
  vpc::PollKind kind;
};

Request request_of(std::uint16_t function, bool installed) {
  using vpc::Cost;
  using vpc::PollKind;
  if (!installed) return {Cost::MouseRead, PollKind::Input};
  switch (function) {
    case 0:
      return {Cost::MouseReset, PollKind::Pointer};
    case 1:
    case 2:
    case 4:
    case 9:
      return {Cost::MousePointer, PollKind::Pointer};
    case 7:
    case 8:
      return {Cost::MouseRead, PollKind::Pointer};
    default:
      return {Cost::MouseRead, PollKind::Input};
  }
}

}  // namespace

void mouse_interrupt(MouseRegisters& regs) {
  vpc::MouseState& mouse = vpc::machine().mouse;
  const Request request = request_of(regs.ax, mouse.installed);
  vpc::poll(request.cost, request.kind);
  if (!mouse.installed) return;
  const bool shown_before = vpc::pointer_visible();
  switch (regs.ax) {
    case 0:
      regs.ax = 0xFFFF;
      regs.bx = 3;
      mouse.show_count = -1;
      mouse.area_x1 = 0;
      mouse.area_y1 = 0;
      mouse.area_x2 = kScreenWidth - 1;
      mouse.area_y2 = kScreenHeight - 1;
      mouse.x = kScreenWidth / 2;
      mouse.y = kScreenHeight / 2;
      mouse.shape = vpc::driver_arrow();
      break;
    case 1:
      if (mouse.show_count < 0) ++mouse.show_count;
      break;
    case 2:
      --mouse.show_count;
      break;
    case 3:
      regs.bx = mouse.buttons;
      regs.cx = static_cast<std::uint16_t>(mouse.x);
      regs.dx = static_cast<std::uint16_t>(mouse.y);
      if (mouse.release_after_read & mouse.buttons) {
        mouse.buttons &= static_cast<std::uint16_t>(~mouse.release_after_read);
        mouse.release_after_read = 0;
      }
      return;
    case 4:
      mouse.x = static_cast<std::int16_t>(regs.cx);
      mouse.y = static_cast<std::int16_t>(regs.dx);
      keep_inside_area(mouse);
      vpc::backend().pointer_moved_by_program(mouse.x, mouse.y);
      break;
    case 7:
      set_range(mouse.area_x1, mouse.area_x2, static_cast<std::int16_t>(regs.cx),
                static_cast<std::int16_t>(regs.dx), kScreenWidth - 1);
      keep_inside_area(mouse);
      vpc::backend().pointer_moved_by_program(mouse.x, mouse.y);
      break;
    case 8:
      set_range(mouse.area_y1, mouse.area_y2, static_cast<std::int16_t>(regs.cx),
                static_cast<std::int16_t>(regs.dx), kScreenHeight - 1);
      keep_inside_area(mouse);
      vpc::backend().pointer_moved_by_program(mouse.x, mouse.y);
      break;
    case 9:
      if (regs.es_dx == nullptr) return;
      mouse.shape.hot_x = static_cast<std::int16_t>(regs.bx);
      mouse.shape.hot_y = static_cast<std::int16_t>(regs.cx);
      std::copy(regs.es_dx, regs.es_dx + 16, mouse.shape.screen_mask.begin());
      std::copy(regs.es_dx + 16, regs.es_dx + 32, mouse.shape.cursor_mask.begin());
      break;
    default:
      return;
  }
  // The presented picture changes when the pointer appears or goes, or when
  // a shown pointer moves or takes a new shape; a show request on a shown
  // pointer (the dialogue loops make one on every pass) changes nothing.
  const bool shown_after = vpc::pointer_visible();
  const bool toggle = regs.ax == 1 || regs.ax == 2;
  if (shown_before != shown_after || (shown_after && !toggle)) vpc::pointer_changed();
}
