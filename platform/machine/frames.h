// The frames a real-time host is shown, composed in one place: the visible
// page, or the holds the afterglow took in joined with it (pixels/
// afterglow.h), and the mouse pointer on top. Only the rows drawn on since
// the last frame and the pointer's, where it is and where it was, are
// composed and compared, and only the rows that differ from the frame shown
// go to the host. When a frame is shown is the pacer's decision
// (platform/machine/pacing.h).
#pragma once

#include <cstdint>

#include "platform/host/backend.h"
#include "platform/interface/screen.h"
#include "platform/pixels/afterglow.h"
#include "platform/pixels/rows.h"

namespace vpc {

class Frames {
 public:
  // As the host starts: its picture black, the page as it stands counted
  // as shown, nothing taken in.
  void restart();

  // The host needs all of its picture anew.
  void request() { requested_ = true; }
  // The next frame would show something new: the picture changed since the
  // last one, the host asked for one, or the last one showed more than the
  // page.
  bool changed() const;

  // The page of a hold, taken in by the afterglow.
  void take_in();
  bool holding() const { return afterglow_.holding(); }
  void let_go() { afterglow_.let_go(); }

  // Composes the frame (`joined`: the holds taken in, joined with the
  // page) and presents the rows that differ on `backend`. True when it
  // counts as a frame shown: one that showed something, or any after the
  // first that did (the host's black picture before the first present holds
  // nothing back).
  bool show(Backend& backend, bool joined);

 private:
  // The rows drawn on since the afterglow last looked at the page.
  Rows glow_rows();

  // The picture's generation the last frame showed, and the one the
  // afterglow looked at last.
  std::uint64_t presented_generation_ = 0;
  std::uint64_t glow_generation_ = 0;
  bool requested_ = false;
  // The last frame showed more than the page (the afterglow's holds).
  bool owes_page_ = false;
  bool presented_any_ = false;
  Afterglow afterglow_;
  // The rows the pointer covered in the last frame.
  Rows pointer_rows_;
  Picture frame_{};
  Picture shown_{};
  // shown_ holds what the host shows: made black at the first frame after
  // a restart.
  bool shown_black_ = false;
};

}  // namespace vpc
