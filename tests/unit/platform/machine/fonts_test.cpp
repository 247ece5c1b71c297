// The fonts held inside the graphics device, drawn on the headless device:
// the places the screens rely on, the default font's glyphs, vertical text
// and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/interface/code_page_437.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/test_machine.h"

namespace {

// The bounding box of the pixels that differ from colour 0.
struct Ink {
  // The limits start inside out, so the first pixel found sets all four. A blank page leaves them
  // that way, and only a pixel count of 0 tells.
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  int pixels = 0;
};

Ink ink_of(const vpc::Page& page) {
  Ink ink;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (page[y][x] != 0) {
        ink.x1 = std::min(ink.x1, x);
        ink.x2 = std::max(ink.x2, x);
        ink.y1 = std::min(ink.y1, y);
        ink.y2 = std::max(ink.y2, y);
        ++ink.pixels;
      }
  return ink;
}

// Starts each test on a fresh headless machine in VGAHi mode. The tests draw through the device's
// free functions and read the pixels back through tm.
class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = VGA;
    int mode = VGAHi;
    InitGraph(driver, mode, "");
  }

  // Clears the screen, writes the text in white and returns its ink.
  Ink draw(int font, int direction, int size, int x, int y, std::string_view text) {
    // A test may have left a smaller viewport, which would shift the text and limit the clearing,
    // so the whole screen is set first. The style and colour set below stay in force after the
    // return, and some tests rely on that.
    SetViewPort(0, 0, kScreenWidth - 1, kScreenHeight - 1, ClipOn);
    ClearViewPort();
    SetTextStyle(font, direction, size);
    SetColor(15);
    OutTextXY(x, y, text);
    return ink_of(tm.screen());
  }

  TestMachine tm;
};

// The count form of the constructor gives a one-character string even for code 0, which a C string
// would turn into an empty one.
std::string byte(int code) {
  return std::string(1, static_cast<char>(code));
}

TEST_F(FontsTest, TriplexSizeOneStaysInsideTheBoxedTitleBar) {
  // A boxed title: an 18-pixel bar from Y to Y + 18, 12 pixels per
  // character, the text written at Y - 4.
  constexpr int kX = 100, kY = 100;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    // TextWidth measures in the current style, so the style has to be set before draw does it.
    SetTextStyle(TriplexFont, HorizDir, 1);
    EXPECT_LE(TextWidth(byte(code)), 12);
    Ink ink = draw(TriplexFont, HorizDir, 1, kX, kY - 4, byte(code));
    // A glyph without ink still has its inverted limits, and INT_MAX as x1 with INT_MIN as x2 says
    // nothing about its place.
    if (ink.pixels == 0) continue;
    EXPECT_GE(ink.y1, kY);
    EXPECT_LE(ink.y2, kY + 18);
    EXPECT_GE(ink.x1, kX);
    EXPECT_LE(ink.x2, kX + 12);
  }
  for (std::string title : {"   heliozentrisches Weltbild   ", "   geozentrisches   Weltbild   ",
                            "Größe Übergänge ÄÖÜ (jgpqy) [m]"}) {
    // After the conversion each character is one byte, so text.size() counts characters. In UTF-8
    // an umlaut would count twice and loosen the limit of 12 pixels each.
    const std::string text = cp437(title);
    Ink ink = draw(TriplexFont, HorizDir, 1, kX, kY - 4, text);
    EXPECT_GE(ink.y1, kY) << title;
    EXPECT_LE(ink.y2, kY + 18) << title;
    EXPECT_LE(ink.x2, kX + 12 * static_cast<int>(text.size())) << title;
  }
}

