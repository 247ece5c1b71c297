// PLATFORM: headless, no window and no sound device.
// CLOCK: virtual; the pacer moves it by the cost of every operation and by
// every delay, a wait for input jumps to the next script command. Same
// script, same run, on any machine.
// CALENDAR: the date it is given (the program entry gives the host's date
// today; tests give one of their own).
// DEPENDENCIES: none beyond the seam.
#pragma once

#include <cstdint>

#include "platform/host/backend.h"

namespace vpc {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(CalendarDate today = host_today()) : today_(today) {}

  HostFigures figures() const override {
    HostFigures figures;
    figures.real_time = false;
    figures.least_sleep_us = 1;
    figures.most_credit_us = 0;
    figures.least_poll_ns = kPollAtMaxNs;
    return figures;
  }
  std::int64_t now_us() override { return now_us_; }
  bool wait_events(std::int64_t until_us) override {
    if (until_us > now_us_) now_us_ = until_us;
    return false;
  }
  void present(const Picture&, const Rows&) override {}
  void start_tone(unsigned) override {}
  void stop_tone() override {}
  CalendarDate today() override { return today_; }
  // The host's actions save into the shot folder, as the window's do.
  SaveOutcome save(const HostFile& file) override { return save_in_shot_folder(file); }

  // At speed max a keyboard check or mouse request still takes 10 us.
  static constexpr std::int64_t kPollAtMaxNs = 10'000;

 private:
  std::int64_t now_us_ = 0;
  CalendarDate today_;
};

}  // namespace vpc
