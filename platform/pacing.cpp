#include "platform/pacing.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/signals.h"

namespace vpc {

Pacer g_pacer;

void Pacer::attach(Backend* backend) {
  backend_ = backend;
  counting_ = backend_ != nullptr && speed_ != kMaxSpeed;
  figures_ = HostFigures{};
  virtual_ns_ = 0;
  last_clock_us_ = 0;
  polls_ = 0;
  requested_ = true;
  follow_ = false;
  shown_ = Picture{};
  afterglow_ = Afterglow{};
  if (backend_ == nullptr) return;
  figures_ = backend_->figures();
  last_clock_us_ = backend_->now_us();
  virtual_ns_ = last_clock_us_ * 1000;
  last_pump_us_ = last_clock_us_;
  last_activity_us_ = last_clock_us_;
  last_delay_end_us_ = last_clock_us_ - kIdleAfterUs;
  work_since_delay_ns_ = kDelayFrameUs * 1000;
  last_present_us_ = last_clock_us_ - kPollFrameUs;
  seen_generation_ = machine().generation;
  presented_generation_ = seen_generation_;
  sampled_generation_ = seen_generation_;
  last_sample_us_ = last_clock_us_;
  quiet_generation_ = seen_generation_;
  quiet_since_us_ = last_clock_us_;
}

void Pacer::set_speed(int speed) {
  speed_ = speed;
  counting_ = backend_ != nullptr && speed_ != kMaxSpeed;
}

std::int64_t Pacer::read_clock() {
  last_clock_us_ = backend_->now_us();
  return last_clock_us_;
}

void Pacer::advance(std::int64_t ns) {
  virtual_ns_ += ns;
  work_since_delay_ns_ += ns;
  // The clock only moves forward: while the virtual PC is less than a sleep
  // ahead of the last reading, it is certainly not further ahead of now.
  if (virtual_us() - last_clock_us_ < figures_.least_sleep_us) return;
  const std::int64_t now = read_clock();
  sample(now, true);
  if (idle(now)) present_if_due(now, delay_frame_us(), true);
  if (virtual_us() - now < figures_.least_sleep_us) {
    forgive(now);
  } else if (idle(now)) {
    // Nothing happens: the idle wait is long enough for the time ahead.
    idle_wait(now);
  } else {
    sleep_until(virtual_us(), kPollFrameUs, false);
  }
}

void Pacer::spend(std::int64_t ns) {
  if (!counting()) return;
  advance(speed_ == 100 ? ns : ns * 100 / speed_);
}

void Pacer::poll(std::int64_t ns) {
  if (backend_ == nullptr) return;
  advance(speed_ == kMaxSpeed ? figures_.least_poll_ns : ns * 100 / speed_);
  if (!figures_.real_time) return;
  const std::uint64_t generation = machine().generation;
  // A change that starts while the picture shown is up to date wants the
  // clock at once; otherwise it is read every so many polls.
  const bool change_starts = generation != seen_generation_ &&
                             seen_generation_ == presented_generation_ && !requested_ && !follow_;
  seen_generation_ = generation;
  if (++polls_ < figures_.polls_per_clock_read && !change_starts) return;
  polls_ = 0;
  const std::int64_t now = read_clock();
  forgive(now);
  sample(now, true);
  if (generation != quiet_generation_) {
    quiet_generation_ = generation;
    quiet_since_us_ = now;
  }
  if (idle(now)) {
    present_if_due(now, delay_frame_us(), true);
    if (idle(now)) {
      idle_wait(now);
      return;
    }
  }
  // Polling is still once it went on for a frame's time since the last
  // change and the last delay: a menu's loop, not a run between its delays.
  const bool still = now - std::max(quiet_since_us_, last_delay_end_us_) >= kPollFrameUs;
  if (present_if_due(now, kPollFrameUs, still) || now - last_pump_us_ >= figures_.pump_us)
    pump(now);
}

void Pacer::delay(std::int64_t us) {
  if (backend_ == nullptr) return;
  const std::int64_t now = read_clock();
  forgive(now);
  // A program that paces itself by delays is busy, not idle.
  note_activity(now);
  if (figures_.real_time) sample(now, false);
  virtual_ns_ += us * 1000;
  sleep_until(virtual_us(), delay_frame_us(), true);
  last_delay_end_us_ = last_clock_us_;
  work_since_delay_ns_ = 0;
}

void Pacer::wait_for_input(std::int64_t until_us) {
  if (backend_ == nullptr) return;
  std::int64_t now = read_clock();
  if (!figures_.real_time) {
    if (until_us > now) backend_->wait_events(until_us);
    forgive(read_clock());
    return;
  }
  const std::int64_t deadline = until_us < 0 ? now + kLongestWaitUs : until_us;
  for (;;) {
    end_if_signalled();
    present_if_due(now, delay_frame_us(), true);
    if (now >= deadline) break;
    const bool input = backend_->wait_events(cut_wait(now, deadline, delay_frame_us(), true));
    now = read_clock();
    last_pump_us_ = now;
    if (input) {
      note_activity(now);
      break;
    }
  }
  forgive(now);
}

void Pacer::present_now() {
  if (backend_ == nullptr || !figures_.real_time) return;
  requested_ = true;
  present(read_clock());
}

void Pacer::sleep_until(std::int64_t target_us, std::int64_t frame_us, bool delaying) {
  std::int64_t now = last_clock_us_;
  for (;;) {
    end_if_signalled();
    // A delay is still only while it has time left: one that a busy host
    // ended late is followed by the program's drawing at once.
    const bool still = delaying && now < target_us;
    if (figures_.real_time) present_if_due(now, frame_us, still);
    if (now >= target_us) break;
    if (backend_->wait_events(cut_wait(now, target_us, frame_us, still))) note_activity(now);
    now = read_clock();
    last_pump_us_ = now;
  }
  forgive(now);
}

void Pacer::forgive(std::int64_t now) {
  virtual_ns_ = std::max(virtual_ns_, (now - figures_.most_credit_us) * 1000);
}

bool Pacer::present_due(bool still) const {
  return requested_ || machine().generation != presented_generation_ || (follow_ && still);
}

std::int64_t Pacer::next_present_us(std::int64_t frame_us) const {
  const std::int64_t next = last_present_us_ + frame_us;
  // Drawing between delays that follow each other closely is shown in the
  // delays: the marks that stay for them, not the moment they are erased.
  // Counted in the program's own work, so that a host that keeps the program
  // from the processor meanwhile shows no half-drawn step; a program that
  // works without costs (speed max) is shown a while after its delay.
  if (frame_us != kPollFrameUs || work_since_delay_ns_ >= kDelayFrameUs * 1000) return next;
  return std::max(next, last_delay_end_us_ + kIdleAfterUs);
}

bool Pacer::present_if_due(std::int64_t now, std::int64_t frame_us, bool still) {
  if (!present_due(still) || now < next_present_us(frame_us)) return false;
  present(now);
  return true;
}

void Pacer::sample(std::int64_t now, bool in_poll) {
  if (!afterglow_on_ || machine().generation == sampled_generation_) return;
  if (in_poll && now - last_sample_us_ < figures_.poll_sample_us) return;
  sampled_generation_ = machine().generation;
  afterglow_.sample(visible_page());
  last_sample_us_ = now;
}

void Pacer::present(std::int64_t now) {
  presented_generation_ = machine().generation;
  last_present_us_ = now;
  // The one place where a frame is composed: the page, or what the
  // afterglow made of it, and the pointer on top.
  bool follow = false;
  if (afterglow_on_) {
    follow = afterglow_.frame(visible_page(), frame_);
    sampled_generation_ = presented_generation_;
    last_sample_us_ = now;
  } else {
    frame_ = visible_page();
  }
  compose_pointer(frame_);
  const bool changed = requested_ || frame_ != shown_;
  requested_ = false;
  follow_ = follow;
  if (!changed) return;
  shown_ = frame_;
  note_activity(now);
  backend_->present(shown_);
}

std::int64_t Pacer::cut_wait(std::int64_t now, std::int64_t until, std::int64_t frame_us,
                             bool still) const {
  until = std::min(until, now + kLongestWaitUs);
  if (figures_.real_time && present_due(still)) until = std::min(until, next_present_us(frame_us));
  return until;
}

void Pacer::pump(std::int64_t now) {
  if (backend_->wait_events(now)) note_activity(now);
  last_pump_us_ = read_clock();
}

void Pacer::idle_wait(std::int64_t now) {
  // Not cut at a present: an idle loop that draws what is shown already
  // would otherwise compose a frame every few milliseconds.
  end_if_signalled();
  std::int64_t until = now + figures_.idle_wait_us;
  if (const auto due = next_command_due_us()) until = std::min(until, std::max(now, *due));
  const bool input = backend_->wait_events(until);
  now = read_clock();
  last_pump_us_ = now;
  if (input) note_activity(now);
  forgive(now);
}

}  // namespace vpc
