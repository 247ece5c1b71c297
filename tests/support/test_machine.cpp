/*
 * Puts a vpc::Run on the headless back end, or on one the test brings, and gives the test its
 * visible page and sound log. The members build on one another: the folder first, then the log's
 * path in it, the run last. Destruction goes the other way, so the folder is removed only after
 * the run has ended.
 */
#include "tests/support/test_machine.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/session/session.h"
#include "platform/session/shots.h"
#include "tests/support/run_program.h"

namespace {

// The sound log in `folder`, unless `options` name one.
vpc::RunOptions with_sound_log(vpc::RunOptions options, const std::string& folder) {
  if (options.sound_log.empty()) options.sound_log = folder + "/sound.log";
  return options;
}

}  // namespace

TestMachine::Folder::Folder() : path(make_temp_dir()) {}

TestMachine::Folder::~Folder() {
  // A destructor must not throw, so a failed removal ends up in the error code.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

vpc::RunOptions TestMachine::options(bool mouse, int speed) {
  vpc::RunOptions run;
  run.program = {&reset_program, nullptr, &last_run_table};
  run.mouse = mouse;
  run.speed = speed;
  run.bounded_by_script = true;
  run.write_shot = &vpc::take_shot;
  return run;
}

TestMachine::TestMachine(std::string_view script, bool mouse, int speed, vpc::Backend* backend)
    : TestMachine(options(mouse, speed), backend) {
  set_script(script);
}

// sound_log_ reads the options before run_ moves them away, which rests on the members' order in
// the header.
TestMachine::TestMachine(vpc::RunOptions options, vpc::Backend* backend)
    : sound_log_(options.sound_log.empty() ? folder_.path + "/sound.log" : options.sound_log),
      run_(backend != nullptr ? *backend : headless_,
           with_sound_log(std::move(options), folder_.path)) {}

void TestMachine::start_toolkits() {
  LEHRMAUS_START();
  INITGRAPHIK();
  INITMOUSE();
  hand_texts_to_toolkits();
}

void TestMachine::set_script(std::string_view script) {
  vpc::plan_input(script);
}

const vpc::Page& TestMachine::screen() const {
  return vpc::visible_page();
}

std::string TestMachine::sound_log() const {
  std::ifstream in(sound_log_);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log's length beforehand marks the cut: 120 bytes growing to 150 return the last 30.
std::string TestMachine::sound_of(const std::function<void()>& action) const {
  const std::size_t before = sound_log().size();
  action();
  return sound_log().substr(before);
}

// Steps of 7 and 3 share no factor with 16, so 16 neighbouring pixels in a row or column all
// differ: (1,0) gets 7, (0,1) gets 3, (2,1) gets 17 % 16 = 1.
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
