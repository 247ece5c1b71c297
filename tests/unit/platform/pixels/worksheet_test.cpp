// Worksheet pictures: the print palette prints dark on white in the hues of
// the screen's colours; on one small screen, backgrounds become paper and
// what lies on them ink, holes and gaps of a background too become paper,
// where two areas meet a thin rule shows, and a mass of ink is hollowed.
#include "platform/pixels/worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The contrast of a colour against white, as the web's accessibility
// guidelines count it.
double contrast_on_white(const vpc::Rgb& c) {
  const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  return 1.05 / (luminance + 0.05);
}

struct HueAndSaturation {
  double hue;  // degrees
  double saturation;
};

HueAndSaturation hue_of(const vpc::Rgb& c) {
  const int high = std::max({c.r, c.g, c.b});
  const int low = std::min({c.r, c.g, c.b});
  if (high == low) return {0, 0};
  const double d = high - low;
  double hue = high == c.r   ? 60 * std::fmod((c.g - c.b) / d + 6, 6)
               : high == c.g ? 60 * ((c.b - c.r) / d + 2)
                             : 60 * ((c.r - c.g) / d + 4);
  return {hue, d / high};
}

TEST(PrintPalette, EveryInkPrintsDarkOnWhiteInTheHueOfItsScreenColour) {
  for (std::size_t c = 0; c < vpc::kPalette.size(); ++c) {
    SCOPED_TRACE("colour " + std::to_string(c));
    const vpc::Rgb& ink = vpc::kPrintPalette[c];
    EXPECT_GE(contrast_on_white(ink), 4.5);
    const HueAndSaturation screen = hue_of(vpc::kPalette[c]);
    const HueAndSaturation print = hue_of(ink);
    if (screen.saturation == 0) {
      EXPECT_EQ(print.saturation, 0) << "a grey prints grey";
      continue;
    }
    EXPECT_GT(print.saturation, 0.6) << "a colour prints as a colour";
    const double apart = std::abs(screen.hue - print.hue);
    EXPECT_LE(std::min(apart, 360 - apart), 15.0) << "and as its own";
  }
  const vpc::Rgb& paper = vpc::kPrintPalette[vpc::kPaper];
  EXPECT_EQ(paper.r + paper.g + paper.b, 3 * 255);
}

// A screen in miniature: the blue screen, a black window framed in white
// under a yellow title bar with a black letter, and on the window a white
// letter with a hole, a trace, a symbol, a red block, a mass of stripes.
class WorksheetTest : public ::testing::Test {
 protected:
  static void block(int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) screen_[y][x] = c;
  }

  static void SetUpTestSuite() {
    block(0, 0, 639, 479, 1);
    block(10, 10, 100, 25, 14);
    block(20, 14, 22, 20, 0);
    block(10, 30, 200, 150, 15);
    block(11, 31, 199, 149, 0);
    block(40, 60, 44, 64, 15);
    screen_[62][42] = 0;
    block(30, 100, 120, 100, 11);
    block(150, 100, 156, 106, 14);
    block(150, 60, 157, 67, 12);
    for (int x = 60; x < 72; ++x) block(x, 40, x, 51, (x / 3) % 2 == 0 ? 11 : 14);
    vpc::make_worksheet(screen_, sheet_);
  }

  // The print pixel (dx, dy) of the screen pixel (x, y).
  static std::uint8_t printed(int x, int y, int dx = 1, int dy = 1) {
    const int px = x * vpc::kWorksheetScale + dx;
    const int py = y * vpc::kWorksheetScale + dy;
    return sheet_[static_cast<std::size_t>(py) * vpc::kWorksheetWidth + px];
  }

  static vpc::Picture screen_;
  static std::vector<std::uint8_t> sheet_;
};

vpc::Picture WorksheetTest::screen_{};
std::vector<std::uint8_t> WorksheetTest::sheet_;

TEST_F(WorksheetTest, BackgroundsArePaperAndWhatLiesOnThemInk) {
  struct Case {
    const char* what;
    int x, y;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"the screen's blue", 300, 300, vpc::kPaper},
      {"the window's black", 100, 120, vpc::kPaper},
      {"the title bar", 60, 18, vpc::kPaper},
      {"a black letter on the bar", 21, 17, 0},
      {"the white frame", 10, 90, 15},
      {"a white letter on the window", 40, 60, 15},
      {"the hole in that letter", 42, 62, vpc::kPaper},
      {"a trace", 80, 100, 11},
      {"a symbol's solid middle", 153, 103, 14},
      {"a block as large as an area", 153, 63, vpc::kPaper},
      {"an edge inside a mass of stripes", 62, 45, 11},
      {"the middle of a stripe in it", 61, 45, vpc::kPaper},
      {"the mass's outer edge", 60, 45, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int dy = 0; dy < vpc::kWorksheetScale; ++dy)
      for (int dx = 0; dx < vpc::kWorksheetScale; ++dx)
        ASSERT_EQ(printed(c.x, c.y, dx, dy), c.expected) << dx << ", " << dy;
  }
}

TEST_F(WorksheetTest, WhereTwoAreasMeetTheNonBackgroundOneDrawsAThinRule) {
  // The bar's top edge meets the blue: its top two print rows in yellow.
  for (int dy = 0; dy < vpc::kWorksheetScale; ++dy)
    EXPECT_EQ(printed(60, 10, 1, dy), dy < vpc::kRuleWidth ? 14 : vpc::kPaper) << dy;
  // The blue side of that edge stays paper.
  EXPECT_EQ(printed(60, 9, 1, 3), vpc::kPaper);
  // The red block's left edge on the window's black, its corner both ways.
  for (int dx = 0; dx < vpc::kWorksheetScale; ++dx) {
    EXPECT_EQ(printed(150, 63, dx, 1), dx < vpc::kRuleWidth ? 12 : vpc::kPaper) << dx;
    EXPECT_EQ(printed(150, 60, dx, 0), 12) << dx;
  }
}

}  // namespace
