// The pacer: the virtual PC's time on every back end. The program's
// operations, delays, polls and waits for a key pass here; the pacer turns
// them into waits on the back end's clock and decides when the picture is
// shown. Its rules, in the order it applies them:
//
// 1. The speed is the tempo of the virtual PC's time. At p % every operation
//    adds 100/p of its cost (the cost table) to the virtual PC's time, and a
//    delay takes 100/p of its length; at max nothing costs and a delay takes
//    a tenth. A delay while the speaker sounds keeps its length, so that
//    tones sound the same at every speed.
// 2. Whenever the virtual PC is ahead of the clock by the host's least sleep
//    (8 ms in the window, 4 ms in a browser), the pacer waits until the
//    clock has caught up. A host too slow for the speed runs as fast as it
//    can: the virtual PC is never kept further behind the clock than the
//    host's credit (4 ms in both), so a wait that overran makes what follows
//    that much shorter and a run of short delays keeps its pace.
// 3. The phase says where the program is: drawing (any operation that
//    costs or touches the page, changed pixels or not), holding (a delay
//    shorter than 50 ms: a run's marks standing), pausing (a longer delay),
//    waiting for a key, or polling (keyboard checks and mouse requests with
//    nothing drawn between). Delays, waits and polls are the still points.
// 4. A frame is shown at a still point when the picture changed since the
//    last one (or the host asks for one), never twice the same pixels:
//    - polling: at most every 15 ms, and not within 50 ms after a hold (a
//      run's marks are seen, not the moments after their erasing);
//    - holding, pausing, waiting: once 8 ms have passed since the last frame,
//      so that a mark that stands for a 10 ms delay is seen;
//    - drawing that goes on for 100 ms of its cost without a still point is
//      shown then (counted in its cost: a host under load shows no more).
// 5. Afterglow (when the host asks for it): a hold shows nothing of its own;
//    its page is taken in, and the end of the run's step (its poll, once the
//    program draws again) shows the step's holds joined, each pixel in its
//    brightest colour, at most every 15 ms. A step whose frame is not due
//    lets its holds go, so that a frame shows each mark once; a menu, which
//    holds nothing, is shown as it is. A frame that showed more than the page
//    is followed by the page's own at the next still point that shows one.
//    Holds that no poll ends are shown at least every 100 ms.
// 6. Idle: polling that for 50 ms sees nothing drawn, no delay and no input
//    waits at each poll (50 ms in the window and in a browser), woken at
//    once by input or by the next script command.
// 7. Every wait is the one wait loop: until a time, ended by input or not,
//    cut at the next frame due and at the host's idle wait, so that an
//    ending signal is heeded. A wait for input spins no rest shorter than
//    the least sleep. A busy program gives the host its turn at least once
//    a frame in the window, whose waits input ends at once (every 4 ms in a
//    browser).
#pragma once

#include <cstdint>

#include "platform/host/backend.h"
#include "platform/interface/put_pixel.h"
#include "platform/machine/machine.h"
#include "platform/machine/speed.h"
#include "platform/pixels/afterglow.h"

namespace vpc {

class Pacer {
 public:
  enum class Phase : std::uint8_t { Drawing, Holding, Pausing, Waiting, Polling };

  // Polls show a frame at most this often; holds, pauses and waits this long
  // after the last one.
  static constexpr std::int64_t kPollFrameUs = 15000;
  static constexpr std::int64_t kDelayFrameUs = 8000;
  // A delay this long is a pause; polling this long with nothing happening is
  // idle; a poll this soon after a hold shows nothing.
  static constexpr std::int64_t kStillUs = 50000;
  // Drawing without a still point, or holds that no poll ends, are shown at
  // least this often.
  static constexpr std::int64_t kLongestFrameUs = 100000;

  // Starts pacing `backend` (nullptr: none) at `speed`, from its clock's
  // present time, as if it had just shown its first picture.
  void attach(Backend* backend, int speed);

  void set_speed(int speed);
  int speed() const { return speed_; }

