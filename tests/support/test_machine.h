// A fresh virtual PC on the headless back end (or one a test brings) for
// in-process tests: a run started with an input script that bounds it, the
// mouse driver present or not, and the speed (max unless a test is about the
// pace: only a keyboard check or mouse request moves the clock, by 10 us).
// Its calendar stands at kTestToday.
#pragma once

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
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // INITGRAPHIK and the mouse toolkit's start, as the program does them
  // (no save-under window open), with the toolkits' texts in the language in
  // use.
  void start_toolkits();

  // Replace the script; its times count from now.
  void set_script(std::string_view script);

  // The clock of the back end attached.
  std::int64_t now_us() { return vpc::backend().now_us(); }

  // The visible page as it stands.
  const vpc::Page& screen() const;
  vpc::Page snapshot() const { return screen(); }

 private:
  vpc::HeadlessBackend headless_{kTestToday};
  vpc::Run run_;
};

// Every pixel of the visible page coloured by its place, so that any change
// and any misplaced restore shows.
void fill_with_pattern();

// Number of pixels that differ between two pages.
int count_differences(const vpc::Page& a, const vpc::Page& b);
