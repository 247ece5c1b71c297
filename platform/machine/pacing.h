// The pacer: the virtual PC's time on every back end. The program's
// operations, delays, polls and waits for a key pass here; the pacer turns
// them into waits on the back end's clock, and one function, `decide`,
// says what happens next from the phase and the clocks alone: the program
// goes on, a frame is shown, the host has its turn until a time, or the
// program waits. The host's own figures (its least sleep, its credit, how
// often it wants its turn, its idle wait: HostFigures, platform/host/
// backend.h) differ by back end. The rules, those that decide what
// happens next in the order `decide` applies them:
//
// 1. The speed is the tempo of the virtual PC's time. At p % every operation
//    adds 100/p of its cost (the cost table) to the virtual PC's time, and a
//    delay takes 100/p of its length; at max nothing costs and a delay takes
//    a tenth. A delay while the speaker sounds keeps its length, so that
//    tones sound the same at every speed, and a tone starts at the clock, so
//    that no credit (rule 2) shortens it, nor a run's lead sounds it early.
// 2. Whenever the virtual PC is ahead of the clock by the host's least
//    sleep, the pacer waits until the clock has caught up. A run's steps
//    that hold in silence with the afterglow (a hold within kAfterHoldUs),
//    which shows a step's holds at its end and nothing at their own time,
//    sleep at the end of the step whose frame is due by the virtual PC's
//    time, and before only once ahead by the host's sleep for a run (input
//    ends a hold's sleep): one wakeup a frame, not one a hold. A host too slow
//    for the speed runs as fast as it can: the virtual PC is never kept
//    further behind the clock than the host's credit, so a wait that overran
//    makes what follows that much shorter and a run of short delays keeps
//    its pace.
// 3. The phase says where the program is: drawing (any operation that
//    costs or touches the page, changed pixels or not), holding (a delay
//    shorter than kShortestPauseUs: a run's marks standing), pausing (a
//    longer delay), waiting for a key, or polling (keyboard checks and mouse
//    requests with nothing drawn between). Delays, waits and polls are the
//    still points; a mouse request that only sets the pointer is a poll
//    that shows no frame (rule 6).
// 4. Idle: polling that for kIdleAfterUs sees nothing drawn, no delay and
//    no input waits at each poll for the host's idle wait, woken at once by
//    input or by the next script command.
// 5. Afterglow (when the host asks for it): a hold shows nothing of its own;
//    its page is taken in. A run's step ends at its poll once the program
//    draws again: then the step's holds are shown joined, each pixel in its
//    brightest colour, if kPollFrameUs have passed since the last frame, and
//    else let go, so that a frame shows each mark once (a poll between two
//    holds belongs to the step). A menu, which holds nothing, is shown as it
//    is.
// 6. A frame is shown at a still point when the picture changed since the
//    last one, the host asks for one, or the last one showed more than the
//    page; never twice the same pixels. A poll's frame shows the page, the
//    others the holds taken in joined with it:
//    - drawing that goes on for kLongestFrameUs of its cost without a still
//      point is shown then (counted in its cost: a host under load shows no
//      more);
//    - holding: once kDelayFrameUs have passed since the last frame, so that
//      a mark that stands for a 10 ms delay is seen; with the afterglow,
//      holds that no poll ends once kLongestFrameUs have passed;
//    - pausing, waiting: once kDelayFrameUs have passed;
//    - polling: at most every kPollFrameUs, and not within kAfterHoldUs
//      after a hold (a run's marks are seen, not the moments after their
//      erasing). A picture that changed lately may be the program's answer
//      half given (a menu hides the pointer, draws, and shows it again over
//      a pass or two of its loop): it is shown once it has stood at polls
//      for kStillUs of the virtual PC's time or of the clock's, or
//      kPollFrameUs after the poll that first found it changed, so that an
//      answer is shown whole and not held back by a frame of its first
//      half. A request that only sets the mouse pointer shows no frame and
//      is not looked at for this.
// 7. Busy polling gives the host its turn at least as often as the host
//    asks, and a poll that shows a frame gives it one at once (a browser
//    shows the frame then).
// 8. Every wait is the one wait loop: until a time, ended by input or not,
//    a frame shown whenever one is due and the host's turn cut at the next
//    frame due and at the host's idle wait, so that an ending signal is
//    heeded. A wait for input spins no rest shorter than the least sleep.
#pragma once

#include <cstdint>

#include "platform/host/backend.h"
#include "platform/interface/put_pixel.h"
#include "platform/machine/frames.h"
#include "platform/machine/speed.h"

