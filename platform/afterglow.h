// Afterglow: a frame shows, for every pixel, the brightest colour the page
// had there since the previous frame, as a picture tube's afterglow and the
// eye joined the 10 ms flashes of a run's symbols and quadrilateral on the
// screens the program was made for. The page itself (shots, GetImage) is
// never touched.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace vpc {

// Colour number to its brightness rank, 0 (black) to 15 (white), by luma.
extern const std::array<std::uint8_t, 16> kBrightness;

class Afterglow {
 public:
  // Takes in the page as it stands between frames.
  void sample(const Page& page);
  // The next frame's picture into `out` (then the pointer may be composed
  // onto it), and the start of a new interval from `page`. True when the
  // frame differs from the page: a next frame should then show the page.
  bool frame(const Page& page, Picture& out);

 private:
  Picture glow_{};
  bool started_ = false;
};

}  // namespace vpc
