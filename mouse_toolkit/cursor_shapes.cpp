// The 17 pointer shapes in the driver's mask format. The three shapes the
// program uses stand as the driver's hex words; the others are drawn as 16 x 16
// text art and turned into masks by the compiler, so they stay readable here.
#include <string_view>

#include "mouse_toolkit/lehrmaus.h"

namespace {

// One row per string, 16 characters each, leftmost pixel first:
//   '.' transparent (screen bit 1, cursor bit 0)   'B' black (0, 0)
//   'W' white (0, 1)                               'X' inverts the screen (1, 1)
using CursorArt = std::array<std::string_view, 16>;

// Pixels enter at bit 0 and move up, so the leftmost one ends in bit 15. The row
// "BWWB............" gives the screen word 0x0FFF and the cursor word 0x6000. Being consteval, the
// function runs only while compiling. The hot spot is stored as given, with no check against the
// grid.
consteval MASKTYPE from_art(const CursorArt& rows, std::int16_t hot_x, std::int16_t hot_y) {
  MASKTYPE shape{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // A throw cannot be part of a constant evaluation, so reaching one stops the build. A short
    // row would otherwise shift too few times, leaving its pixels too far right with black ones at
    // the left.
    if (rows[r].size() != 16) throw "a cursor art row must be 16 characters";
    std::uint16_t screen = 0;
    std::uint16_t cursor = 0;
    for (const char c : rows[r]) {
      // Both words move on before the pixel is decoded, so its two new bits start as 0. That is
      // why 'B' has nothing to set in the switch.
      screen = static_cast<std::uint16_t>(screen << 1);
      cursor = static_cast<std::uint16_t>(cursor << 1);
      switch (c) {
        case '.':
          screen |= 1;
          break;
        case 'B':
          break;
        case 'W':
          cursor |= 1;
          break;
        case 'X':
          screen |= 1;
          cursor |= 1;
          break;
        default:
          throw "cursor art knows only '.', 'B', 'W' and 'X'";
      }
    }
    // Index 0 is the mask the driver ANDs with the screen, index 1 the one it XORs in afterwards.
    // Swapping them would turn transparent pixels white and white ones transparent, while black
    // and inverting ones stayed the same.
    shape.DEF[0][r] = screen;
    shape.DEF[1][r] = cursor;
  }
  shape.HOTX = hot_x;
  shape.HOTY = hot_y;
  return shape;
}

// Bit 0 is read first and pushed furthest left, so bit n ends in bit 15 - n: 0x9FFF becomes 0xFFF9
// and 0x6000 becomes 0x0006.
consteval std::uint16_t bit_mirror(std::uint16_t word) {
  std::uint16_t mirrored = 0;
  for (int bit = 0; bit < 16; ++bit) {
    mirrored = static_cast<std::uint16_t>((mirrored << 1) | ((word >> bit) & 1));
  }
  return mirrored;
}

// The shape seen in a mirror: every row reversed left to right.
consteval MASKTYPE mirrored(const MASKTYPE& shape, std::int16_t hot_x, std::int16_t hot_y) {
  MASKTYPE result{};
  for (std::size_t mask = 0; mask < 2; ++mask) {
    // Both masks have to be reversed alike, or the screen and cursor bits of a pixel would no
    // longer meet in the same column.
    for (std::size_t r = 0; r < 16; ++r) result.DEF[mask][r] = bit_mirror(shape.DEF[mask][r]);
  }
  // The source's own hot spot is not used. Column x lands in column 15 - x, so the caller works
  // out the new one: kLeftHand's column 0 becomes 15.
  result.HOTX = hot_x;
  result.HOTY = hot_y;
  return result;
}

// The first block holds the 16 screen words from top to bottom, the second the 16 cursor words.
// Row 1 pairs 0x1FFF with 0x4000, which is black, white, black and then transparent. The hot spot
// (-1, -1) lies one pixel above and left of the grid.
constexpr MASKTYPE kStandard{{{{0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F},
                               {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000}}},
                             -1,
                             -1};

// A white outline filled with black: row 1 pairs 0x0FFF with 0x9000, so columns 0 and 3 are white
// and 1 and 2 black. The hot spot (0, 0) is a transparent pixel right beside the first white one.
// The table below also takes its mirrored twin from this shape, so a change here alters both.
constexpr MASKTYPE kLeftHand{{{{0x9FFF, 0x0FFF, 0x87FF, 0xC3FF, 0xE1F9, 0xF0F0, 0xF061, 0xE021,
                                0xC001, 0xC001, 0x8001, 0x8000, 0xC000, 0xE000, 0xF001, 0xFC03},
                               {0x6000, 0x9000, 0x4800, 0x2400, 0x1206, 0x0909, 0x0C92, 0x1252,
                                0x2922, 0x2482, 0x5242, 0x4901, 0x2401, 0x1001, 0x0C02, 0x03FC}}},
                             0,
                             0};

// Only the top nine rows draw anything; 0xFFFF with 0x0000 leaves a row transparent. The hot spot
// sits in the bend of the tick, one row above its lowest pixels.
constexpr MASKTYPE kCheckmark{{{{0xFFF0, 0xFFE0, 0xFFC0, 0xFF03, 0x0607, 0x000F, 0x001F, 0xC03F,
                                 0xF07F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                {0x0000, 0x0006, 0x000C, 0x0018, 0x0030, 0x0060, 0x70C0, 0x1D80,
                                 0x0700, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000}}},
                              6,
                              7};

// Single black columns part the white fingers down to row 6, and the palm closes below them. The
// hot spot is a white pixel in row 7, where the palm begins.
constexpr MASKTYPE kStopHand = from_art(
    {
        "......BB.BB.....",  //
        "...BBBWWBWWB....",  //
        "..BWWBWWBWWBBB..",  //
        "..BWWBWWBWWBWWB.",  //
        "..BWWBWWBWWBWWB.",  //
        "..BWWBWWBWWBWWB.",  //
        "BBBWWBWWBWWBWWB.",  //
        "BWWBWWWWWWWWWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        ".BWWWWWWWWWWWWB.",  //
        "..BWWWWWWWWWWWB.",  //
        "..BWWWWWWWWWWB..",  //
        "...BWWWWWWWWWB..",  //
        "...BWWWWWWWWWB..",  //
        "....BWWWWWWWB...",  //
        "....BBBBBBBBB...",  //
    },
    7, 7);

// Inverting lines show up over black as well as over white, and the screen stays visible between
// them. Each eye has one fixed white pixel, which stands out from the rest of the eye only over a
// light ground. The hot spot is a transparent pixel just above the bottom line.
constexpr MASKTYPE kFace = from_art(
    {
        "................",  //
        ".....XXXXXX.....",  //
        "...XX......XX...",  //
        "..X..........X..",  //
        ".X..WX....WX..X.",  //
        ".X..XX....XX..X.",  //
        "X..............X",  //
        "X......XX......X",  //
        "X......XX......X",  //
        "X..............X",  //
        ".X..X......X..X.",  //
        ".X...XXXXXX...X.",  //
        "..X..........X..",  //
        "...XX......XX...",  //
        ".....XXXXXX.....",  //
        "................",  //
    },
    8, 13);

// Drawn wholly with inverting pixels, so the screen shows through the hollow head. The hot spot is
// on the trunk, one row below the arms.
constexpr MASKTYPE kHuman = from_art(
    {
        "......XXX.......",  //
        ".....X...X......",  //
        ".....X...X......",  //
        "......XXX.......",  //
        ".......X........",  //
        "..XXXXXXXXXXX...",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        "......X.X.......",  //
        ".....X...X......",  //
        "....X.....X.....",  //
        "...X.......X....",  //
        "..X.........X...",  //
        ".XX.........XX..",  //
    },
    7, 6);

// The hot spot is the single black pixel at the lower right end, the point of the pencil. If the
// art is moved, the hot spot has to move with it.
constexpr MASKTYPE kPencil = from_art(
    {
        "BBB.............",  //
        "BWWB............",  //
        "BWWWB...........",  //
        ".BWWWB..........",  //
        "..BWWWB.........",  //
        "...BWWWB........",  //
        "....BWWWB.......",  //
        ".....BWWWB......",  //
        "......BWWWB.....",  //
        ".......BWWWB....",  //
        "........BWWWB...",  //
        "..........BWWB..",  //
        "...........BWB..",  //
        "............BB..",  //
        "..............B.",  //
        "................",  //
    },
    14, 14);

// Points to the lower left, opposite to the pencil, so its hot spot is the last black pixel at
// column 1, row 14.
constexpr MASKTYPE kScrewdriver = from_art(
    {
        "...........BBBB.",  //
        "..........BWWWWB",  //
        ".........BWWWWWB",  //
        "........BWWWWWB.",  //
        ".......BWWWWWB..",  //
        "......BWWWWWB...",  //
        ".....BBBBBB.....",  //
        ".......BWB......",  //
        "......BWB.......",  //
        ".....BWB........",  //
        "....BWB.........",  //
        "...BWB..........",  //
        "..BWB...........",  //
        ".BWB............",  //
        ".B..............",  //
        "................",  //
    },
    1, 14);

// Row 0 is one pixel shorter than the rows below, which gives the cut corner. The body spans
// columns 0 to 14, so the hot spot in column 7 is the middle of the bottom edge.
constexpr MASKTYPE kDisk = from_art(
    {
        "BBBBBBBBBBBBBB..",  //
        "BWWBBBBBBBBWWWB.",  //
        "BWWBBBBBWWBWWWB.",  //
        "BWWBBBBBWWBWWWB.",  //
        "BWWBBBBBBBBWWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        "BWBBBBBBBBBBBWB.",  //
        "BWBWWWWWWWWWBWB.",  //
        "BWBWWWWWWWWWBWB.",  //
        "BWBWBBBBBBBWBWB.",  //
        "BWBWWWWWWWWWBWB.",  //
        "BWBWWWWWWWWWBWB.",  //
        "BWBWWWWWWWWWBWB.",  //
        "BBBBBBBBBBBBBBB.",  //
        "................",  //
    },
    7, 14);

// The dial fills 15 x 15 pixels, an odd size that has a true centre pixel. The two hands meet
// there, at (7, 7), and the hot spot is the same pixel.
constexpr MASKTYPE kClock = from_art(
    {
        ".....BBBBB......",  //
        "...BBWWWWWBB....",  //
        "..BWWWWWWWWWB...",  //
        ".BWWWWWBWWWWWB..",  //
        ".BWWWWWBWWWWWB..",  //
        "BWWWWWWBWWWWWWB.",  //
        "BWWWWWWBWWWWWWB.",  //
        "BWWWWWWBBBBBWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        ".BWWWWWWWWWWWB..",  //
        ".BWWWWWWWWWWWB..",  //
        "..BWWWWWWWWWB...",  //
        "...BBWWWWWBB....",  //
        ".....BBBBB......",  //
        "................",  //
    },
    7, 7);

// Spans columns 2 to 14, so its axis is column 8, and the hot spot is the middle of the narrow
// neck. The black areas inside the glass are opaque, as is the white.
constexpr MASKTYPE kHourglass = from_art(
    {
        "................",  //
        "..BBBBBBBBBBBBB.",  //
        "...BWWWWWWWWWB..",  //
        "...BWBBBBBBBWB..",  //
        "....BWBBBBBWB...",  //
        ".....BWBBBWB....",  //
        "......BWBWB.....",  //
        ".......BWB......",  //
        ".......BBB......",  //
        "......BWBWB.....",  //
        ".....BWWBWWB....",  //
        "....BWWWBWWWB...",  //
        "...BWWWBBBWWWB..",  //
        "...BWBBBBBBBWB..",  //
        "..BBBBBBBBBBBBB.",  //
        "................",  //
    },
    8, 8);

// A white line between two black ones stays visible on light and dark ground. The inside is
// transparent, so the hot spot at its centre lies on a pixel that shows the screen.
constexpr MASKTYPE kRectLine = from_art(
    {
        "................",  //
        "................",  //
        "BBBBBBBBBBBBBBB.",  //
        "BWWWWWWWWWWWWWB.",  //
        "BWBBBBBBBBBBBWB.",  //
        "BWB.........BWB.",  //
        "BWB.........BWB.",  //
        "BWB.........BWB.",  //
        "BWB.........BWB.",  //
        "BWB.........BWB.",  //
        "BWB.........BWB.",  //
        "BWB.........BWB.",  //
        "BWBBBBBBBBBBBWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        "BBBBBBBBBBBBBBB.",  //
        "................",  //
    },
    7, 8);

// Filled with white, so unlike kRectLine it hides what is under it. The box covers columns 0 to 12
// and rows 0 to 10, which makes (6, 5) its centre.
constexpr MASKTYPE kRectBox = from_art(
    {
        "BBBBBBBBBBBBB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BWWWWWWWWWWWB...",  //
        "BBBBBBBBBBBBB...",  //
        "................",  //
        "................",  //
        "................",  //
        "................",  //
        "................",  //
    },
    6, 5);

// The arms stop two pixels short of the centre on all four sides, leaving the surroundings of the
// target point uncovered. The lone inverting pixel in the middle is the hot spot.
constexpr MASKTYPE kTargetCross = from_art(
    {
        "................",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        "................",  //
        "................",  //
        "XXXXX..X..XXXXX.",  //
        "................",  //
        "................",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
        ".......X........",  //
    },
    7, 8);

// The strokes are two pixels wide on an opaque white plate of 15 x 15 pixels. The hot spot is the
// plate's centre, which falls on the stem of the mark.
constexpr MASKTYPE kQuestionMark = from_art(
    {
        "..BBBBBBBBBBB...",  //
        ".BWWWWWWWWWWWB..",  //
        "BWWWWBBBBBWWWWB.",  //
        "BWWWBBWWWBBWWWB.",  //
        "BWWWBBWWWBBWWWB.",  //
        "BWWWWWWWWBBWWWB.",  //
        "BWWWWWWWBBWWWWB.",  //
        "BWWWWWWBBWWWWWB.",  //
        "BWWWWWWBBWWWWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        "BWWWWWWBBWWWWWB.",  //
        "BWWWWWWBBWWWWWB.",  //
        "BWWWWWWWWWWWWWB.",  //
        ".BWWWWWWWWWWWB..",  //
        "..BBBBBBBBBBB...",  //
        "................",  //
    },
    7, 7);

// Only black and white: the sign hides whatever lies under it.
constexpr MASKTYPE kStop = from_art(
    {
        "BBBBWWWWWWWBBBBB",  //
        "BBBWWWWWWWWWBBBB",  //
        "BBWWBBBWBBBWWBBB",  //
        "BWWWBWWWWBWWWWBB",  //
        "WWWWBBBWWBWWWWWB",  //
        "WWWWWWBWWBWWWWWB",  //
        "WWWWBBBWWBWWWWWB",  //
        "WWWWWWWWWWWWWWWB",  //
        "WWWWBBBWBBBWWWWB",  //
        "WWWWBWBWBWBWWWWB",  //
        "WWWWBWBWBBBWWWWB",  //
        "BWWWBWBWBWWWWWBB",  //
        "BBWWBBBWBWWWWBBB",  //
        "BBBWWWWWWWWWBBBB",  //
        "BBBBWWWWWWWBBBBB",  //
        "BBBBBBBBBBBBBBBB",  //
    },
    7, 7);

}  // namespace

// A shape's position is its number: 1 is the standard pointer, 3 the mirrored hand, 17 the stop
// sign. Inserting or reordering entries renumbers the shapes behind them. std::array accepts fewer
// than 18 initialisers without an error, so a dropped entry would not stop the build.
const std::array<MASKTYPE, 18> MOUSECURSORSHAPES = {
    kStandard,  // entry 0, never selected
    kStandard,     kLeftHand, mirrored(kLeftHand, 15, 0),
    kStopHand,     kFace,     kCheckmark,
    kHuman,        kPencil,   kScrewdriver,
    kDisk,         kClock,    kHourglass,
    kRectLine,     kRectBox,  kTargetCross,
    kQuestionMark, kStop,
};