  // True when operations cost time: a back end is attached and the speed is
  // not max.
  bool counting() const { return g_cost_gate.counting; }
  // An operation of `ns` at 100 %.
  void spend(std::int64_t ns);
  // An operation that costs nothing (speed max) still draws.
  void note_drawing() {
    if (!g_cost_gate.drawing) enter(Phase::Drawing);
  }
  // A keyboard check or mouse request of `ns` at 100 %: a still point, the
  // host's turn for input.
  void poll(std::int64_t ns);
  // A delay of `us` at 100 %.
  void delay(std::int64_t us);
  // The program waits for a key: until input arrives or the clock reaches
  // `until_us` (negative: for the host's idle wait at most).
  void wait_for_input(std::int64_t until_us);
  // Input that did not come through the host (a script command).
  void note_input();

  // The host needs a fresh picture whatever the program did (exposed,
  // resized, full screen switched).
  void request_present() { requested_ = true; }
  // Presents the picture as it stands now, changed or not.
  void present_now();

  // The back end's clock as last read, in microseconds.
  std::int64_t clock_us() const { return clock_us_; }
  // The virtual PC's time on that clock.
  std::int64_t virtual_us() const { return virtual_ns_ / 1000; }

 private:
  void enter(Phase phase);
  void read_clock();
  // The virtual PC is kept no further behind the clock than the credit.
  void forgive();
  void advance(std::int64_t ns);
  // The one wait: until the clock reaches `until_us`, or input arrives when
  // `ended_by_input`; shows the frames that come due meanwhile.
  void wait(std::int64_t until_us, bool ended_by_input);
  // The host's turn until `until_us` at most; true when input arrived.
  bool host_turn(std::int64_t until_us);
  bool idle() const {
    return figures_.real_time && phase_ == Phase::Polling && clock_us_ - since_us_ >= kStillUs;
  }
  bool frame_due() const {
    return requested_ || owes_page_ || machine().generation != presented_generation_;
  }
  // The earliest time of the next frame, by the phase.
  std::int64_t next_frame_us() const;
  bool show_if_due();
  // Composes and shows a frame: the page, or with `joined` the holds taken
  // in joined with it; the pointer on top. Only the rows drawn on since the
  // last frame and the pointer's are composed, compared and copied.
  void show(bool joined);
  // The rows drawn on since the afterglow last looked at the page.
  Rows glow_rows();

  Backend* backend_ = nullptr;
  HostFigures figures_;
  int speed_ = 100;
  std::int64_t virtual_ns_ = 0;
  std::int64_t clock_us_ = 0;
  // Polls since the clock was last read for them.
  int polls_ = 0;
  // Kept with g_cost_gate.drawing (platform/interface/put_pixel.h), which
  // tells every operation of the program in one load whether it is drawing.
  Phase phase_ = Phase::Polling;
  // When the phase began (polling: also when input last came).
  std::int64_t since_us_ = 0;
  // The cost of the drawing since the phase began or the last frame.
  std::int64_t work_ns_ = 0;
  std::int64_t hold_end_us_ = 0;
  std::int64_t last_frame_us_ = 0;
  std::int64_t last_pump_us_ = 0;
  // The picture's generation the last frame showed.
  std::uint64_t presented_generation_ = 0;
  bool requested_ = false;
  // The last frame showed more than the page (the afterglow's holds).
  bool owes_page_ = false;
  Afterglow afterglow_;
  // The picture's generation the afterglow looked at last.
  std::uint64_t glow_generation_ = 0;
  // The rows the pointer covered in the last frame.
  Rows pointer_rows_;
  // A frame has been presented since the pacer started.
  bool presented_any_ = false;
  Picture frame_{};
  Picture shown_{};
};

extern Pacer g_pacer;

inline Pacer& pacer() {
  return g_pacer;
}

// The cost of one operation (the cost table's row `op`) spent; at speed max
// or without a back end nothing is counted, and nothing looked up: the
// operation only counts as drawing.
inline void spend(Cost op, std::int64_t units = 0, std::int64_t pixels = 0) {
  if (pacer().counting()) {
    pacer().spend(cost_ns(op, units, pixels));
  } else {
    pacer().note_drawing();
  }
}

}  // namespace vpc
