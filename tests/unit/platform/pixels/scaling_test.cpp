// Where the picture lands in an output in both scalings, the way back for
// the mouse, and the software scaler's pixels: a page pixel maps to a block
// of its own colour, with at most one blended column and row beside it.
#include "platform/pixels/scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace vpc {
namespace {

TEST(Scaling, LayoutsCentreTheLargestPictureOnBlack) {
  struct Case {
    int width, height;
    Scaling scaling;
    PictureLayout want;
  };
  const Case cases[] = {
      {640, 480, Scaling::Sharp, {0, 0, 640, 480, 1}},
      {1280, 1024, Scaling::Sharp, {0, 32, 1280, 960, 2}},
      {1920, 1080, Scaling::Sharp, {320, 60, 1280, 960, 2}},
      {1366, 768, Scaling::Sharp, {363, 144, 640, 480, 1}},
      {1279, 959, Scaling::Sharp, {319, 239, 640, 480, 1}},
      {600, 400, Scaling::Sharp, {-20, -40, 640, 480, 1}},
      {1366, 768, Scaling::Fit, {171, 0, 1024, 768, 2}},
      {1280, 720, Scaling::Fit, {160, 0, 960, 720, 2}},
      {1024, 768, Scaling::Fit, {0, 0, 1024, 768, 2}},
      {1920, 1080, Scaling::Fit, {240, 0, 1440, 1080, 3}},
      {1280, 960, Scaling::Fit, {0, 0, 1280, 960, 2}},
      {800, 1000, Scaling::Fit, {0, 200, 800, 600, 2}},
      {600, 400, Scaling::Fit, {-20, -40, 640, 480, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " "
                                      << (c.scaling == Scaling::Fit ? "fit" : "sharp"));
    const PictureLayout got = layout_for(c.width, c.height, c.scaling);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.scale, c.want.scale);
  }
}

TEST(Scaling, TheFitRuleTakesTheLargest4To3AreaOnWholePixels) {
  struct Case {
    int width, height;
    PictureLayout want;
  };
  const Case cases[] = {
      {1366, 768, {171, 0, 1024, 768, 2}},
      {1300, 975, {0, 0, 1300, 975, 3}},
      {1301, 976, {0, 0, 1301, 975, 3}},
      {800, 1000, {0, 200, 800, 600, 2}},
      // Smaller than the screen: smaller than the screen (the window keeps
      // the screen's size and shows its middle).
      {320, 480, {0, 120, 320, 240, 1}},
      {0, 0, {0, 0, 0, 0, 1}},
      {-4, 300, {-2, 150, 0, 0, 1}},
      // The backing store stops at the largest scale.
      {20000, 15000, {0, 0, 20000, 15000, kLargestScale}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const PictureLayout got = fit_layout(c.width, c.height);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.scale, c.want.scale);
    // The window's fit is the same rule wherever the picture is not smaller
    // than the screen, and the page's at one device pixel each.
    if (got.width >= kScreenWidth) {
      const PictureLayout window = layout_for(c.width, c.height, Scaling::Fit);
      EXPECT_EQ(window.x, got.x);
      EXPECT_EQ(window.width, got.width);
    }
    const PagePlace page = page_place(c.width, c.height, 1);
    if (c.width >= 0) {
      EXPECT_EQ(page.device.x, got.x);
      EXPECT_EQ(page.device.width, got.width);
      EXPECT_EQ(page.device.scale, got.scale);
    }
  }
}

TEST(Scaling, APageTakesTheFitRuleOnWholeDevicePixels) {
  struct Case {
    double width, height, ratio;
    double left, top, css_width, css_height;
    int scale;
  };
  const Case cases[] = {
      {1300, 980, 1, 0, 2, 1300, 975, 3},
      {1920, 1080, 1, 240, 0, 1440, 1080, 3},
      {1280, 960, 1, 0, 0, 1280, 960, 2},
      {1024, 768, 1, 0, 0, 1024, 768, 2},
      // Two device pixels per page pixel: 2048 x 1536 of them.
      {1366, 768, 2, 171, 0, 1024, 768, 4},
      // 1.5 device pixels per page pixel, the left edge on a whole device
      // pixel.
      {1366, 768, 1.5, 256 / 1.5, 0, 1024, 768, 3},
      // Smaller than the screen: shrunk to fit.
      {320, 480, 1, 0, 120, 320, 240, 1},
      {0, 0, 0, 0, 0, 0, 0, 1},
      // Bad figures from the page: an empty area.
      {-5, 768, 1, 0, 384, 0, 0, 1},
      {1366, 768, 0, 171, 0, 1024, 768, 2},
      {1e300, 1e300, 1, 0, 1.25e7, 1e8, 7.5e7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.ratio);
    const PagePlace place = page_place(c.width, c.height, c.ratio);
    EXPECT_DOUBLE_EQ(place.left(), c.left);
    EXPECT_DOUBLE_EQ(place.top(), c.top);
    EXPECT_DOUBLE_EQ(place.width(), c.css_width);
    EXPECT_DOUBLE_EQ(place.height(), c.css_height);
    EXPECT_EQ(place.device.scale, c.scale);
  }
}

TEST(Scaling, PagePointsMapToScreenPixelsAndStayOnTheScreen) {
  struct Case {
    double page_width, page_height, ratio;
    double css;
    int pixel;
    bool inside;
  };
  const Case cases[] = {
      {1280, 960, 1, 0, 0, true},
      {1280, 960, 1, 1.9, 0, true},
      {1280, 960, 1, 2, 1, true},
      {1280, 960, 1, 1279.9, 639, true},
      {1280, 960, 1, 1280, 639, false},
      {1280, 960, 1, 5000, 639, false},
      {1280, 960, 1, -3, 0, false},
      {0, 0, 1, 100, 0, false},
      // 1536 x 1152 device pixels at 256 from the left.
      {1366, 768, 1.5, 170.6, 0, false},
      {1366, 768, 1.5, 170.7, 0, true},
      {1366, 768, 1.5, 1194, 639, true},
      {1366, 768, 1.5, 1195, 639, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.css << " on " << c.page_width << " at " << c.ratio);
    const ScreenPoint point =
        page_place(c.page_width, c.page_height, c.ratio).screen_point(c.css, 100);
    EXPECT_EQ(point.x, c.pixel);
    EXPECT_EQ(point.inside, c.inside);
  }
}

TEST(Scaling, OutputPixelsMapToScreenPixels) {
  const PictureLayout sharp = layout_for(1920, 1080);             // scale 2 at (320, 60)
  const PictureLayout fit = layout_for(1366, 768, Scaling::Fit);  // 1.6 at (171, 0)
  struct Case {
    const PictureLayout* layout;
    int px, py;
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {&sharp, 320, 60, 0, 0, true},     {&sharp, 321, 61, 0, 0, true},
      {&sharp, 322, 62, 1, 1, true},     {&sharp, 1599, 1019, 639, 479, true},
      {&sharp, 319, 60, 0, 0, false},    {&sharp, 1600, 500, 639, 220, false},
      {&sharp, 0, 0, 0, 0, false},       {&sharp, 1919, 1079, 639, 479, false},
      {&sharp, 960, 59, 320, 0, false},  {&fit, 171, 0, 0, 0, true},
      {&fit, 172, 1, 0, 0, true},        {&fit, 173, 2, 1, 1, true},
      {&fit, 1194, 767, 639, 479, true}, {&fit, 170, 0, 0, 0, false},
      {&fit, 1195, 100, 639, 62, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.px << "," << c.py);
    const ScreenPoint point = screen_point(*c.layout, c.px, c.py);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
    EXPECT_EQ(point.inside, c.inside);
  }
  // A window smaller than the picture shows its middle.
  const ScreenPoint corner = screen_point(layout_for(600, 400), 0, 0);
  EXPECT_EQ(corner.x, 20);
  EXPECT_EQ(corner.y, 40);
  EXPECT_TRUE(corner.inside);
  // The middle of each screen pixel leads back to it (the pointer that the
  // program places).
  for (const PictureLayout* layout : {&sharp, &fit}) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const ScreenPoint back = screen_point(*layout, output_point(*layout, x, 0).x, layout->y);
      ASSERT_EQ(back.x, x);
    }
  }
}

