// The graphics toolkit's primitives: blocks, texts, numbers, sounds and the
// confirming-key wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

// Gtest builds a new fixture for each test, so the machine is new each time, but AKCOLOR, TON_,
// ENDE and CH_ are globals that outlive it. A test sets the ones it depends on itself or relies on
// start_toolkits.
class PrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override { tm.start_toolkits(); }
  // The screen is indexed row first, so y comes before x.
  int pixel(int x, int y) const { return tm.screen()[y][x]; }
  TestMachine tm;
};

struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* text;
  // Gtest finds this by argument lookup and names a failing case by its expected text instead of
  // dumping the struct's bytes.
  friend void PrintTo(const FixedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

// Needs no machine, because format_fixed is tested as a plain function of its three arguments.
class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalvesAwayFromZeroAndPads) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(FixedCase{1.5, 7, 2, "   1.50"}, FixedCase{0, 7, 2, "   0.00"},
                      FixedCase{-3.14159, 7, 2, "  -3.14"}, FixedCase{9.5, 4, 2, "9.50"},
                      FixedCase{12.5, 4, 2, "12.50"}, FixedCase{42, 3, 0, " 42"},
                      FixedCase{0.125, 4, 2, "0.13"}, FixedCase{-0.125, 5, 2, "-0.13"},
                      FixedCase{0.25, 4, 2, "0.25"},
                      FixedCase{1e300, 4, 2, "?????????????????????"},
                      // A negative value rounding to zero keeps its sign.
                      FixedCase{-0.001, 7, 2, "  -0.00"}, FixedCase{-0.4, 3, 0, " -0"},
                      // The decimals are never cut: 18 fit in 20 characters, 19 do not.
                      FixedCase{0.5, 20, 18, "0.500000000000000000"},
                      FixedCase{0, 20, 19, "?????????????????????"},
                      FixedCase{0, 20, 255, "?????????????????????"}));

TEST_F(PrimitivesTest, ZahlausgabeHonoursItsDecimalsExactly) {
  // 19 decimals need 21 characters: a field of 20 shows question marks.
  SETAKCOLOR(15);
  ZAHLAUSGABE(0, 100, 0.0, 20, 19);
  EXPECT_EQ(read_field(tm.screen(), 0, 100, 20), std::string(20, '?'));
  ZAHLAUSGABE(0, 200, -0.001, 7, 2);
  EXPECT_EQ(read_field(tm.screen(), 0, 200, 7), "  -0.00");
}

TEST_F(PrimitivesTest, ZahlausgabeShowsQuestionMarksWhenTooLongAndErasesFixedBox) {
  SETAKCOLOR(15);
  FARBBLOCK(0, 0, 200, 30, 4);
  // The text 12.50 needs five cells, 40 pixels, but the box for width 4 is 33 pixels, columns 10
  // to 42. Column 43 must therefore keep the background colour 4.
  ZAHLAUSGABE(10, 5, 12.5, 4, 2);
  // The box is 8 * AS + 1 pixels wide whatever the text.
  EXPECT_EQ(pixel(10 + 32, 5), 0);
  EXPECT_EQ(pixel(10 + 33, 5), 4);
  ZAHLAUSGABE(100, 5, 123.0, 7, 2);
  EXPECT_EQ(pixel(100 + 56, 15), 0);
  EXPECT_EQ(pixel(100 + 57, 15), 4);
}

TEST_F(PrimitivesTest, BlocksPaintInTheirColoursAndErase) {
  SETAKCOLOR(14);
  BLOCK(10, 10, 20, 20, 7);
  EXPECT_EQ(pixel(15, 15), 14) << "BLOCK paints in AKCOLOR, not in its argument";
  FARBBLOCK(30, 10, 40, 20, 7);
  EXPECT_EQ(pixel(35, 15), 7);
  // Colour 0 is the one argument that BLOCK obeys: it erases, although AKCOLOR is still 14.
  BLOCK(12, 12, 13, 13, 0);
  FARBBLOCK(32, 12, 33, 13, 0);
  EXPECT_EQ(pixel(12, 12), 0);
  EXPECT_EQ(pixel(33, 13), 0);
  // Afterwards Bar erases again.
  Bar(34, 14, 35, 15);
  EXPECT_EQ(pixel(35, 15), 0);
}

TEST_F(PrimitivesTest, RechteckLeavesTheDrawingColour) {
  SETAKCOLOR(15);
  RECHTECK(100, 100, 150, 120, 14);
  EXPECT_EQ(pixel(100, 100), 14);
  EXPECT_EQ(pixel(150, 120), 14);
  EXPECT_EQ(GetColor(), 15);
}

