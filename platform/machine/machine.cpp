// The machine's shared state, switched on and off for a run, and the host's
// input into it.
//
// A keyboard check or mouse request calls poll(): the pacer's poll (its cost
// on the clock, the host's turn for input and presenting), then the input
// the operator has due. So the program only ever sees input at the points
// where it asks for it, which keeps headless runs reproducible.
#include "platform/machine/machine.h"

#include <memory>

#include "platform/machine/pacing.h"
#include "platform/machine/speaker.h"

namespace vpc {
namespace {

Backend* g_backend = nullptr;
Operator* g_operator = nullptr;

int clamp_to(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

void Backend::end_program(int code) {
  throw ProgramExit{code};
}

Machine g_machine;
Surface& g_surface = g_machine;

void switch_on(Backend& backend, Operator& op, const Hardware& hardware) {
  // Made anew in place: a fresh Machine as a temporary would put its two
  // pages on the stack (600 KB more resident memory for the whole run).
  std::destroy_at(&g_machine);
  std::construct_at(&g_machine);
  g_machine.mouse.installed = hardware.mouse;
  g_machine.muted = hardware.muted;
  g_backend = &backend;
  g_operator = &op;
  pacer().attach(&backend, hardware.speed);
}

void switch_off() {
  speaker_off();
  g_backend = nullptr;
  g_operator = nullptr;
  pacer().attach(nullptr, pacer().speed());
}

Backend& backend() {
  return *g_backend;
}
bool has_backend() {
  return g_backend != nullptr;
}
Operator& machine_operator() {
  return *g_operator;
}

bool push_key(KeyPress key) {
  Machine& m = machine();
  if (m.keys.size() >= kKeyBufferSize) return false;
  m.keys.push_back(key);
  return true;
}

void host_mouse_move(int x, int y) {
  MouseState& mouse = machine().mouse;
  const int new_x = clamp_to(x, mouse.area_x1, mouse.area_x2);
  const int new_y = clamp_to(y, mouse.area_y1, mouse.area_y2);
  if (new_x == mouse.x && new_y == mouse.y) return;
  mouse.x = new_x;
  mouse.y = new_y;
  if (pointer_visible()) pointer_changed();
}

void host_mouse_buttons(std::uint16_t buttons) {
  machine().mouse.buttons = buttons & 7;
}

void host_mouse_press(std::uint16_t button) {
  MouseState& mouse = machine().mouse;
  mouse.release_after_read &= static_cast<std::uint16_t>(~button);
  host_mouse_buttons(mouse.buttons | button);
}

void host_mouse_release(std::uint16_t button) {
  MouseState& mouse = machine().mouse;
  mouse.release_after_read |= static_cast<std::uint16_t>(mouse.buttons & button);
}

void poll(Cost kind, PollKind what) {
  if (g_backend == nullptr) return;
  pacer().poll(cost_ns(kind), what);
  g_operator->carry_out_due_input();
}

void carry_out_due_input() {
  if (g_backend != nullptr) g_operator->carry_out_due_input();
}

Rows rows_changed_since(std::uint64_t generation) {
  Rows rows;
  const auto& stamps = machine().row_generation;
  for (int y = 0; y < kScreenHeight; ++y)
    if (stamps[static_cast<std::size_t>(y)] > generation) rows.add(y);
  return rows;
}

}  // namespace vpc
