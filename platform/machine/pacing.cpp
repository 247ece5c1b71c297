#include "platform/machine/pacing.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/machine/machine.h"

namespace vpc {

Pacer g_pacer;
CostGate g_cost_gate;

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

}  // namespace

Pacer::Next Pacer::decide(At at, std::int64_t until_us) const {
  using What = Next::What;
  // 2. Ahead of the clock by a sleep: the program waits for the clock.
  if (at == At::Work)
    return virtual_us() - clock_us_ >= sleep_after_us(clock_us_ - hold_end_us_ < kAfterHoldUs)
               ? Next{What::Wait, virtual_us()}
               : Next{};
  // 4. Idle polling waits for the host's idle wait, or for the next script
  // command if that comes sooner.
  const bool polling = at == At::Poll || at == At::Pointer;
  if (polling && clock_us_ - since_us_ >= kIdleAfterUs) {
    const std::int64_t due = machine_operator().next_input_us().value_or(kNever);
    return {What::Idle, std::min(clock_us_ + figures_.idle_wait_us, std::max(clock_us_, due))};
  }
  // 5. The end of a run's step shows its holds joined once a poll's frame
  // would be due by time, else lets them go.
  if (at == At::StepEnd)
    return phase_ == Phase::Drawing && clock_us_ >= last_frame_us_ + kPollFrameUs
               ? Next{What::Present, clock_us_, true}
               : Next{};
  // 6. A frame when the picture changed and the phase's time for one has
  // come; at a poll it shows the page, and the host's turn follows at once.
  // A request that only sets the pointer shows none.
  std::int64_t frame_us = kNever;
  if (figures_.real_time && at != At::Pointer && frames_.changed()) {
    switch (phase_) {
      case Phase::Drawing:
        frame_us = work_ns_ >= kLongestFrameUs * 1000 ? clock_us_ : kNever;
        break;
      case Phase::Holding:
        frame_us = last_frame_us_ + (figures_.afterglow ? kLongestFrameUs : kDelayFrameUs);
        break;
      case Phase::Pausing:
      case Phase::Waiting:
        frame_us = last_frame_us_ + kDelayFrameUs;
        break;
      case Phase::Polling:
        frame_us = std::max(last_frame_us_ + kPollFrameUs, hold_end_us_ + kAfterHoldUs);
        // Not yet still on the virtual PC's time; at speed max, where polls
        // take none of it, still on the clock's at a poll will do.
        if (machine().generation != poll_generation_ ||
            virtual_us() - changed_virtual_us_ < kStillUs) {
          const std::int64_t still_us =
              at == At::Poll && !counting() ? changed_clock_us_ + kStillUs : kNever;
          const std::int64_t first_us = unshown_ ? unshown_since_us_ : clock_us_;
          frame_us = std::max(frame_us, std::min(still_us, first_us + kPollFrameUs));
        }
        break;
    }
  }
  if (clock_us_ >= frame_us) return {What::Present, clock_us_, phase_ != Phase::Polling};
  // 7. Busy polling: the host's turn, when it is due.
  if (polling)
    return clock_us_ - last_pump_us_ >= figures_.pump_us ? Next{What::Turn, clock_us_} : Next{};
  // 8. A turn of the one wait, until its end, cut at the host's idle wait
  // and at the next frame.
  if (clock_us_ >= until_us) return {};
  if (!figures_.real_time) return {What::Turn, until_us};
  return {What::Turn, std::min({until_us, clock_us_ + figures_.idle_wait_us, frame_us})};
}

void Pacer::attach(Backend* backend, int speed) {
  backend_ = backend;
  figures_ = backend_ != nullptr ? backend_->figures() : HostFigures{};
  clock_us_ = backend_ != nullptr ? backend_->now_us() : 0;
  virtual_ns_ = clock_us_ * 1000;
  polls_ = 0;
  work_ns_ = 0;
  phase_ = Phase::Polling;
  g_cost_gate.drawing = false;
  since_us_ = clock_us_;
  last_pump_us_ = clock_us_;
  // Nothing was held lately, and the host's black picture counts as a
  // frame shown a wait's frame ago: a wait shows the first picture at once,
  // and the other still points as their rules allow.
  hold_end_us_ = clock_us_ - kAfterHoldUs;
  last_frame_us_ = clock_us_ - kDelayFrameUs;
  poll_generation_ = machine().generation;
  changed_virtual_us_ = virtual_us() - kStillUs;
  changed_clock_us_ = clock_us_ - kStillUs;
  unshown_ = false;
  frames_.restart();
  set_speed(speed);
}

void Pacer::set_speed(int speed) {
  speed_ = speed;
  g_cost_gate.counting = backend_ != nullptr && speed_ != kMaxSpeed;
}

void Pacer::spend(std::int64_t ns) {
  enter(Phase::Drawing);
  ns = ns * 100 / speed_;
  work_ns_ += ns;
  advance(ns);
}

void Pacer::poll(std::int64_t ns, PollKind what) {
  enter(Phase::Polling);
  advance(speed_ == kMaxSpeed ? figures_.least_poll_ns : ns * 100 / speed_);
  if (!figures_.real_time) return;
  if (++polls_ >= figures_.polls_per_clock_read) {
    polls_ = 0;
    read_clock();
    forgive();
  }
  if (what == PollKind::Pointer) {
    act_on(decide(At::Pointer));
    return;
  }
  if (machine().generation != poll_generation_) {
    poll_generation_ = machine().generation;
    changed_virtual_us_ = virtual_us();
    changed_clock_us_ = clock_us_;
  }
  if (!unshown_ && frames_.changed()) {
    unshown_ = true;
    unshown_since_us_ = clock_us_;
  }
  act_on(decide(At::Poll));
}