TEST_F(PrimitivesTest, TextBoxesAreCutAtTheScreenEdge) {
  FARBBLOCK(0, 0, 639, 479, 2);
  SETAKCOLOR(15);
  // Ten characters from column 600 would reach column 680, and the box would pass the last row,
  // 479, too. What lies on the screen is still erased up to the corner.
  TEXTAUSGABE(600, 470, "0123456789");
  EXPECT_EQ(pixel(600, 470), 0);
  EXPECT_EQ(pixel(639, 479), 0);
  EXPECT_EQ(pixel(599, 470), 2);
  TEXTINVERSE(20, 20, "ab");
  EXPECT_EQ(pixel(20, 20), 15);
  // Two characters make a box of 2 * 8 + 1 = 17 pixels, columns 20 to 36, filled with the drawing
  // colour.
  EXPECT_EQ(pixel(36, 30), 15);
  EXPECT_EQ(pixel(37, 30), 2);
  EXPECT_EQ(GetColor(), 15);
}

TEST_F(PrimitivesTest, TasteWaitsForAConfirmingKeyAndEscapeSetsEnde) {
  struct Case {
    const char* script;
    char accepted;
    bool ende;
  };
  // Letters, digits and the arrow key are passed over; only Space, Enter or Esc ends the wait, and
  // its code is left in CH_.
  for (const Case& c : {Case{"type ab1\nkey Down\nkey Space\n", 32, false},
                        Case{"key x\nkey Enter\n", 13, false}, Case{"key Esc\n", 27, true}}) {
    tm.set_script(c.script);
    // ENDE is reset for each case, so a true value can only come from this wait.
    ENDE = false;
    TASTE();
    EXPECT_EQ(CH_, c.accepted) << c.script;
    EXPECT_EQ(ENDE, c.ende) << c.script;
  }
}

TEST_F(PrimitivesTest, SoundsOnlyWithSoundOn) {
  TON_ = false;
  const std::int64_t before = tm.now_us();
  EXPECT_EQ(tm.sound_of(BEEP), "");
  EXPECT_EQ(tm.sound_of(WARNTON), "");
  // With the sound off the calls must not wait either, so the machine's clock stands still.
  EXPECT_EQ(tm.now_us(), before);

  TON_ = true;
  const std::string beep = tm.sound_of(BEEP);
  EXPECT_NE(beep.find(" sound 600\n"), std::string::npos) << beep;
  EXPECT_NE(beep.find(" nosound\n"), std::string::npos) << beep;
  EXPECT_EQ(tm.now_us() - before, 200'000);

  // Five sweeps of 601 tones from 1000 Hz down to 400 Hz.
  const std::string warn = tm.sound_of(WARNTON);
  int tones = 0;
  int silences = 0;
  // The leading blank keeps nosound entries out of this count, and ++p steps past each match so
  // that it is not found again.
  for (std::size_t p = 0; (p = warn.find(" sound ", p)) != std::string::npos; ++p) ++tones;
  for (std::size_t p = 0; (p = warn.find(" nosound", p)) != std::string::npos; ++p) ++silences;
  // Both ends count: 1000 down to 400 in steps of 1 Hz is 601 tones, 3005 in five sweeps, with one
  // silence after each sweep.
  EXPECT_EQ(tones, 5 * 601);
  EXPECT_EQ(silences, 5);
  EXPECT_NE(warn.find(" sound 1000\n"), std::string::npos);
  EXPECT_NE(warn.find(" sound 400\n"), std::string::npos);
}

TEST_F(PrimitivesTest, InitgraphikSetsTheTablesAndDefaults) {
  EXPECT_EQ(KOPFBOX[1].X1, 0);
  EXPECT_EQ(KOPFBOX[2].X1, 107);
  EXPECT_EQ(KOPFBOX[5].X2, 535);
  // The tables are used from index 1. Boxes 107 pixels apart would end at 642, so the sixth stops
  // at the last column, 639.
  EXPECT_EQ(KOPFBOX[6].X2, 639);
  EXPECT_EQ(KOPFBOX[6].Y2, 14);
  EXPECT_EQ(KOOR[1].X1, 4);
  EXPECT_EQ(KOOR[2].X2, 638);
  EXPECT_EQ(AKCOLOR, 15);
  EXPECT_EQ(UECOLOR, 14);
  EXPECT_EQ(EINGABEFARBE, 4);
  // The sound test sets this global to true, so in a shared process this holds only if the start
  // switches it off again.
  EXPECT_FALSE(TON_);
  ASSERT_NE(BALK1P, nullptr);
}

}  // namespace
