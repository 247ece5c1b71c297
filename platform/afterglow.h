// Afterglow: a run shows its symbols and its quadrilateral one after the
// other, each for a 10 ms hold, which a picture tube's afterglow and the eye
// joined on the screens the program was made for. The pacer takes in the
// page of each hold and shows the holds of a step joined, each pixel in the
// brightest colour it had. The page itself (shots, GetImage) is never
// touched.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace vpc {

// Colour number to its brightness rank, 0 (black) to 15 (white), by luma.
extern const std::array<std::uint8_t, 16> kBrightness;

class Afterglow {
 public:
  // Takes in the page as a hold shows it; a page of the generation taken in
  // last is there already.
  void take_in(const Page& page, std::uint64_t generation);
  // Holds have been taken in since they were last joined or let go.
  bool holding() const { return holding_; }
  // The holds joined with `page` into `out`, and let go. True when `out`
  // differs from the page.
  bool join(const Page& page, Picture& out);
  void let_go() { holding_ = false; }

 private:
  Picture glow_{};
  bool holding_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace vpc