TEST_F(FontsTest, TitleScreenTextsFitTheWhiteBlock) {
  struct Case {
    int size;
    int x, y;
    const char* text;
    int right_limit, bottom_limit;
  };
  const Case cases[] = {
      {7, 123, 10, "ORBITANDUS", 520, 92},
      {2, 123, 340, " Heliozentrisches und geozentrisches ", 520, 424},
      {2, 123, 360, "           Planetensystem            ", 520, 424},
      {2, 123, 385, " Orbitandus     gegen     Geostatus  ", 520, 424},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The limits 520 and 424 are the right and bottom edges of the white block that
    // StrokedTextDrawsOnlyItsStrokes fills from (110, 18).
    Ink ink = draw(TriplexFont, HorizDir, c.size, c.x, c.y, c.text);
    EXPECT_LT(ink.x2, c.right_limit);
    EXPECT_LT(ink.y2, c.bottom_limit);
    EXPECT_GT(ink.y1, 18);
    // The advance width has to fit as well as the ink, trailing blanks included. It is measured in
    // the style that draw has just set.
    EXPECT_LT(c.x + TextWidth(c.text), c.right_limit);
  }
}

TEST_F(FontsTest, VerticalCaptionFitsTheRightEdge) {
  // Drawn 90 pixels left of and 10 above its place (590, 20), where nothing
  // clips it, so that its true extent shows.
  const char* caption = "... am Anfang der Neuzeit";
  Ink ink = draw(TriplexFont, VertDir, 4, 500, 10, caption);
  EXPECT_GE(ink.x1, 500);
  // Adding the 90 and 10 pixels moves the ink back to its real place, so here it may reach x = 549
  // and y = 469.
  EXPECT_LE(ink.x2 + 90, kScreenWidth - 1);
  EXPECT_GE(ink.y1, 10);
  EXPECT_LE(ink.y2 + 10, kScreenHeight - 1);
  // Reading upwards: the dots of the first characters lie at the bottom.
  Ink dots = draw(TriplexFont, VertDir, 4, 500, 10 + TextWidth(caption) - TextWidth("..."), "...");
  // The dots were drawn lower by the caption's width less their own, which gives both boxes the
  // same bottom edge. If the text ran downwards, the dots would belong at the top instead.
  EXPECT_EQ(dots.y2, ink.y2);
}

