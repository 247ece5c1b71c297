// The graphics device on the headless machine: clipping, write modes, the
// image format and pages.
#include "platform/interface/graphics_device.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/interface/image_format.h"
#include "tests/support/test_machine.h"

namespace {

// Draws on a fresh headless machine and compares whole screens pixel by pixel. InitGraph runs in
// SetUp, after tm has been built, and the tests then take a snapshot, draw, and look for
// differences. Viewport, colours, write mode and active page are settings of the device that stay
// until changed, so their order within a test matters. The last test goes without this fixture, to
// see the device before InitGraph.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = VGA;
    int mode = VGAHi;
    InitGraph(driver, mode, "");
  }
  TestMachine tm;
};

// Every pixel outside the rectangle is unchanged.
void expect_untouched_outside(const vpc::Page& before, const vpc::Page& after, int x1, int y1,
                              int x2, int y2) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (x < x1 || x > x2 || y < y1 || y > y2) {
        ASSERT_EQ(before[y][x], after[y][x]) << x << "," << y;
      }
}

TEST_F(DeviceTest, RegistrationRefusesForeignBlocks) {
  EXPECT_GE(RegisterBGIdriver(&EGAVGA_driver), 0);
  EXPECT_GE(RegisterBGIfont(&Triplex_font), 0);
  EXPECT_GE(RegisterBGIfont(&Small_font), 0);
  const BgiDriver bad_driver = {{'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'}};
  // A copy is spoiled, since the tests share the real font. A negative result means refusal, for a
  // null pointer too.
  BgiFont bad_font = Triplex_font;
  bad_font.signature[0] = 'Z';
  EXPECT_LT(RegisterBGIdriver(&bad_driver), 0);
  EXPECT_LT(RegisterBGIdriver(nullptr), 0);
  EXPECT_LT(RegisterBGIfont(&bad_font), 0);
}

TEST_F(DeviceTest, ViewportMovesOriginAndClipsEveryOperation) {
  // The fixed seed repeats the same shapes on each run; the range reaches well past the screen on
  // both sides.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-700, 1300);
  SetViewPort(100, 80, 300, 200, ClipOn);
  SetFillStyle(SolidFill, 12);
  for (int i = 0; i < 300; ++i) {
    const vpc::Page before = tm.snapshot();
    SetColor(1 + i % 15);
    // Parity also picks the shape below, so lines and bars are drawn with CopyPut, rectangles and
    // pixels with XORPut.
    SetWriteMode(i % 2 ? XORPut : CopyPut);
    int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
    switch (i % 4) {
      case 0:
        Line(a, b, c, d);
        break;
      case 1:
        Rectangle(a, b, c, d);
        break;
      case 2:
        Bar(a, b, c, d);
        break;
      default:
        // The remainder keeps its sign, giving -399 to 399, so that pixels fall both inside the
        // 201 by 121 viewport and outside it.
        PutPixel(a % 400, b % 400, 9);
        break;
    }
    expect_untouched_outside(before, tm.snapshot(), 100, 80, 300, 200);
  }
  SetViewPort(0, 0, 639, 479, ClipOn);
  // Clears only the current viewport, hence the whole screen is set first.
  ClearViewPort();
  SetViewPort(10, 20, 30, 40, ClipOn);
  PutPixel(0, 0, 14);
  EXPECT_EQ(GetPixel(0, 0), 14);
  EXPECT_EQ(tm.screen()[20][10], 14);
}

TEST_F(DeviceTest, BarUnderEmptyFillErasesAndHasNoBorder) {
  SetFillStyle(SolidFill, 5);
  Bar(10, 10, 20, 20);
  EXPECT_EQ(GetPixel(10, 10), 5);
  EXPECT_EQ(GetPixel(20, 20), 5);
  // Both corners belong to the bar, so column 21 is the first one left alone.
  EXPECT_EQ(GetPixel(21, 20), 0);
  SetFillStyle(EmptyFill, 0);
  Bar(12, 12, 14, 14);
  EXPECT_EQ(GetPixel(13, 13), 0);
  EXPECT_EQ(GetPixel(15, 15), 5);
}

TEST_F(DeviceTest, XorLineTwiceRestoresEveryPixel) {
  SetFillStyle(SolidFill, 6);
  Bar(0, 0, 639, 479);
  SetViewPort(50, 50, 200, 200, ClipOn);
  const vpc::Page before = tm.snapshot();
  SetWriteMode(XORPut);
  SetColor(15);
  for (int i = 0; i < 2; ++i) {
    // Relative to the 151 by 151 viewport, the first line is cut at both ends, the second at the
    // top, and the third lies inside and runs right to left.
    Line(-30, -10, 400, 170);
    Line(5, 100, 5, -40);
    Line(140, 3, 17, 3);
  }
  EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
}

TEST_F(DeviceTest, ImageSizeCountsHeaderRowsAndTrailer) {
  // The largest saved area of the program, the program-information window.
  EXPECT_EQ(ImageSize(10, 270, 618, 478), 64378u);
  EXPECT_EQ(ImageSize(0, 0, 7, 0), 4u + 4u + 2u);
  // The ninth pixel starts a second byte in each plane, which makes 8 bytes a row.
  EXPECT_EQ(ImageSize(0, 0, 8, 1), 4u + 2 * 8u + 2u);
  EXPECT_EQ(ImageSize(5, 5, 0, 0), ImageSize(0, 0, 5, 5));
}

