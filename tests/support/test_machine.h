// A fresh virtual PC on the headless back end (or one a test brings) for
// in-process tests, started the one way (vpc::Run) with the program's fresh
// start: an input script that bounds the run, the mouse driver present or
// not, the speed (max unless a test is about the pace: only a keyboard check
// or mouse request moves the clock, by 10 us), the script's shots written as
// PNG files, and a sound log in a folder of the machine's own. Its calendar
// stands at kTestToday.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "platform/machine/machine.h"
#include "platform/session/run.h"

// The host's date in every in-process test.
inline constexpr CalendarDate kTestToday{2026, 12, 26};

class TestMachine {
 public:
  explicit TestMachine(std::string_view script = "", bool mouse = true, int speed = vpc::kMaxSpeed,
                       vpc::Backend* backend = nullptr);
  // A run with `options` (as options() makes them, changed by the test);
  // the sound log is the machine's own unless the options name one.
  explicit TestMachine(vpc::RunOptions options, vpc::Backend* backend = nullptr);
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // The options of a test's run, those of the first constructor.
  static vpc::RunOptions options(bool mouse = true, int speed = vpc::kMaxSpeed);

  // INITGRAPHIK and the mouse toolkit's start, as the program does them,
  // with the toolkits' texts in the language in use.
  void start_toolkits();

  // Replace the script; its times count from now.
  void set_script(std::string_view script);

  // The clock of the back end attached.
  std::int64_t now_us() { return vpc::backend().now_us(); }

  // The visible page as it stands.
  const vpc::Page& screen() const;
  vpc::Page snapshot() const { return screen(); }

  // The machine's sound log as written so far: a line for each change of
  // the speaker; and the lines that `action` adds to it.
  std::string sound_log() const;
  std::string sound_of(const std::function<void()>& action) const;

 private:
  // A folder of the machine's own, removed with it.
  struct Folder {
    Folder();
    ~Folder();
    std::string path;
  };

  Folder folder_;
  std::string sound_log_;
  vpc::HeadlessBackend headless_{kTestToday};
  vpc::Run run_;
};

// Every pixel of the visible page coloured by its place, so that any change
// and any misplaced restore shows.
void fill_with_pattern();

// Number of pixels that differ between two pages.
int count_differences(const vpc::Page& a, const vpc::Page& b);
