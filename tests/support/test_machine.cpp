#include "tests/support/test_machine.h"

#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/session/shots.h"

namespace {

vpc::RunOptions options(bool mouse, int speed) {
  vpc::RunOptions run;
  run.mouse = mouse;
  run.speed = speed;
  run.session.bounded_by_script = true;
  run.session.write_shot = &vpc::take_shot;
  return run;
}

}  // namespace

TestMachine::TestMachine(std::string_view script, bool mouse, int speed, vpc::Backend* backend)
    : run_(backend != nullptr ? *backend : headless_, options(mouse, speed)) {
  set_script(script);
}

void TestMachine::start_toolkits() {
  // A program starts with no save-under window open; one that an earlier
  // test ended inside a window (its script's quit) left it so.
  FENSTERP_.reset();
  FENSTERSIZE_ = 0;
  LEHRMAUS_START();
  INITGRAPHIK();
  INITMOUSE();
  hand_texts_to_toolkits();
}

void TestMachine::set_script(std::string_view script) {
  vpc::session().script = vpc::parse_script(std::string(script), now_us());
  vpc::session().script_time_us = now_us();
}

const vpc::Page& TestMachine::screen() const {
  return vpc::machine().pages[vpc::machine().visual_page];
}

void fill_with_pattern() {
  vpc::Page& page = vpc::machine().pages[vpc::machine().visual_page];
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      page[y][x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
  vpc::picture_changed();
}

int count_differences(const vpc::Page& a, const vpc::Page& b) {
  int n = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) n += a[y][x] != b[y][x];
  return n;
}
