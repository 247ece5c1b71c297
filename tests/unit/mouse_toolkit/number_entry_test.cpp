// The number entry field: the conversion with its error positions, the
// cells and the cursor while the user edits, the blanking of text that does
// not convert, the ends of the entry and the comment box.
#include "mouse_toolkit/number_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

// One text with the expected outcome: error_at is 0 when the text converts, otherwise a position
// counted from 1, and then the value has to be 0.
struct ConversionCase {
  const char* text;
  int error_at;
  double value;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ConvertDecimalTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertDecimalTest, GivesTheValueOrTheOffendingPosition) {
  const ConversionCase& c = GetParam();
  // The preset -99 is no expected value, so a conversion that fails without writing its 0 would be
  // noticed.
  REAL value = -99;
  EXPECT_EQ(convert_decimal(c.text, value), c.error_at) << '"' << c.text << '"';
  EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
}

// In "1..5" the first point is accepted and the second, at position 3, is refused; "1E" is cut
// short, so the position is 3, one past its end. "1E999" is well formed but too large for the type
// and is reported at the E, position 2. A blank is an error here, although the entry field accepts
// blanks between digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertDecimalTest,
    ::testing::Values(
        ConversionCase{"0.25", 0, 0.25}, ConversionCase{"1", 0, 1}, ConversionCase{"-3.5", 0, -3.5},
        ConversionCase{"+2", 0, 2}, ConversionCase{".5", 0, 0.5}, ConversionCase{"5.", 0, 5},
        ConversionCase{"1E5", 0, 1e5}, ConversionCase{"2.5e-3", 0, 2.5e-3},
        ConversionCase{"-1e+2", 0, -100}, ConversionCase{"007", 0, 7},
        // Failures: the 1-based position of the offending character, or
        // just past the end where the text stops too early.
        ConversionCase{"", 1, 0}, ConversionCase{"1..5", 3, 0}, ConversionCase{"1E", 3, 0},
        ConversionCase{".", 2, 0}, ConversionCase{"+", 2, 0}, ConversionCase{"-.", 3, 0},
        ConversionCase{"E5", 1, 0}, ConversionCase{"e", 1, 0}, ConversionCase{"1x", 2, 0},
        ConversionCase{"1-", 2, 0}, ConversionCase{"--1", 2, 0}, ConversionCase{"1E+", 4, 0},
        ConversionCase{"1e5.5", 4, 0}, ConversionCase{"1.5.5", 4, 0}, ConversionCase{"1 5", 2, 0},
        ConversionCase{"1E999", 2, 0}));

// A field at (100, 100) on the full screen: cell k covers x = 100 + 8 (k - 1)
// to + 7 and y = 100 to 110, the cursor is its row 110 in White.
constexpr int kX = 100;
constexpr int kY = 100;

class NumberFieldTest : public ::testing::Test {
 protected:
  // The script starts empty because each test sets its own after the toolkits are up; a derived
  // fixture passes false to run without a mouse.
  explicit NumberFieldTest(bool mouse = true) : tm("", mouse) { tm.start_toolkits(); }

  // The script with each "SHOT" line replaced by a shot named "s".
  void script(std::string text) {
    // The search starts from the front again after each replacement, so the text put in must not
    // itself contain a SHOT line. Each shot gets the same name, and the scripts here hold at most
    // one.
    for (std::size_t at; (at = text.find("SHOT\n")) != std::string::npos;)
      text.replace(at, 5, shots.take("s"));
    tm.set_script(text);
  }

  // Looks at the top two pixel rows of the cells, which have to be red without a gap; further down
  // the characters and the cursor row break up the colour.
  static bool all_cells_red(const vpc::Page& page, int cells) {
    for (int x = kX; x < kX + 8 * cells; ++x)
      if (page[kY][x] != 4 || page[kY + 1][x] != 4) return false;
    return true;
  }

  // The cell whose bottom row is white, 0 when none is.
  static int cursor_cell(const vpc::Page& page, int cells) {
    // Stays 0 without a cursor, becomes the cell number for one and -1 for two or more, so a
    // cursor left behind in an old cell cannot pass for a correct one.
    int found = 0;
    for (int k = 1; k <= cells; ++k) {
      bool white = true;
      for (int c = 0; c < 8; ++c) white = white && page[kY + 10][kX + 8 * (k - 1) + c] == 15;
      if (white) found = found == 0 ? k : -1;
    }
    return found;
  }

