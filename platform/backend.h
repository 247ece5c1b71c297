// The whole surface a back end provides: a clock, waiting, host input, the
// presented picture and the speaker. Everything else (pages, drawing, fonts,
// keyboard buffer, mouse driver, script) is shared code in the machine.
#pragma once

#include <cstdint>

namespace vpc {

class Backend {
 public:
  virtual ~Backend() = default;

  // Microseconds since the back end started, on its own clock.
  virtual std::int64_t now_us() = 0;

  // Let `us` microseconds pass (virtual clock: advance it; real: sleep while
  // presenting and pumping input).
  virtual void sleep_us(std::int64_t us) = 0;

  // Called at every keyboard check and mouse request: the headless clock
  // advances 10 us; a window pumps host events and presents when due.
  virtual void on_poll() = 0;

  // The program waits for a key: block until input may have arrived or the
  // clock reaches `until_us` (negative: no deadline).
  virtual void wait_for_input(std::int64_t until_us) = 0;

  // Speaker: a square wave of `hz` until stop_tone.
  virtual void start_tone(unsigned hz) = 0;
  virtual void stop_tone() = 0;

  // The mouse driver moved the pointer on the program's behalf (a set
  // position or a new area); a window may move the host cursor to match.
  virtual void pointer_moved_by_program(int /*x*/, int /*y*/) {}

  // The program ends with `code`; a back end that cannot unwind may end the
  // process here. The default unwinds to the program entry.
  virtual void end_program(int code);
};

}  // namespace vpc
