// PLATFORM: window. Where the 640 x 480 picture sits in the window: scaled by
// a whole factor, centred on black, and the way back from a window pixel to
// a screen pixel for the mouse.
// DEPENDENCIES: none.
#pragma once

#include <algorithm>

#include "platform/graphics_device.h"

namespace vpc {

inline constexpr int kLargestScale = 8;

// The picture's place in the window's drawable area, in drawable pixels.
struct PictureLayout {
  int scale = 1;
  int x = 0;
  int y = 0;
};

// The largest whole factor at which the picture fits `width` x `height`,
// at least 1.
inline int fitting_scale(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

// An area too small even for scale 1 shows the picture's middle.
inline PictureLayout layout_for(int width, int height) {
  PictureLayout layout;
  layout.scale = fitting_scale(width, height);
  layout.x = (width - kScreenWidth * layout.scale) / 2;
  layout.y = (height - kScreenHeight * layout.scale) / 2;
  return layout;
}

struct ScreenPoint {
  int x = 0;
  int y = 0;
  // False on the black border: the nearest edge pixel is given then.
  bool inside = false;
};

inline ScreenPoint screen_point(const PictureLayout& layout, int px, int py) {
  // Floor division, so the border left of and above the picture maps below 0.
  auto to_screen = [&](int p, int origin) {
    const int d = p - origin;
    return d >= 0 ? d / layout.scale : -((-d + layout.scale - 1) / layout.scale);
  };
  const int sx = to_screen(px, layout.x);
  const int sy = to_screen(py, layout.y);
  ScreenPoint point;
  point.inside = sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight;
  point.x = std::clamp(sx, 0, kScreenWidth - 1);
  point.y = std::clamp(sy, 0, kScreenHeight - 1);
  return point;
}

}  // namespace vpc