TEST(Scaling, FitTapsCoverEachPagePixelEvenly) {
  for (const int target : {640, 768, 960, 1024, 1080, 1366, 1440}) {
    SCOPED_TRACE(target);
    const std::vector<Tap> taps = fit_taps(640, target);
    // Every page pixel gets its share of the output, to within the rounding
    // of one blended pixel at each edge; none is doubled unevenly.
    std::vector<int> share(641, 0);
    for (const Tap& tap : taps) {
      share[static_cast<std::size_t>(tap.first)] += tap.weight;
      share[static_cast<std::size_t>(tap.first) + 1] += 256 - tap.weight;
    }
    const int want = target * 256 / 640;
    for (int x = 0; x < 640; ++x) ASSERT_NEAR(share[static_cast<std::size_t>(x)], want, 2) << x;
    EXPECT_EQ(share[640], 0);
  }
}

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.x0 << "," << b.x1 << ") x [" << b.y0 << "," << b.y1 << ")";
}

Box bounds(const std::vector<std::uint32_t>& pixels, int width, bool (*take)(std::uint32_t)) {
  Box box{1 << 30, 1 << 30, -1, -1};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (!take(pixels[i])) continue;
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(width));
    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
           std::max(box.y1, y + 1)};
  }
  return box;
}

TEST(Scaling, APagePixelBecomesItsScreenArea) {
  struct Case {
    int width, height;
    Scaling scaling;
    int x, y;
    Box pure;  // output pixels of the page pixel's colour alone
    Box lit;   // all output pixels it shows in, blended ones too
  };
  const Case cases[] = {
      {1280, 1024, Scaling::Sharp, 0, 0, {0, 32, 2, 34}, {0, 32, 2, 34}},
      {1280, 1024, Scaling::Sharp, 639, 479, {1278, 990, 1280, 992}, {1278, 990, 1280, 992}},
      {1366, 768, Scaling::Sharp, 5, 7, {368, 151, 369, 152}, {368, 151, 369, 152}},
      {1366, 768, Scaling::Fit, 0, 0, {171, 0, 172, 1}, {171, 0, 173, 2}},
      {1366, 768, Scaling::Fit, 1, 1, {173, 2, 174, 3}, {172, 1, 175, 4}},
      {1366, 768, Scaling::Fit, 639, 479, {1194, 767, 1195, 768}, {1193, 766, 1195, 768}},
      {1280, 720, Scaling::Fit, 0, 0, {160, 0, 161, 1}, {160, 0, 162, 2}},
      {1280, 720, Scaling::Fit, 2, 2, {163, 3, 164, 4}, {163, 3, 165, 5}},
      {1024, 768, Scaling::Fit, 320, 240, {512, 384, 513, 385}, {512, 384, 514, 386}},
      {1280, 960, Scaling::Fit, 10, 10, {20, 20, 22, 22}, {20, 20, 22, 22}},
  };
  static Picture picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " "
                                      << (c.scaling == Scaling::Fit ? "fit" : "sharp") << " ("
                                      << c.x << "," << c.y << ")");
    picture = {};
    picture[c.y][c.x] = 15;
    FramePainter painter;
    painter.set_output(c.width, c.height, c.scaling);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, 0x12345678);
    painter.paint(picture, Rows::all(), pixels.data(), c.width);
    EXPECT_EQ(bounds(pixels, c.width, [](std::uint32_t p) { return p == 0xFFFFFFFFu; }), c.pure);
    EXPECT_EQ(bounds(pixels, c.width, [](std::uint32_t p) { return p != 0xFF000000u; }), c.lit);
  }
}