void Pacer::act_on(const Next& next) {
  if (next.what == Next::What::Idle) {
    wait(next.until_us, true);
    return;
  }
  if (next.what == Next::What::Present) show(next.joined);
  if (next.what != Next::What::GoOn) host_turn(next.until_us);
}

void Pacer::delay(std::int64_t us) {
  if (backend_ == nullptr) return;
  if (machine().tone_hz == 0) us = speed_ == kMaxSpeed ? us / 10 : us * 100 / speed_;
  read_clock();
  forgive();
  enter(us < kShortestPauseUs ? Phase::Holding : Phase::Pausing);
  if (phase_ == Phase::Holding && figures_.afterglow) frames_.take_in();
  virtual_ns_ += us * 1000;
  // A hold of a run's step sleeps only once the virtual PC is the host's
  // sleep for a run ahead (the step sleeps at its end), and input ends its
  // sleep, so that the program sees a key as soon as it comes.
  const bool in_run = phase_ == Phase::Holding && sleep_after_us(true) > figures_.least_sleep_us;
  if (!in_run || virtual_us() - clock_us_ >= figures_.run_sleep_us) wait(virtual_us(), in_run);
  if (phase_ == Phase::Holding) hold_end_us_ = clock_us_;
}

std::int64_t Pacer::sleep_after_us(bool in_run) const {
  return in_run && figures_.afterglow && figures_.run_sleep_us > figures_.least_sleep_us &&
                 machine().tone_hz == 0
             ? figures_.run_sleep_us
             : figures_.least_sleep_us;
}

void Pacer::tone_started() {
  if (backend_ == nullptr || !figures_.real_time) return;
  read_clock();
  // A run's step may stand ahead of the clock (rule 2): its tone waits for
  // its moment, so that it sounds with the picture it belongs to.
  if (virtual_us() - clock_us_ >= figures_.least_sleep_us) wait(virtual_us(), false);
  virtual_ns_ = std::max(virtual_ns_, clock_us_ * 1000);
}

void Pacer::wait_for_input() {
  const std::optional<std::int64_t> due = machine_operator().next_input_us();
  if (!due) machine_operator().no_input_planned();
  read_clock();
  enter(Phase::Waiting);
  wait(due.value_or(clock_us_ + figures_.idle_wait_us), true);
}

void Pacer::note_input() {
  if (phase_ == Phase::Polling) since_us_ = clock_us_;
}

void Pacer::present_now() {
  if (backend_ == nullptr || !figures_.real_time) return;
  read_clock();
  frames_.request();
  show(false);
}

void Pacer::enter(Phase phase) {
  if (phase == phase_) return;
  const Phase before = phase_;
  phase_ = phase;
  g_cost_gate.drawing = phase == Phase::Drawing;
  // A run's step ends at its poll once the program does anything but hold
  // again (a poll between two holds belongs to the step).
  if (before == Phase::Polling && phase != Phase::Holding && frames_.holding()) {
    // A run that sleeps by steps sleeps at the end of the step whose frame
    // is due by the virtual PC's time, so that the frame is shown on time.
    if (sleep_after_us(true) > figures_.least_sleep_us &&
        virtual_us() >= last_frame_us_ + kPollFrameUs)
      wait(virtual_us(), false);
    if (decide(At::StepEnd).what == Next::What::Present) {
      show(true);
    } else {
      frames_.let_go();
    }
  }
  since_us_ = clock_us_;
  work_ns_ = 0;
}

void spend_put_pixel() {
  spend(Cost::PutPixel);
}

void Pacer::read_clock() {
  clock_us_ = backend_->now_us();
}

void Pacer::forgive() {
  virtual_ns_ = std::max(virtual_ns_, (clock_us_ - figures_.most_credit_us) * 1000);
}

void Pacer::advance(std::int64_t ns) {
  virtual_ns_ += ns;
  // The clock only moves forward: while the virtual PC is less than a sleep
  // ahead of the last reading, it is certainly not further ahead of now.
  if (decide(At::Work).what == Next::What::GoOn) return;
  read_clock();
  const Next next = decide(At::Work);
  if (next.what == Next::What::GoOn) {
    forgive();
    return;
  }
  wait(next.until_us, false);
}

void Pacer::wait(std::int64_t until_us, bool ended_by_input) {
  for (;;) {
    machine_operator().heed_end();
    const Next next = decide(At::Turn, until_us);
    if (next.what == Next::What::Present) {
      show(next.joined);
      continue;
    }
    if (next.what != Next::What::Turn) break;
    const bool input = host_turn(next.until_us);
    // A wait for input ends at a bound, not at a target: its last part,
    // shorter than the host's least sleep, is not spun away.
    if (ended_by_input && (input || until_us - clock_us_ < figures_.least_sleep_us)) break;
  }
  forgive();
}

bool Pacer::host_turn(std::int64_t until_us) {
  const bool input = backend_->wait_events(until_us);
  read_clock();
  last_pump_us_ = clock_us_;
  if (input) note_input();
  return input;
}

void Pacer::show(bool joined) {
  if (frames_.show(*backend_, joined)) last_frame_us_ = clock_us_;
  work_ns_ = 0;
  unshown_ = false;
}

}  // namespace vpc
