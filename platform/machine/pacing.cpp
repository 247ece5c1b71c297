#include "platform/machine/pacing.h"

#include <algorithm>
#include <limits>

#include "platform/machine/machine.h"
#include "platform/machine/signals.h"

namespace vpc {

Pacer g_pacer;
CostGate g_cost_gate;

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

}  // namespace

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
  // Nothing was held for long, and the host's black picture counts as a
  // frame shown a wait's frame (8 ms) ago: a wait shows the first picture at
  // once, and the other still points as their rules allow.
  hold_end_us_ = clock_us_ - kLongestFrameUs;
  last_frame_us_ = clock_us_ - kDelayFrameUs;
  presented_generation_ = machine().generation;
  glow_generation_ = presented_generation_;
  // A host starts with a black picture: the first frame shows what differs
  // from it, at the first still point that may show one.
  requested_ = false;
  owes_page_ = false;
  afterglow_.restart();
  pointer_rows_.clear();
  presented_any_ = false;
  if (figures_.real_time) shown_ = Picture{};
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

void Pacer::poll(std::int64_t ns) {
  if (backend_ == nullptr) return;
  enter(Phase::Polling);
  advance(speed_ == kMaxSpeed ? figures_.least_poll_ns : ns * 100 / speed_);
  if (!figures_.real_time) return;
  if (++polls_ >= figures_.polls_per_clock_read) {
    polls_ = 0;
    read_clock();
    forgive();
  }
  if (idle()) {
    std::int64_t until = clock_us_ + figures_.idle_wait_us;
    if (const auto due = next_command_due_us()) until = std::min(until, std::max(clock_us_, *due));
    wait(until, true);
    return;
  }
  if (show_if_due() || clock_us_ - last_pump_us_ >= figures_.pump_us) host_turn(clock_us_);
}

void Pacer::delay(std::int64_t us) {
  if (backend_ == nullptr) return;
  if (machine().tone_hz == 0) us = speed_ == kMaxSpeed ? us / 10 : us * 100 / speed_;
  read_clock();
  forgive();
  enter(us < kStillUs ? Phase::Holding : Phase::Pausing);
  if (phase_ == Phase::Holding && figures_.afterglow)
    afterglow_.take_in(visible_page(), glow_rows());
  virtual_ns_ += us * 1000;
  wait(virtual_us(), false);
  if (phase_ == Phase::Holding) hold_end_us_ = clock_us_;
}

void Pacer::wait_for_input(std::int64_t until_us) {
  if (backend_ == nullptr) return;
  read_clock();
  enter(Phase::Waiting);
  wait(until_us < 0 ? clock_us_ + figures_.idle_wait_us : until_us, true);
}

void Pacer::note_input() {
  if (phase_ == Phase::Polling) since_us_ = clock_us_;
}

void Pacer::present_now() {
  if (backend_ == nullptr || !figures_.real_time) return;
  read_clock();
  requested_ = true;
  show(false);
}

void Pacer::enter(Phase phase) {
  if (phase == phase_) return;
  // A run's step ends at its poll once the program draws again: its holds
  // are shown joined when a frame is due, and let go otherwise (a poll
  // between two holds belongs to the step).
  if (phase_ == Phase::Polling && phase != Phase::Holding && afterglow_.holding()) {
    if (phase == Phase::Drawing && clock_us_ >= last_frame_us_ + kPollFrameUs) {
      show(true);
    } else {
      afterglow_.let_go();
    }
  }
  phase_ = phase;
  g_cost_gate.drawing = phase == Phase::Drawing;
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
  if (virtual_us() - clock_us_ < figures_.least_sleep_us) return;
  read_clock();
  if (virtual_us() - clock_us_ < figures_.least_sleep_us) {
    forgive();
    return;
  }
  wait(virtual_us(), false);
}

void Pacer::wait(std::int64_t until_us, bool ended_by_input) {
  for (;;) {
    end_if_signalled();
    if (figures_.real_time) show_if_due();
    if (clock_us_ >= until_us) break;
    std::int64_t end = until_us;
    if (figures_.real_time) {
      end = std::min(end, clock_us_ + figures_.idle_wait_us);
      if (frame_due()) end = std::min(end, next_frame_us());
    }
    const bool input = host_turn(end);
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

std::int64_t Pacer::next_frame_us() const {
  switch (phase_) {
    case Phase::Drawing:
      // Counted in the program's work, so that a host that keeps the
      // program from the processor shows nothing half drawn.
      return work_ns_ >= kLongestFrameUs * 1000 ? clock_us_ : kNever;
    case Phase::Holding:
      if (figures_.afterglow) return last_frame_us_ + kLongestFrameUs;
      return last_frame_us_ + kDelayFrameUs;
    case Phase::Pausing:
    case Phase::Waiting:
      return last_frame_us_ + kDelayFrameUs;
    case Phase::Polling:
      break;
  }
  return std::max(last_frame_us_ + kPollFrameUs, hold_end_us_ + kStillUs);
}

bool Pacer::show_if_due() {
  if (!frame_due() || clock_us_ < next_frame_us()) return false;
  // Holds that a poll did not end within 50 ms are past.
  show(phase_ != Phase::Polling);
  return true;
}

Rows Pacer::glow_rows() {
  const Rows rows = rows_changed_since(glow_generation_);
  glow_generation_ = machine().generation;
  return rows;
}

void Pacer::show(bool joined) {
  // The rows that may show something new: those drawn on since the last
  // frame, and the pointer's, where it is and where it was.
  const Rows pointer = pointer_rows();
  Rows rows = requested_ ? Rows::all() : rows_changed_since(presented_generation_);
  rows |= pointer;
  rows |= pointer_rows_;
  pointer_rows_ = pointer;
  presented_generation_ = machine().generation;
  // A frame that would show what is shown counts as one (the next comes no
  // sooner), but for the host's black picture before the first present:
  // the first picture is not held back by it.
  if (presented_any_) last_frame_us_ = clock_us_;
  work_ns_ = 0;
  // The one place where a frame is composed, in those rows only: the page,
  // or the holds joined with it, and the pointer on top.
  if (!joined) afterglow_.let_go();
  owes_page_ = afterglow_.join(visible_page(), glow_rows(), rows, frame_);
  compose_pointer(frame_);
  // Of those, the rows that differ from the frame shown.
  Rows changed;
  rows.for_each([&](int y) {
    if (frame_[y] == shown_[y]) return;
    shown_[y] = frame_[y];
    changed.add(y);
  });
  if (requested_) changed = Rows::all();
  requested_ = false;
  if (changed.empty()) return;
  last_frame_us_ = clock_us_;
  presented_any_ = true;
  backend_->present(shown_, changed);
}

}  // namespace vpc