TEST(Scaling, FitBlendsByTheShareOfThePagePixel) {
  // At 1.6 output pixels a page pixel, output column 1 holds 0.6 of page
  // column 0 and 0.4 of column 1.
  static Picture picture;
  for (auto& row : picture) row.fill(0);
  for (int y = 0; y < kScreenHeight; ++y) picture[y][0] = 15;
  FramePainter painter;
  painter.set_output(1024, 768, Scaling::Fit);
  std::vector<std::uint32_t> pixels(1024 * 768);
  painter.paint(picture, Rows::all(), pixels.data(), 1024);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[1], 0xFF999999u);
  EXPECT_EQ(pixels[2], 0xFF000000u);
}

TEST(Scaling, OnlyTheRowsOfAChangeArePaintedAgain) {
  static Picture picture;
  picture = {};
  struct Case {
    Scaling scaling;
    int width, height;
    std::vector<FramePainter::Span> want;
  };
  // Page row 100 changes.
  const std::vector<Case> cases = {
      {Scaling::Sharp, 1280, 1024, {{232, 234}}},
      {Scaling::Fit, 1366, 768, {{160, 162}}},
  };
  for (const Case& c : cases) {
    FramePainter painter;
    painter.set_output(c.width, c.height, c.scaling);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height);
    picture[100][50] = 0;
    Rows row_100;
    row_100.add(100);
    const auto& first = painter.paint(picture, row_100, pixels.data(), c.width);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].end - first[0].first, c.height) << "the first paint is whole";
    EXPECT_TRUE(painter.paint(picture, Rows{}, pixels.data(), c.width).empty());
    picture[100][50] = 12;
    const auto& spans = painter.paint(picture, row_100, pixels.data(), c.width);
    ASSERT_EQ(spans.size(), c.want.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].first, c.want[i].first);
      EXPECT_EQ(spans[i].end, c.want[i].end);
    }
  }
}

}  // namespace
}  // namespace vpc
