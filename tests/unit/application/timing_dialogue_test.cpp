// The time-step dialogue and its save-under window: the step shown and taken
// in days, the range with its two beeps, the screen under the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/save_under_window.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

// The number field of the dialogue on the screen: (50, 14) in the window
// whose upper left corner is (430, 15).
constexpr int kFieldX = 480;
constexpr int kFieldY = 29;

class TimingDialogueTest : public ::testing::Test {
 protected:
  TimingDialogueTest() {
    tm.start_toolkits();
    TON_ = true;
    // DT counts in years of 365.25 days, so this is 365.25 / 1461 = 0.25 days, the value the
    // dialogue opens with.
    DT = 1.0 / 1461.0;
  }

  void script(std::string text) {
    // Each pass searches from the start again, so the text put in must not itself contain the
    // marker, or the loop would not end. Every marker becomes a shot named s, so a script here
    // holds at most one.
    for (std::size_t at; (at = text.find("SHOT\n")) != std::string::npos;)
      text.replace(at, 5, shots.take("s"));
    tm.set_script(text);
  }

  std::vector<Tone> tones() const { return tones_of(tm.sound_log()); }

  TestMachine tm;
  ShotFolder shots;
};

// The days are the step taken in the end: for a rejected entry the second value typed, not the
// first.
struct EntryCase {
  const char* name;
  const char* keys;
  int beeps;
  double days;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

class TimingEntryTest : public TimingDialogueTest,
                        public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TimingEntryTest, TakesDaysFromPointZeroOneToTenAndBeepsTwiceOutside) {
  const EntryCase& c = GetParam();
  script(c.keys);
  TIMINGMENU();
  EXPECT_DOUBLE_EQ(DT, c.days / 365.25);
  const std::vector<Tone> heard = tones();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(c.beeps));
  for (const Tone& tone : heard) {
    EXPECT_EQ(tone.hz, 600U);
    EXPECT_DOUBLE_EQ(tone.end_ms - tone.start_ms, 200);
  }
  if (c.beeps == 2) {
    EXPECT_DOUBLE_EQ(heard[1].start_ms, heard[0].end_ms) << "one after the other";
  }
}