TEST_F(DeviceTest, GetImageWritesPlanesMostSignificantBitLeft) {
  PutPixel(0, 0, 8);   // intensity
  PutPixel(1, 0, 4);   // red
  PutPixel(2, 0, 2);   // green
  PutPixel(3, 0, 1);   // blue
  PutPixel(9, 0, 15);  // second plane byte
  // Ten pixels take two bytes per plane. Pixel 0 is bit 0x80 of the first, pixel 9 bit 0x40 of the
  // second, and colour 15 sets it in all four planes.
  std::vector<std::uint8_t> image(ImageSize(0, 0, 9, 0));
  GetImage(0, 0, 9, 0, image.data());
  const std::vector<std::uint8_t> expected = {9,    0,    0, 0,  // width - 1, height - 1
                                              0x80, 0x40,        // intensity
                                              0x40, 0x40,        // red
                                              0x20, 0x40,        // green
                                              0x10, 0x40,        // blue
                                              0,    0};
  EXPECT_EQ(image, expected);
}

TEST_F(DeviceTest, SavedAreaIsRestoredExactlyAndXorPutTwiceErases) {
  std::mt19937 rng(3);
  // Random colours give each place its own value, so a shifted or swapped plane would show.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, static_cast<int>(rng() % 16));
  const vpc::Page before = tm.snapshot();
  std::vector<std::uint8_t> saved(ImageSize(33, 41, 170, 99));
  GetImage(33, 41, 170, 99, saved.data());
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 639, 479);
  PutImage(33, 41, saved.data(), CopyPut);
  for (int y = 41; y <= 99; ++y)
    for (int x = 33; x <= 170; ++x) ASSERT_EQ(tm.screen()[y][x], before[y][x]);

  // XOR twice, also where the image straddles the viewport's edges.
  PutImage(0, 0, saved.data(), CopyPut);
  const vpc::Page base = tm.snapshot();
  SetViewPort(100, 100, 300, 250, ClipOn);
  // At 150 the image covers x 250 to 387 and y 230 to 288 on the screen, across the viewport's
  // right edge at 300 and bottom edge at 250.
  for (int pos : {-60, 150, 190}) {
    PutImage(pos, pos - 20, saved.data(), XORPut);
    expect_untouched_outside(base, tm.snapshot(), 100, 100, 300, 250);
    PutImage(pos, pos - 20, saved.data(), XORPut);
    EXPECT_EQ(count_differences(base, tm.snapshot()), 0) << pos;
  }
}

TEST_F(DeviceTest, ImageOutsideTheScreenWritesNothing) {
  std::vector<std::uint8_t> image(ImageSize(0, 0, 20, 20), 0xFF);
  // Width - 1 and height - 1, low byte first: an image of 21 by 21 pixels.
  image[0] = 20;
  image[1] = 0;
  image[2] = 20;
  image[3] = 0;
  const vpc::Page before = tm.snapshot();
  // -21 is the nearest place wholly off the left edge, covering -21 to -1, and 640 the nearest
  // beyond the right.
  for (int p : {-30000, -21, 640, 30000}) PutImage(p, 0, image.data(), CopyPut);
  for (int p : {-30000, -21, 480, 30000}) PutImage(0, p, image.data(), CopyPut);
  EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
  // Only the upper left 10 by 10 pixels fit; with every plane bit set they show as 15.
  PutImage(630, 470, image.data(), CopyPut);
  EXPECT_EQ(tm.screen()[479][639], 15);
}

TEST_F(DeviceTest, ActivePageOneLeavesVisiblePageAlone) {
  const vpc::Page before = tm.snapshot();
  SetActivePage(1);
  SetFillStyle(SolidFill, 9);
  Bar(0, 0, 622, 310);
  // GetPixel reads the active page, hence 9 here and 0 at the same place once page 0 is active
  // again.
  EXPECT_EQ(GetPixel(622, 310), 9);
  SetActivePage(0);
  EXPECT_EQ(count_differences(before, tm.snapshot()), 0);
  EXPECT_EQ(GetPixel(622, 310), 0);
}

// A machine reset leaves no setting of the device behind: the next machine
// draws as a fresh one does, without InitGraph.
TEST(DeviceReset, ForgetsEverySetting) {
  {
    // The inner block ends this machine before the next one is built.
    TestMachine first;
    SetViewPort(100, 100, 200, 200, ClipOn);
    SetColor(3);
    SetBkColor(5);
    SetFillStyle(EmptyFill, 0);
    SetWriteMode(XORPut);
    SetTextStyle(TriplexFont, VertDir, 4);
    SetActivePage(1);
  }
  TestMachine fresh;
  Line(0, 0, 639, 0);
  Bar(0, 479, 639, 479);
  OutTextXY(0, 10, "A");
  const vpc::Page& page = fresh.screen();
  EXPECT_EQ(page[0][0], 15) << "a white line from the screen's corner, copied";
  EXPECT_EQ(page[0][639], 15);
  EXPECT_EQ(page[479][320], 15) << "a solid white bar";
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(TextHeight("A"), 8) << "the 8 x 8 font";
}

}  // namespace
