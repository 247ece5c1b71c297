// The pointer shape table: the driver words of the shapes the program uses,
// the hot spots, and the pixel kinds the drawn shapes promise.
#include <gtest/gtest.h>

#include "mouse_toolkit/lehrmaus.h"

namespace {

using Words = std::array<std::uint16_t, 16>;

TEST(CursorShapes, UsedShapesCarryTheDriverWords) {
  struct Case {
    std::int16_t shape;
    Words screen;
    Words cursor;
  };
  const Case cases[] = {
      {LEHRMAUS::STANDARD,
       {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
        0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F},
       {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00,
        0x4600, 0x0600, 0x0300, 0x0300, 0x0000}},
      {LEHRMAUS::LHAND,
       {0x9FFF, 0x0FFF, 0x87FF, 0xC3FF, 0xE1F9, 0xF0F0, 0xF061, 0xE021, 0xC001, 0xC001, 0x8001,
        0x8000, 0xC000, 0xE000, 0xF001, 0xFC03},
       {0x6000, 0x9000, 0x4800, 0x2400, 0x1206, 0x0909, 0x0C92, 0x1252, 0x2922, 0x2482, 0x5242,
        0x4901, 0x2401, 0x1001, 0x0C02, 0x03FC}},
      {LEHRMAUS::CHECKMARK,
       {0xFFF0, 0xFFE0, 0xFFC0, 0xFF03, 0x0607, 0x000F, 0x001F, 0xC03F, 0xF07F, 0xFFFF, 0xFFFF,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
       {0x0000, 0x0006, 0x000C, 0x0018, 0x0030, 0x0060, 0x70C0, 0x1D80, 0x0700, 0x0000, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MOUSECURSORSHAPES[c.shape].DEF[0], c.screen) << c.shape;
    EXPECT_EQ(MOUSECURSORSHAPES[c.shape].DEF[1], c.cursor) << c.shape;
  }
}

TEST(CursorShapes, HotSpotsOfEveryShape) {
  struct HotSpot {
    std::int16_t x;
    std::int16_t y;
  };
  // Indexed by shape number 1..17.
  const HotSpot expected[] = {{-1, -1}, {0, 0},   {15, 0}, {7, 7},  {8, 13}, {6, 7},
                              {7, 6},   {14, 14}, {1, 14}, {7, 14}, {7, 7},  {8, 8},
                              {7, 8},   {6, 5},   {7, 8},  {7, 7},  {7, 7}};
  for (std::int16_t shape = 1; shape <= LEHRMAUS::MAXMOUSECURSORSHAPE; ++shape) {
    EXPECT_EQ(MOUSECURSORSHAPES[shape].HOTX, expected[shape - 1].x) << shape;
    EXPECT_EQ(MOUSECURSORSHAPES[shape].HOTY, expected[shape - 1].y) << shape;
  }
}

TEST(CursorShapes, RightHandIsTheLeftHandMirrored) {
  const MASKTYPE& left = MOUSECURSORSHAPES[LEHRMAUS::LHAND];
  const MASKTYPE& right = MOUSECURSORSHAPES[LEHRMAUS::RHAND];
  EXPECT_EQ(right.DEF[0][0], 0xFFF9);   // 9FFF read right to left
  EXPECT_EQ(right.DEF[1][15], 0x3FC0);  // 03FC read right to left
  for (std::size_t mask = 0; mask < 2; ++mask) {
    for (std::size_t row = 0; row < 16; ++row) {
      for (int bit = 0; bit < 16; ++bit) {
        EXPECT_EQ((right.DEF[mask][row] >> bit) & 1, (left.DEF[mask][row] >> (15 - bit)) & 1)
            << mask << " " << row << " " << bit;
      }
    }
  }
}

TEST(CursorShapes, DrawnShapesKeepTheirPixelKinds) {
  // The sign covers the screen: no transparent or inverting pixel.
  EXPECT_EQ(MOUSECURSORSHAPES[LEHRMAUS::STOP].DEF[0], Words{});
  // The stick figure only inverts: screen bit set everywhere, some cursor bits.
  const MASKTYPE& human = MOUSECURSORSHAPES[LEHRMAUS::HUMAN];
  Words all_set;
  all_set.fill(0xFFFF);
  EXPECT_EQ(human.DEF[0], all_set);
  EXPECT_NE(human.DEF[1], Words{});
  // Text art rows "BBBBBBBBBBBBB..." and "BWWWWWWWWWWWB...": black, white, transparent.
  const MASKTYPE& box = MOUSECURSORSHAPES[LEHRMAUS::RECTBOX];
  EXPECT_EQ(box.DEF[0][0], 0x0007);
  EXPECT_EQ(box.DEF[1][0], 0x0000);
  EXPECT_EQ(box.DEF[0][1], 0x0007);
  EXPECT_EQ(box.DEF[1][1], 0x7FF0);
}

}  // namespace
