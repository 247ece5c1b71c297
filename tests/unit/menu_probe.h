// A look into a menu while it is open: a headless machine whose back end runs
// a probe at every keyboard check and mouse request.
#pragma once

#include <functional>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "tests/support/test_machine.h"

class ProbeBackend final : public vpc::Backend {
 public:
  std::int64_t now_us() override { return inner_.now_us(); }
  void sleep_us(std::int64_t us) override { inner_.sleep_us(us); }
  void on_poll() override {
    inner_.on_poll();
    if (probe) probe();
  }
  void wait_for_input(std::int64_t until_us) override { inner_.wait_for_input(until_us); }
  void start_tone(unsigned hz) override { inner_.start_tone(hz); }
  void stop_tone() override { inner_.stop_tone(); }

  std::function<void()> probe;

 private:
  vpc::HeadlessBackend inner_;
};

// The toolkits started on a fresh machine, then the probing back end put in;
// it outlives the machine, which detaches it at the end.
struct ProbedMachine {
  explicit ProbedMachine(std::string_view script, bool mouse = true) : tm(script, mouse) {
    tm.start_toolkits();
    vpc::attach_backend(&backend);
  }
  ProbeBackend backend;
  TestMachine tm;
};
