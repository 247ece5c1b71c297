// Afterglow: a run shows its symbols and its quadrilateral one after the
// other, each for a 10 ms hold, which a picture tube's afterglow and the eye
// joined on the screens the program was made for. The pacer takes in the
// page of each hold and shows the holds of a step joined, each pixel in the
// brightest colour it had. The page itself (shots, GetImage) is never
// touched. Only the rows that changed are taken in, and a frame is written
// only where it may differ from the one before.
#pragma once

#include <array>
#include <cstdint>

#include "platform/interface/screen.h"
#include "platform/pixels/rows.h"

namespace vpc {

// Colour number to its brightness rank, 0 (black) to 15 (white), by luma.
extern const std::array<std::uint8_t, 16> kBrightness;

class Afterglow {
 public:
  // Takes in the page as a hold shows it. `changed`: the rows drawn on since
  // the afterglow last looked at the page (at take_in or join; the first
  // look takes in the whole page).
  void take_in(const Page& page, const Rows& changed);
  // Holds have been taken in since they were last joined or let go.
  bool holding() const { return holding_; }
  // The holds joined with `page` (`changed` as for take_in) into `out`, and
  // let go: writes each row of `rows` and every row where this frame or the
  // one before showed more than the page (those are added to `rows`); the
  // other rows of `out` keep the frame before. True when `out` differs from
  // the page.
  bool join(const Page& page, const Rows& changed, Rows& rows, Picture& out);
  void let_go() { holding_ = false; }
  // The next look takes in the whole page.
  void restart() {
    started_ = false;
    holding_ = false;
    lit_.clear();
    shown_lit_.clear();
  }

 private:
  // The glow brought up to date with the page's rows `changed`: while
  // holding, each pixel keeps its brightest colour; else it follows the page.
  void look(const Page& page, const Rows& changed);

  Picture glow_{};
  // The rows where the glow is brighter than the page somewhere; everywhere
  // else the glow is the page as last looked at.
  Rows lit_;
  // The rows the last frame showed lit.
  Rows shown_lit_;
  bool holding_ = false;
  bool started_ = false;
};

// Each pixel of `glow` that `row` shows brighter takes its colour; true
// when the row of `glow` then differs from `row`.
bool brighten_row(std::uint8_t* glow, const std::uint8_t* row);

}  // namespace vpc
