// The pacer: the virtual PC's time on every back end. It turns the costs of
// the program's operations, its delays, its polls and its waits for a key
// into waits on the back end's clock, and decides when the picture is
// presented:
//
// - Speed: every operation adds its cost (the cost table at the speed set)
//   to the virtual PC's time; whenever that is ahead of the clock by the
//   host's least sleep (1 ms), the pacer waits until the clock has caught
//   up. A host too slow for the speed runs as fast as it can, and the time
//   it fell behind is forgiven but for the credit below.
// - Delays keep their real durations at every speed. A wait that overran
//   makes what follows shorter by at most the host's credit (1 ms), so that
//   a run of short delays keeps its pace.
// - Presents: while the program draws, at least every 15 ms; inside a delay
//   or a wait, once 8 ms have passed since the last present, so that a mark
//   that stays for a 10 ms delay is seen (16 ms with the afterglow, so that
//   each frame spans both of a run's 10 ms flashes). Drawing less than 8 ms
//   after a delay is shown in the next delay, if one comes: a run's marks
//   are seen, not the moments between their flashes. A present whose pixels
//   equal the last one's is left out: only a change of what is shown counts.
// - Afterglow (when the back end asks for it): each frame shows every
//   pixel's brightest colour since the frame before. The page is taken in at
//   every delay and, while the program polls, at most once a millisecond (in
//   a browser once a frame).
// - Idle: polling that for 50 ms sees no input, no delay and no change of
//   the picture waits at each poll (16 ms; in a browser 50 ms), woken at
//   once by input or by the next script command.
// Every wait on the back end is at most 16 ms long, but for a browser's idle
// wait.
#pragma once

#include <cstdint>

#include "platform/afterglow.h"
#include "platform/backend.h"
#include "platform/speed.h"

namespace vpc {

class Pacer {
 public:
  // While drawing, a present at least this often; inside delays and waits,
  // this long after the previous one.
  static constexpr std::int64_t kPollFrameUs = 15000;
  static constexpr std::int64_t kDelayFrameUs = 8000;
  static constexpr std::int64_t kGlowFrameUs = 16000;
  static constexpr std::int64_t kIdleAfterUs = 50000;
  static constexpr std::int64_t kLongestWaitUs = 16000;

  // Starts pacing on `backend` (nullptr: none) from its clock's present time.
  // The speed stays as it was set.
  void attach(Backend* backend);

  void set_speed(int speed);
  int speed() const { return speed_; }
  // Presents through the afterglow (off until a back end asks for it).
  void set_afterglow(bool on) { afterglow_on_ = on; }

  // True when operations cost time: a back end is attached and the speed is
  // not max.
  bool counting() const { return counting_; }
  // An operation of `ns` at 100 %.
  void spend(std::int64_t ns);
  // A keyboard check or mouse request of `ns` at 100 %: the host's turn for
  // input and presenting when due.
  void poll(std::int64_t ns);
  // A delay of `us`, the same at every speed.
  void delay(std::int64_t us);
  // The program waits for a key: until input arrives or the clock reaches
  // `until_us` (negative: for one wait's length at most).
  void wait_for_input(std::int64_t until_us);

  // The host needs a fresh picture whatever the program did (exposed,
  // resized, full screen switched).
  void request_present() { requested_ = true; }
  // Presents the picture as it stands now, changed or not.
  void present_now();

  // The virtual PC's time on the back end's clock, in microseconds.
  std::int64_t virtual_us() const { return virtual_ns_ / 1000; }

 private:
  std::int64_t read_clock();
  void advance(std::int64_t ns);
  // Waits until the clock reaches `target_us`, presenting within;
  // `delaying`: the program's own delay, not the cost of its work.
  void sleep_until(std::int64_t target_us, std::int64_t frame_us, bool delaying);
  // The virtual PC is not kept further behind the clock than the credit.
  void forgive(std::int64_t now);
  // `still`: the program waits, idles or delays, and is not drawing; only
  // then the page's own frame follows one that showed more than the page
  // (while a run draws, the next change brings the next frame anyway, and a
  // frame of the page alone would show half of a run's picture).
  bool present_due(bool still) const;
  // The earliest time of the next present, by the rule for `frame_us`.
  std::int64_t next_present_us(std::int64_t frame_us) const;
  bool present_if_due(std::int64_t now, std::int64_t frame_us, bool still);
  void present(std::int64_t now);
  // Cuts a wait's end at the next present that is due and at the longest wait.
  std::int64_t cut_wait(std::int64_t now, std::int64_t until, std::int64_t frame_us,
                        bool still) const;
  void pump(std::int64_t now);
  void note_activity(std::int64_t now) { last_activity_us_ = now; }
  // The frame inside delays and waits.
  std::int64_t delay_frame_us() const { return afterglow_on_ ? kGlowFrameUs : kDelayFrameUs; }
  // Takes the page into the afterglow when it changed (from a poll: at most
  // as often as the host's figure says).
  void sample(std::int64_t now, bool in_poll);
  // Polling with no input, no delay and no change of the picture for a while.
  bool idle(std::int64_t now) const {
    return figures_.real_time && now - last_activity_us_ > kIdleAfterUs;
  }
  void idle_wait(std::int64_t now);

  Backend* backend_ = nullptr;
  HostFigures figures_;
  int speed_ = 100;
  // What counting() tells, kept by attach and set_speed: one load for each
  // operation of the program.
  bool counting_ = false;
  std::int64_t virtual_ns_ = 0;
  std::int64_t last_clock_us_ = 0;
  int polls_ = 0;
  std::uint64_t seen_generation_ = 0;
  std::uint64_t presented_generation_ = 0;
  bool requested_ = true;
  // The last frame showed more than the page (the afterglow): a frame of the
  // page follows once the program is still.
  bool follow_ = false;
  std::int64_t last_present_us_ = 0;
  std::int64_t last_pump_us_ = 0;
  std::int64_t last_activity_us_ = 0;
  std::int64_t last_delay_end_us_ = 0;
  // The cost of what the program did since its last delay.
  std::int64_t work_since_delay_ns_ = 0;
  bool afterglow_on_ = false;
  Afterglow afterglow_;
  std::uint64_t sampled_generation_ = 0;
  // Since when busy polling has seen the picture unchanged.
  std::uint64_t quiet_generation_ = 0;
  std::int64_t quiet_since_us_ = 0;
  std::int64_t last_sample_us_ = 0;
  Picture frame_{};
  Picture shown_{};
};

extern Pacer g_pacer;

inline Pacer& pacer() {
  return g_pacer;
}

// The cost of one operation (the cost table's row `op`) spent; at speed max
// or without a back end nothing is counted, and nothing looked up.
inline void spend(Cost op, std::int64_t units = 0, std::int64_t pixels = 0) {
  if (pacer().counting()) pacer().spend(cost_ns(op, units, pixels));
}

}  // namespace vpc
