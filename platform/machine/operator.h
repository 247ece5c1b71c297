// What the machine asks of whoever operates it during a run: the session
// (platform/session/), which gives the input a script plans, keeps the
// sound log and heeds the signals that end the program. The machine calls
// it at its still points and at every change of the speaker; it knows no
// script, no file and no signal of its own.
#pragma once

#include <cstdint>
#include <optional>

namespace vpc {

class Operator {
 public:
  virtual ~Operator() = default;

  // At every keyboard check, mouse request and delay: the input due by the
  // pacer's clock carried out (as host input), or the program ended.
  virtual void carry_out_due_input() = 0;
  // When the next planned input is due on the back end's clock, if any is.
  virtual std::optional<std::int64_t> next_input_us() const = 0;
  // The program waits for a key that nothing plans: the operator ends the
  // program where no more input can come, else the wait goes to the host.
  virtual void no_input_planned() = 0;
  // The speaker changed to `hz` (0: silent).
  virtual void speaker_changed(unsigned hz) = 0;
  // At every turn of a wait: the program ended if it was asked to end.
  virtual void heed_end() = 0;
};

}  // namespace vpc