// In the rejected cases the first key after the beeps replaces the old text: 10.5 followed by 2
// gives 2 days, not 10.52, which would be out of range again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingEntryTest,
    ::testing::Values(
        EntryCase{"LowestAccepted", "type 0.01\nkey Enter\n", 0, 0.01},
        EntryCase{"HighestAccepted", "type 10\nkey Enter\n", 0, 10},
        EntryCase{"ZeroRejected", "type 0.00\nkey Enter\nwait 1000\nkey 1\nkey Enter\n", 2, 1},
        EntryCase{"AboveTenRejected", "type 10.5\nkey Enter\nwait 1000\nkey 2\nkey Enter\n", 2, 2},
        EntryCase{"NegativeRejected", "type -1\nkey Enter\nwait 1000\nkey 3\nkey Enter\n", 2, 3}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(TimingDialogueTest, ConfirmingTheStartValueKeepsAQuarterDay) {
  script("wait 1\nSHOT\nkey Enter\n");
  TIMINGMENU();
  // Exact equality can be asked for: 0.25 and 365.25 have exact binary values, so 0.25 / 365.25
  // rounds to the same double as 1 / 1461.
  EXPECT_EQ(DT, 1.0 / 1461.0);
  EXPECT_TRUE(tones().empty());
  const vpc::Page during = shots.page("s");
  EXPECT_EQ(read_field(during, kFieldX, kFieldY, 4), "0.25");
  // Colour 4 at the field's corner marks an entry in which nothing has been typed yet; the next
  // test looks for it again after a rejection.
  EXPECT_EQ(during[kFieldY][kFieldX], 4);
}

TEST_F(TimingDialogueTest, ShowsTheRejectedValueForCorrection) {
  script("type 10.5\nkey Enter\nwait 1000\nSHOT\nkey 2\nkey Enter\n");
  TIMINGMENU();
  const vpc::Page again = shots.page("s");
  EXPECT_EQ(read_field(again, kFieldX, kFieldY, 4), "10.5");
  EXPECT_EQ(again[kFieldY][kFieldX], 4) << "the entry has started again";
}

TEST_F(TimingDialogueTest, AValueOutOfRangeNeverReachesTheStep) {
  script("type 10.5\nkey Enter\n");
  // The script runs out while the dialogue still waits for a corrected value, and that ends the
  // program by an exception.
  EXPECT_THROW(TIMINGMENU(), vpc::ProgramExit);
  EXPECT_EQ(DT, 1.0 / 1461.0);
  // The exception left the window open. Its saved area is held in globals that outlive the test,
  // so it is closed here before the next test opens one.
  FENSTER(430, 15, 550, 46, 0);
}

TEST_F(TimingDialogueTest, WindowIsFramedAndTheScreenUnderItComesBack) {
  // On a ground of one colour an area put back in the wrong place could pass unnoticed; the
  // pattern makes it differ.
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  script("wait 1\nSHOT\nkey Enter\n");
  TIMINGMENU();
  const vpc::Page during = shots.page("s");
  for (auto [x, y] : {std::pair{430, 15}, {550, 15}, {430, 46}, {550, 46}})
    EXPECT_EQ(during[y][x], 14) << x << ", " << y;
  EXPECT_EQ(during[16][431], 0);
  EXPECT_EQ(during[14][430], before[14][430]);
  EXPECT_EQ(during[47][551], before[47][551]);
  // " dt=" at (4, 14) of the window.
  EXPECT_EQ(read_character(during, 430 + 4 + 8, 15 + 14 + 2, "dt= "), 'd');
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
  // The full screen is the viewport again.
  PutPixel(0, 0, 9);
  EXPECT_EQ(tm.screen()[0][0], 9);
}

class SaveUnderWindowTest : public ::testing::Test {
 protected:
  SaveUnderWindowTest() { tm.start_toolkits(); }
  TestMachine tm;
};

TEST_F(SaveUnderWindowTest, ClipsToTheWindowAndRestoresAtTheOpeningCorner) {
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  SETAKCOLOR(9);
  FENSTER(100, 100, 200, 150, 1);
  EXPECT_EQ(tm.screen()[100][100], 14) << "the frame is Yellow whatever AKCOLOR is";
  EXPECT_EQ(tm.screen()[125][150], 0);
  EXPECT_EQ(FENSTERSIZE_, ImageSize(100, 100, 200, 150));
  // Window coordinates, cut at the window's edges.
  FARBBLOCK(90, 10, 300, 20, 12);
  // The block runs from 100 + 90 = 190 to 100 + 300 = 400 and is cut at the window's edge: column
  // 200 is painted, column 201 is not.
  EXPECT_EQ(tm.screen()[115][200], 12);
  EXPECT_EQ(tm.screen()[115][201], before[115][201]);
  TEXTAUSGABE(90, 20, "abcdefghijklmnop");
  EXPECT_EQ(tm.screen()[125][201], before[125][201]);
  EXPECT_EQ(GetColor(), 9);
  // Other corners on closing: the area goes back at (XU, YU) all the same.
  FENSTER(100, 100, 0, 0, 0);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
  EXPECT_FALSE(FENSTERP_);
  EXPECT_EQ(FENSTERSIZE_, 0U);
}

TEST_F(SaveUnderWindowTest, ClosingWithoutAnOpenWindowOnlyResetsTheViewport) {
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  SetViewPort(100, 100, 200, 200, ClipOn);
  // With nothing saved, the corners passed here must not be painted. The pixel set afterwards at
  // (0, 0) would land at (100, 100) if the viewport had stayed.
  FENSTER(10, 10, 50, 50, 0);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
  PutPixel(0, 0, 9);
  EXPECT_EQ(tm.screen()[0][0], 9);
}

}  // namespace
