// Where the window shows the picture, and the way back for the mouse.
#include "platform/sdl/sdl_layout.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

TEST(SdlLayout, LargestWholeScaleCentredOnBlack) {
  struct Case {
    int width, height;
    int scale, x, y;
  };
  // 1280 x 1024 holds the 640 x 480 picture twice, which leaves 1024 - 960 = 64 rows, 32 above.
  // Odd remainders round down: 1279 - 640 = 639 gives 319. The scale stays at least 1, so at 600 x
  // 400 the picture overhangs and its corner is negative, (600 - 640) / 2 = -20.
  const Case cases[] = {
      {640, 480, 1, 0, 0},     {1280, 1024, 2, 0, 32},   {1920, 1080, 2, 320, 60},
      {2560, 1440, 3, 320, 0}, {1279, 959, 1, 319, 239}, {600, 400, 1, -20, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const PictureLayout layout = layout_for(c.width, c.height);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.x, c.x);
    EXPECT_EQ(layout.y, c.y);
  }
}

TEST(SdlLayout, WindowPixelsMapToScreenPixels) {
  const PictureLayout layout = layout_for(1920, 1080);  // scale 2 at (320, 60)
  struct Case {
    int px, py;
    int x, y;
    bool inside;
  };
  // At scale 2, pixels 320 and 321 both show column 0. Outside the picture the point is held at
  // the nearest edge and inside turns false: 1600 would be column 640 and becomes 639.
  const Case cases[] = {
      {320, 60, 0, 0, true},        {321, 61, 0, 0, true},         {322, 62, 1, 1, true},
      {1599, 1019, 639, 479, true}, {319, 60, 0, 0, false},        {1600, 500, 639, 220, false},
      {0, 0, 0, 0, false},          {1919, 1079, 639, 479, false}, {960, 59, 320, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.px << "," << c.py);
    const ScreenPoint point = screen_point(layout, c.px, c.py);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
    EXPECT_EQ(point.inside, c.inside);
  }
  // A window smaller than the picture shows its middle.
  const ScreenPoint corner = screen_point(layout_for(600, 400), 0, 0);
  // The corner lies at (-20, -40) with scale 1, so window pixel 0 shows column 20 and row 40.
  EXPECT_EQ(corner.x, 20);
  EXPECT_EQ(corner.y, 40);
  EXPECT_TRUE(corner.inside);
}

}  // namespace
}  // namespace vpc