namespace vpc {

class Pacer {
 public:
  enum class Phase : std::uint8_t { Drawing, Holding, Pausing, Waiting, Polling };

  // A delay this long or longer is a pause; a shorter one, a hold.
  static constexpr std::int64_t kShortestPauseUs = 50000;
  // Polling this long with nothing happening is idle.
  static constexpr std::int64_t kIdleAfterUs = 50000;
  // Drawing without a still point, or holds that no poll ends, are shown at
  // least this often.
  static constexpr std::int64_t kLongestFrameUs = 100000;
  // Holds, pauses and waits show a frame this long after the last one.
  static constexpr std::int64_t kDelayFrameUs = 8000;
  // Polls show a frame at most this often, and not this soon after a hold.
  static constexpr std::int64_t kPollFrameUs = 15000;
  static constexpr std::int64_t kAfterHoldUs = 50000;
  // A picture that stood this long at polls is finished.
  static constexpr std::int64_t kStillUs = 1000;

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
  // host's turn for input; one that only sets the pointer shows no frame.
  // Only on an attached back end (platform/machine/machine.h: poll).
  void poll(std::int64_t ns, PollKind what = PollKind::Input);
  // A delay of `us` at 100 %.
  void delay(std::int64_t us);
  // The speaker began a tone: on a real clock the tone starts at the clock,
  // so that the credit of a wait before it (an idle program's) takes
  // nothing of its length.
  void tone_started();
  // The program waits for a key: until input arrives, or until the next
  // input the operator plans is due, else for the host's idle wait at most
  // (where the operator lets it wait). Only on an attached back end.
  void wait_for_input();
  // Input that did not come through the host (a script command).
  void note_input();

  // The host needs a fresh picture whatever the program did (exposed,
  // resized, full screen switched).
  void request_present() { frames_.request(); }
  // Presents the picture as it stands now, changed or not.
  void present_now();

  // The back end's clock as last read, in microseconds.
  std::int64_t clock_us() const { return clock_us_; }
  // The back end's clock now, for a record of the moment (the sound log);
  // the pacer's own reading stays as it is.
  std::int64_t now_us() const { return backend_->now_us(); }
  // The virtual PC's time on that clock.
  std::int64_t virtual_us() const { return virtual_ns_ / 1000; }

 private:
  // Where the program is when the pacer decides.
  enum class At : std::uint8_t {
    Work,     // an operation's cost has been spent
    Poll,     // a keyboard check or mouse request (on a real-time host)
    Pointer,  // a mouse request that only sets the pointer (the same)
    StepEnd,  // the program draws again after a poll that holds were taken in before
    Turn,     // a turn of a wait until `until_us`
  };
  // What happens next.
  struct Next {
    enum class What : std::uint8_t {
      GoOn,     // the program goes on
      Present,  // a frame now, `joined` or the page
      Turn,     // the host's turn until `until_us`
      Wait,     // the one wait until `until_us`
      Idle,     // the one wait until `until_us`, ended by input
    };
    What what = What::GoOn;
    // Turn, Wait, Idle: until then; Present: the host's turn after it at a
    // poll.
    std::int64_t until_us = 0;
    bool joined = false;
  };

  // The pacer's one decision, by the rules above in their order.
  Next decide(At at, std::int64_t until_us = 0) const;

  void enter(Phase phase);
  // How far the virtual PC may be ahead of the clock before it sleeps: the
  // host's least sleep, or `in_run` (a hold lately, silent, with the
  // afterglow) the host's sleep for a run's steps.
  std::int64_t sleep_after_us(bool in_run) const;
  void read_clock();
  // The virtual PC is kept no further behind the clock than the credit.
  void forgive();
  void advance(std::int64_t ns);
  // The one wait: until the clock reaches `until_us`, or input arrives when
  // `ended_by_input`; shows the frames that come due meanwhile.
  void wait(std::int64_t until_us, bool ended_by_input);
  // What a poll decided, done: the idle wait, a frame, the host's turn.
  void act_on(const Next& next);
  // The host's turn until `until_us` at most; true when input arrived.
  bool host_turn(std::int64_t until_us);
  void show(bool joined);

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
  // The picture's generation at the last poll for input, when a poll last
  // found it changed (on the virtual PC's time and the clock), and when a
  // poll first found it changed since the last frame (rule 6).
  std::uint64_t poll_generation_ = 0;
  std::int64_t changed_virtual_us_ = 0;
  std::int64_t changed_clock_us_ = 0;
  std::int64_t unshown_since_us_ = 0;
  bool unshown_ = false;
  Frames frames_;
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
