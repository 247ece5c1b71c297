// A look into a menu while it is open: a headless machine whose back end runs
// a probe whenever the pacer moves its clock, which every keyboard check and
// mouse request does.
#pragma once

#include <functional>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "platform/machine/machine.h"
#include "tests/support/test_machine.h"

class ProbeBackend final : public vpc::Backend {
 public:
  vpc::HostFigures figures() const override { return inner_.figures(); }
  std::int64_t now_us() override { return inner_.now_us(); }
  bool wait_events(std::int64_t until_us) override {
    const bool input = inner_.wait_events(until_us);
    if (probe) probe();
    return input;
  }
  void present(const vpc::Picture& frame, const vpc::Rows& changed) override {
    inner_.present(frame, changed);
  }
  void start_tone(unsigned hz) override { inner_.start_tone(hz); }
  void stop_tone() override { inner_.stop_tone(); }
  vpc::SaveOutcome save(const vpc::HostFile& file) override { return inner_.save(file); }
  CalendarDate today() override { return inner_.today(); }

  std::function<void()> probe;

 private:
  vpc::HeadlessBackend inner_{kTestToday};
};

// The toolkits started on a fresh machine that runs on the probing back end.
struct ProbedMachine {
  explicit ProbedMachine(std::string_view script, bool mouse = true)
      : tm(script, mouse, vpc::kMaxSpeed, &backend) {
    tm.start_toolkits();
  }
  ProbeBackend backend;
  TestMachine tm;
};