TEST_F(FontsTest, VerticalTextIsHorizontalTextTurnedUpwards) {
  struct Case {
    int font, size;
  };
  for (Case c : {Case{DefaultFont, 1}, Case{DefaultFont, 2}, Case{TriplexFont, 1},
                 Case{TriplexFont, 4}, Case{SmallFont, 3}}) {
    SCOPED_TRACE(c.font * 100 + c.size);
    const std::string text = cp437("Aufgang ß");
    SetTextStyle(c.font, HorizDir, c.size);
    // The width along the line becomes the height of the turned text, so it is measured in the
    // horizontal style, before draw changes the direction.
    const int w = TextWidth(text);
    draw(c.font, HorizDir, c.size, 10, 20, text);
    // A copy is needed, since the next draw clears the screen.
    const vpc::Page horizontal = tm.snapshot();
    Ink vertical = draw(c.font, VertDir, c.size, 300, 5, text);
    // The box's upper left corner is (x, y); it extends down by the width.
    EXPECT_GE(vertical.x1, 300);
    EXPECT_GE(vertical.y1, 5);
    EXPECT_LT(vertical.y2, 5 + w);
    int mismatches = 0;
    // Column a of the horizontal text lands in row 5 + w - 1 - a, so the first column is the
    // lowest row, and row b becomes column 300 + b. Only inked or not is compared.
    for (int a = 0; a < w; ++a)
      for (int b = 0; b < 150; ++b)
        mismatches +=
            (horizontal[20 + b][10 + a] != 0) != (tm.screen()[5 + w - 1 - a][300 + b] != 0);
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(FontsTest, StrokedTextDrawsOnlyItsStrokes) {
  const char* text = " Heliozentrisches und geozentrisches ";
  Ink on_black = draw(TriplexFont, HorizDir, 2, 123, 340, text);
  // The strokes on black serve as the mask for the second drawing, which uses the same place and
  // the style still set by draw.
  const vpc::Page strokes = tm.snapshot();
  SetFillStyle(SolidFill, 15);
  Bar(110, 18, 520, 424);
  SetColor(1);
  OutTextXY(123, 340, text);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= 110 && x <= 520 && y >= 18 && y <= 424;
      // Three outcomes: colour 1 where the mask has ink, the untouched 15 elsewhere in the block,
      // and 0 outside it. A text that painted its background would fail at the second.
      const int expected = strokes[y][x] != 0 ? 1 : (inside ? 15 : 0);
      ASSERT_EQ(tm.screen()[y][x], expected) << x << "," << y;
    }
  // Most of the text's box is still the white block.
  const int box = (on_black.x2 - on_black.x1 + 1) * (on_black.y2 - on_black.y1 + 1);
  // The ink has to be less than a third of its bounding box.
  EXPECT_LT(on_black.pixels * 3, box);
}

TEST_F(FontsTest, DefaultFontHasItsGlyphsInsideTheCell) {
  std::vector<int> claimed;
  for (int code = 33; code <= 126; ++code) claimed.push_back(code);
  for (int code = 128; code <= 165; ++code) claimed.push_back(code);
  for (int code = 176; code <= 223; ++code) claimed.push_back(code);
  for (int code : {225, 248, 251}) claimed.push_back(code);
  // At size 1 the cell is 8 by 8 pixels, so a glyph drawn at (100, 100) may reach 107 both ways.
  for (int code : claimed) {
    Ink ink = draw(DefaultFont, HorizDir, 1, 100, 100, byte(code));
    EXPECT_GT(ink.pixels, 0) << code;
    EXPECT_GE(ink.x1, 100) << code;
    EXPECT_LE(ink.x2, 107) << code;
    EXPECT_GE(ink.y1, 100) << code;
    EXPECT_LE(ink.y2, 107) << code;
    const bool letter_or_digit = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                                 (code >= 'a' && code <= 'z') || code == 132 || code == 148 ||
                                 code == 129 || code == 142 || code == 153 || code == 154 ||
                                 code == 225;
    // The eighth column is the gap between neighbouring letters; line and block characters may use
    // it.
    if (letter_or_digit) {
      EXPECT_LE(ink.x2, 106) << "right column kept free: " << code;
    }
  }
  EXPECT_EQ(draw(DefaultFont, HorizDir, 1, 100, 100, " ").pixels, 0);
  // Line pieces reach the cell's edges so that neighbours join.
  Ink line = draw(DefaultFont, HorizDir, 1, 100, 100, byte(196) + byte(205) + byte(196));
  EXPECT_EQ(line.x1, 100);
  // Three cells of 8 pixels run from 100 to 123, so the ink has to touch both outer edges.
  EXPECT_EQ(line.x2, 123);
}

TEST_F(FontsTest, DefaultFontScalesEveryPixel) {
  const std::string text = cp437("Äg√");
  // Size 1 at the origin makes the reference easy to index: pixel (x, y) of the text at size 3
  // belongs to (x / 3, y / 3) here.
  draw(DefaultFont, HorizDir, 1, 0, 0, text);
  const vpc::Page small = tm.snapshot();
  Ink big = draw(DefaultFont, HorizDir, 3, 30, 40, text);
  SetTextStyle(DefaultFont, HorizDir, 3);
  // Three characters of 8 pixels at three times the size are 72 wide and 24 high.
  EXPECT_EQ(TextWidth(text), 72);
  EXPECT_EQ(TextHeight(text), 24);
  EXPECT_LE(big.x2, 30 + 71);
  EXPECT_LE(big.y2, 40 + 23);
  int mismatches = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 72; ++x)
      mismatches += (small[y / 3][x / 3] != 0) != (tm.screen()[40 + y][30 + x] != 0);
  EXPECT_EQ(mismatches, 0);
}