  TestMachine tm;
  ShotFolder shots;
};

TEST_F(NumberFieldTest, StartsWithTheValueInRedCellsAndEndsShowingTheResult) {
  script("wait 1\nSHOT\nkey Enter\n");
  const REAL result = MZAHLEINGABE(kX, kY, 0.25, 4, 2);
  EXPECT_EQ(result, 0.25);
  const vpc::Page during = shots.page("s");
  EXPECT_EQ(read_field(during, kX, kY, 4), "0.25");
  EXPECT_TRUE(all_cells_red(during, 4));
  EXPECT_EQ(cursor_cell(during, 4), 1);
  // Afterwards the formatted value stands on the background, no cell is red.
  EXPECT_EQ(read_field(tm.screen(), kX, kY, 4), "0.25");
  // The corner pixel of the first cell is back to background colour 0, where it was red during the
  // entry.
  EXPECT_EQ(tm.screen()[kY][kX], 0);
  EXPECT_EQ(cursor_cell(tm.screen(), 4), 0);
  EXPECT_EQ(AKCOLOR, 15);
}

struct EditCase {
  const char* name;
  int cells;
  int decimals;
  double start;
  // Keys up to the shot "SHOT", then the keys that end the entry.
  const char* keys;
  // The cells as they stand at the shot, blanks included, and the cursor's cell counted from 1.
  const char* shown;
  int cursor;
  double result;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class NumberFieldEditTest : public NumberFieldTest,
                            public ::testing::WithParamInterface<EditCase> {};

// Checks each case at two moments: in the shot, the raw cells and the cursor in mid-edit; after
// the call, the returned number and how it is shown in the same cells.
TEST_P(NumberFieldEditTest, EditsTheCellsAndReturnsOnlyWhatConverts) {
  const EditCase& c = GetParam();
  script(c.keys);
  const REAL result = MZAHLEINGABE(kX, kY, c.start, c.cells, c.decimals);
  const vpc::Page during = shots.page("s");
  EXPECT_EQ(read_field(during, kX, kY, c.cells), c.shown);
  EXPECT_TRUE(all_cells_red(during, c.cells));
  EXPECT_EQ(cursor_cell(during, c.cells), c.cursor);
  EXPECT_DOUBLE_EQ(result, c.result);
  // The result as the toolkit shows numbers: question marks when too long.
  std::string shown_after = format_fixed(result, c.cells, c.decimals);
  if (shown_after.size() > static_cast<std::size_t>(c.cells)) shown_after.assign(c.cells, '?');
  EXPECT_EQ(read_field(tm.screen(), kX, kY, c.cells), shown_after);
}

// Typing a character blanks the cells to its right, so 1 over "0.25" leaves "1   ". Backspace
// blanks the cell under the cursor and then steps left: from cell 3, "0.25" becomes "0. 5" with
// the cursor on 2. Blanks are dropped before converting, so " 1 5" is 15. After a failure the
// cells from the error position on are blanked and the cursor returns to cell 1: "1..5" fails at 3
// and leaves "1.  ", while "1E" in two cells fails at 3, beyond the field, and stays. Alt+B types
// 0 because its scan code is 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFieldEditTest,
    ::testing::Values(
        EditCase{"TypingOverwritesToTheEnd", 4, 2, 0.25, "key 1\nwait 1\nSHOT\nkey Enter\n", "1   ",
                 2, 1},
        EditCase{"AllBlankFailsAndGoesOn", 4, 2, 0.25,
                 "key Space\nkey Enter\nwait 1\nSHOT\nkey 2\nkey Enter\n", "    ", 1, 2},
        EditCase{"DoublePointBlanksFromThree", 4, 2, 0.25,
                 "type 1..5\nkey Enter\nwait 1\nSHOT\nkey Enter\n", "1.  ", 1, 1},
        EditCase{"ErrorBeyondTheFieldBlanksNothing", 2, 0, 5,
                 "type 1E\nkey Enter\nwait 1\nSHOT\nkey Right\nkey Del\nkey Enter\n", "1E", 1, 1},
        EditCase{"BackspaceOnCellOneDoesNothing", 4, 2, 0.25,
                 "key Backspace\nwait 1\nSHOT\nkey Enter\n", "0.25", 1, 0.25},
        EditCase{"DelOnCellOneBlanksIt", 4, 2, 0.25, "key Del\nwait 1\nSHOT\nkey Enter\n", " .25",
                 1, 0.25},
        EditCase{"BackspaceKeepsTheCellLeftOfTheCursor", 4, 2, 0.25,
                 "key Right\nkey Right\nkey Backspace\nwait 1\nSHOT\nkey Enter\n", "0. 5", 2, 0.5},
        EditCase{"EscapeDoesNotEnd", 4, 2, 0.25, "key Esc\nwait 1\nSHOT\nkey Enter\n", "0.25", 1,
                 0.25},
        EditCase{"CapitalsKMSActLikeLeftRightDel", 4, 2, 0.25,
                 "key M\nkey M\nkey S\nkey K\nwait 1\nSHOT\nkey Enter\n", "0. 5", 2, 0.5},
        EditCase{"ScanCodeOfAnAllowedCharacterTypesIt", 4, 2, 0.25,
                 "key Alt+B\nwait 1\nSHOT\nkey Enter\n", "0   ", 2, 0},
        EditCase{"OtherKeysChangeNothing", 4, 2, 0.25,
                 "key x\nkey Up\nkey F1\nwait 1\nSHOT\nkey Enter\n", "0.25", 1, 0.25},
        EditCase{"LastCellKeepsTheCursor", 4, 2, 0.25,
                 "type 1234\nwait 1\nSHOT\nkey 5\nkey Enter\n", "1234", 4, 1235},
        EditCase{"BlanksInsideAreIgnored", 4, 2, 0.25,
                 "key Space\nkey 1\nkey Space\nkey 5\nwait 1\nSHOT\nkey Enter\n", " 1 5", 4, 15},
        EditCase{"CtrlNEndsLikeEnter", 4, 2, 0.25, "type -1E1\nwait 1\nSHOT\nkey Ctrl+N\n", "-1E1",
                 4, -10},
        EditCase{"HeldKeyFillsTheFieldOnly", 4, 2, 0.25,
                 "type 99999999999999999999999999999999\nwait 1\nSHOT\nkey Enter\n", "9999", 4,
                 9999},
        // A German keypad's decimal key gives a comma.
        EditCase{"CommaIsTheDecimalPoint", 4, 2, 0.25, "type 0,5\nwait 1\nSHOT\nkey Enter\n",
                 "0.5 ", 4, 0.5},
        EditCase{"CommaInAnExponent", 6, 2, 0.25, "type 1,5E-1\nwait 1\nSHOT\nkey Enter\n",
                 "1.5E-1", 6, 0.15}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(NumberFieldTest, ClickEndsLikeEnterAndLeavesThePointerAsItWas) {
  SHOWMOUSE();
  script("key 3\nwait 1\nclick\n");
  EXPECT_EQ(MZAHLEINGABE(kX, kY, 0.25, 4, 2), 3);
  // The click that ended the entry is used up, so it cannot also answer whatever waits next.
  EXPECT_FALSE(MOUSE_CLICKED);
  EXPECT_TRUE(vpc::pointer_visible());
}

// The first Enter fails at the second point and leaves "1.  " in the cells, which the next Enter
// converts to 1.
TEST_F(NumberFieldTest, TextThatDoesNotConvertNeverEndsTheEntry) {
  script("type 1..5\nkey Enter\nwait 1\nkey Enter\n");
  // The second Enter ends with 1; nothing ends it before.
  EXPECT_EQ(MZAHLEINGABE(kX, kY, 0.25, 4, 2), 1);
  tm.set_script("type 1..5\nkey Enter\n");
  // Here the script runs out while the field still waits for a usable text, so the call is left by
  // the exception and returns no value.
  EXPECT_THROW(MZAHLEINGABE(kX, kY, 0.25, 4, 2), vpc::ProgramExit);
}

// The same field and helpers on a machine without a mouse driver.
class KeyboardNumberFieldTest : public NumberFieldTest {
 protected:
  KeyboardNumberFieldTest() : NumberFieldTest(false) {}
};

TEST_F(KeyboardNumberFieldTest, WorksWithoutAMouse) {
  script("key 7\nwait 1\nSHOT\nkey Enter\n");
  EXPECT_EQ(MZAHLEINGABE(kX, kY, 0.25, 4, 2), 7);
  EXPECT_EQ(read_field(shots.page("s"), kX, kY, 4), "7   ");
}

// The x of the field and the upper left corner expected for its comment box.
struct CommentCase {
  int x;
  int box_x;
  int box_y;
};

class CommentBoxTest : public NumberFieldTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(CommentBoxTest, StandsBesideOrBelowTheFieldAndVanishes) {
  const CommentCase& c = GetParam();
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  script("wait 1\nSHOT\nkey Enter\n");
  MZAHLTEXTEINGABE(c.x, kY, 0.25, 4, 2, "Kommentar");
  const vpc::Page during = shots.page("s");
  // A LightGreen frame of 241 x 17 pixels around a yellow box.
  EXPECT_EQ(during[c.box_y][c.box_x], 10);
  EXPECT_EQ(during[c.box_y + 16][c.box_x + 240], 10);
  // Between the frame and the yellow inside lies a black line, one pixel wide at this corner.
  EXPECT_EQ(during[c.box_y + 1][c.box_x + 1], 0);
  EXPECT_EQ(during[c.box_y + 2][c.box_x + 2], 14);
  EXPECT_EQ(during[c.box_y + 14][c.box_x + 236], 14);
  // The pixel just left of the frame keeps the pattern, so the box starts exactly at the expected
  // column.
  EXPECT_EQ(during[c.box_y][c.box_x - 1], before[c.box_y][c.box_x - 1]);
  // Afterwards only the field differs: its value on the background.
  EXPECT_EQ(differences_outside(before, tm.screen(), c.x, kY, c.x + 32, kY + 10), 0);
  // The save-under of the box is given up with it: no buffer remains and its size is back to 0.
  EXPECT_FALSE(TEXTEINP_);
  EXPECT_EQ(TEXTEINSIZE_, 0U);
}

// The field is 32 pixels wide and the box starts 30 to its right. From x = 337 it ends at 337 + 62
// + 240 = 639, the last column, and still fits; from 338 it would end at 640, so it goes below the
// field, 60 pixels left of the field's x: 338 - 60 = 278.
INSTANTIATE_TEST_SUITE_P(Placements, CommentBoxTest,
                         ::testing::Values(CommentCase{kX, kX + 32 + 30, kY - 3},
                                           // 400 + 32 + 30 + 240 passes 640: below the field.
                                           CommentCase{400, 340, kY + 13},
                                           CommentCase{337, 399, kY - 3},
                                           CommentCase{338, 278, kY + 13}));

// The blank text fails to convert and the entry goes on; the shot after it must still show the
// yellow inside of the box, whose corner is at (kX + 62, kY - 3). The last check makes sure that
// drawing it again did not spoil the saved background: once the entry ends, the pattern is back
// everywhere outside the field.
TEST_F(NumberFieldTest, CommentBoxIsRedrawnAfterAFailedConversion) {
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  script("key Space\nkey Enter\nwait 1\nSHOT\nkey 4\nkey Enter\n");
  EXPECT_EQ(MZAHLTEXTEINGABE(kX, kY, 0.25, 4, 2, "Kommentar"), 4);
  EXPECT_EQ(shots.page("s")[kY - 3 + 2][kX + 62 + 2], 14);
  EXPECT_EQ(differences_outside(before, tm.screen(), kX, kY, kX + 32, kY + 10), 0);
}

// A width of 0 is raised to 1, which leaves room for the single digit 8. A width of 99 is cut to
// 20: from x = 0 the cells cover columns 0 to 159, so column 159 is red and column 160 keeps the
// pattern.
TEST_F(NumberFieldTest, FieldWidthIsKeptWithinOneToTwenty) {
  script("key 8\nkey Enter\n");
  EXPECT_EQ(MZAHLEINGABE(kX, kY, 0.25, 0, 2), 8);
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  script("wait 1\nSHOT\nkey Enter\n");
  EXPECT_EQ(MZAHLEINGABE(0, kY, 1.5, 99, 2), 1.5);
  const vpc::Page during = shots.page("s");
  EXPECT_EQ(during[kY][8 * 20 - 1], 4);
  EXPECT_EQ(during[kY][8 * 20], before[kY][8 * 20]) << "no cell beyond the twentieth";
}

}  // namespace
