// PLATFORM: headless, no window and no sound device.
// CLOCK: virtual; delays advance it, every poll adds 10 us, a wait for input
// jumps to the next script command. Same script, same run, on any machine.
// DEPENDENCIES: none beyond the shared machine.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace vpc {

class HeadlessBackend final : public Backend {
 public:
  std::int64_t now_us() override { return now_us_; }
  void sleep_us(std::int64_t us) override { now_us_ += us; }
  void on_poll() override { now_us_ += kPollUs; }
  void wait_for_input(std::int64_t until_us) override {
    if (until_us > now_us_) now_us_ = until_us;
  }
  void start_tone(unsigned) override {}
  void stop_tone() override {}

  static constexpr std::int64_t kPollUs = 10;

 private:
  std::int64_t now_us_ = 0;
};

}  // namespace vpc