TEST_F(FontsTest, StrokedMetricsEncloseTheInk) {
  for (int font : {TriplexFont, SmallFont})
    for (int size = 1; size <= 10; ++size) {
      SCOPED_TRACE(font * 100 + size);
      const std::string text = cp437("Wüstenjagd ÄÖÜ ß (|)");
      SetTextStyle(font, HorizDir, size);
      const int w = TextWidth(text);
      const int h = TextHeight(text);
      Ink ink = draw(font, HorizDir, size, 0, 0, text);
      // Ink in the last column may have been cut there, so its true right edge is unknown.
      if (ink.x2 == kScreenWidth - 1) continue;  // too wide to see whole
      EXPECT_GE(ink.y1, 0);
      EXPECT_LT(ink.x2, w);
      EXPECT_LT(ink.y2, h);
    }
  SetTextStyle(TriplexFont, HorizDir, 4);
  EXPECT_GT(TextWidth("m"), TextWidth("i"));
  EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(FontsTest, ClippedTextWritesNothingOutsideTheViewport) {
  struct Case {
    int font, direction, size, x, y;
  };
  // The places are relative to the viewport set below, whose origin is (100, 100): -20, -3 starts
  // at 80, 97. The last two lie so near the limits of int that adding an origin or a text width
  // can leave its range.
  const Case cases[] = {
      {DefaultFont, HorizDir, 1, -20, -3},
      {DefaultFont, HorizDir, 4, 60, 30},
      {DefaultFont, VertDir, 2, 90, -40},
      {TriplexFont, HorizDir, 7, -50, -30},
      {TriplexFont, HorizDir, 2, 70, 40},
      {TriplexFont, VertDir, 4, -10, -300},
      {SmallFont, VertDir, 6, 80, 20},
      {TriplexFont, HorizDir, 1, INT_MAX - 5, 10},
      {DefaultFont, VertDir, 10, 10, INT_MIN + 5},
  };
  std::string every_code;
  for (int code = 1; code < 256; ++code) every_code += byte(code);
  SetFillStyle(SolidFill, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SetViewPort(0, 0, kScreenWidth - 1, kScreenHeight - 1, ClipOn);
    // The whole screen gets colour 6, so that a stray pixel in the text's colour 14 shows up
    // against it.
    Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    const vpc::Page before = tm.snapshot();
    SetViewPort(100, 100, 199, 149, ClipOn);
    SetTextStyle(c.font, c.direction, c.size);
    SetColor(14);
    OutTextXY(c.x, c.y, "Grenze ORBITANDUS");
    // The long string runs far past the viewport and takes in the codes that the first text lacks.
    OutTextXY(c.x, c.y, every_code);
    const vpc::Page& after = tm.screen();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (x < 100 || x > 199 || y < 100 || y > 149) {
          ASSERT_EQ(after[y][x], before[y][x]);
        }
  }
}

// Across the viewport's edges, what is drawn of a text is the same as that
// part of it drawn without clipping.
TEST_F(FontsTest, ClippedTextKeepsThePartInside) {
  for (const int size : {1, 2}) {
    SCOPED_TRACE(size);
    SetViewPort(0, 0, kScreenWidth - 1, kScreenHeight - 1, ClipOn);
    ClearViewPort();
    SetTextStyle(DefaultFont, HorizDir, size);
    SetColor(14);
    // The two texts cross opposite corners of the later viewport: 97, 96 lies 3 and 4 pixels
    // before its upper left corner, and 190, 145 runs over the right and bottom edges even at size
    // 1.
    OutTextXY(97, 96, "WM#@");
    OutTextXY(190, 145, "WM#@");
    const vpc::Page whole = tm.snapshot();
    // Cleared while the viewport is still the whole screen; after the next line, only the inner
    // part would be cleared.
    ClearViewPort();
    SetViewPort(100, 100, 199, 149, ClipOn);
    // The same screen places as before, now counted from (100, 100): 97 becomes -3 and 145 becomes
    // 45.
    OutTextXY(-3, -4, "WM#@");
    OutTextXY(90, 45, "WM#@");
    const vpc::Page& clipped = tm.screen();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= 100 && x <= 199 && y >= 100 && y <= 149;
        ASSERT_EQ(clipped[y][x], inside ? whole[y][x] : 0) << x << "," << y;
      }
  }
}

}  // namespace
