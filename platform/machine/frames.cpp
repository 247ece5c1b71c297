#include "platform/machine/frames.h"

#include "platform/machine/machine.h"

namespace vpc {

void Frames::restart() {
  presented_generation_ = machine().generation;
  glow_generation_ = presented_generation_;
  requested_ = false;
  owes_page_ = false;
  presented_any_ = false;
  afterglow_.restart();
  pointer_rows_.clear();
  // Black again at the first frame: a host that shows no frames (headless)
  // never touches the picture.
  shown_black_ = false;
}

bool Frames::changed() const {
  return requested_ || owes_page_ || machine().generation != presented_generation_;
}

void Frames::take_in() {
  afterglow_.take_in(visible_page(), glow_rows());
}

Rows Frames::glow_rows() {
  const Rows rows = rows_changed_since(glow_generation_);
  glow_generation_ = machine().generation;
  return rows;
}

bool Frames::show(Backend& backend, bool joined) {
  // The rows that may show something new: those drawn on since the last
  // frame, and the pointer's, where it is and where it was.
  const Rows pointer = pointer_rows();
  Rows rows = requested_ ? Rows::all() : rows_changed_since(presented_generation_);
  rows |= pointer;
  rows |= pointer_rows_;
  pointer_rows_ = pointer;
  presented_generation_ = machine().generation;
  if (!joined) afterglow_.let_go();
  owes_page_ = afterglow_.join(visible_page(), glow_rows(), rows, frame_);
  compose_pointer(frame_);
  if (!shown_black_) {
    for (auto& row : shown_) row.fill(0);
    shown_black_ = true;
  }
  // Of those, the rows that differ from the frame shown; all of them when
  // the host asked.
  Rows differ;
  rows.for_each([&](int y) {
    if (frame_[y] == shown_[y] && !requested_) return;
    shown_[y] = frame_[y];
    differ.add(y);
  });
  requested_ = false;
  if (!differ.empty()) {
    presented_any_ = true;
    backend.present(shown_, differ);
  }
  return presented_any_;
}

}  // namespace vpc
