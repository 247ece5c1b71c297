// The date dialogue of the real system at a date: the date it is given in
// the language's form, dates taken and refused with two beeps and the range
// said in place of the title, Escape, and the screen under its window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/box_text.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

// The field of ten cells: (44, 14) in the window whose upper left corner is
// (4, 15).
constexpr int kFieldX = 48;
// The window's corner plus the offset inside it: 4 + 44 = 48 across and 15 + 14 = 29 down.
constexpr int kFieldY = 29;

class DateDialogueTest : public ::testing::Test {
 protected:
  DateDialogueTest() {
    tm.start_toolkits();
    TON_ = true;
  }
  ~DateDialogueTest() override { use_language(kGermanTexts); }

  // Puts the command for a screenshot in place of each "SHOT\n" (five characters). All shots share
  // the name "s", so a script should hold one mark, and shots.page("s") reads it back once the
  // dialogue has returned.
  void script(std::string text) {
    for (std::size_t at; (at = text.find("SHOT\n")) != std::string::npos;)
      text.replace(at, 5, shots.take("s"));
    tm.set_script(text);
  }

  // The beeps heard: each of 600 Hz.
  int beeps() {
    int n = 0;
    for (const Tone& tone : tones_of(tm.sound_log())) n += tone.hz == 600;
    return n;
  }

  TestMachine tm;
  ShotFolder shots;
};

TEST_F(DateDialogueTest, ShowsTheDateGivenInTheLanguagesForm) {
  for (const Texts* language : {&kGermanTexts, &kEnglishTexts}) {
    use_language(*language);
    // The wait lets the dialogue appear before the shot; Enter then takes the date offered,
    // unchanged.
    script("wait 1\nSHOT\nkey Enter\n");
    EXPECT_EQ(ask_sky_date(Today()), kTestToday);
    const vpc::Page during = shots.page("s");
    EXPECT_EQ(read_field(during, kFieldX, kFieldY, 10),
              language == &kGermanTexts ? "26.12.2026" : "2026-12-26");
    // The first pixel of the first cell, in colour 4, red: nothing has been typed yet.
    EXPECT_EQ(during[kFieldY][kFieldX], 4) << "red cells";
  }
  EXPECT_EQ(beeps(), 0);
}

// One case: the script to play, the beeps expected over the whole script, and the date returned,
// which is std::nullopt when the dialogue is left by Escape.
struct Entry {
  const char* name;
  const char* keys;
  int beeps;
  std::optional<CalendarDate> date;
};

void PrintTo(const Entry& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one in DateDialogueTest.
class DateEntryTest : public DateDialogueTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(DateEntryTest, TakesDatesFrom1900To2100AndBeepsTwiceAtAnythingElse) {
  script(GetParam().keys);
  EXPECT_EQ(ask_sky_date({2026, 12, 26}), GetParam().date);
  EXPECT_EQ(beeps(), GetParam().beeps);
}

// The limits are tried on both sides: 31.12.1899 is refused and 01.01.1900 taken, 2100-12-31 taken
// and 2101-01-01 refused. 2027 is no leap year, so it has no 29 February. After a refusal the
// script waits before it types again, and the dialogue is still open for the second entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEntryTest,
    ::testing::Values(
        Entry{"TypedOverTheStart", "type 1.12.2026\nkey Enter\n", 0, CalendarDate{2026, 12, 1}},
        Entry{"YearFirstInGermanToo", "type 2027-02-19\nkey Enter\n", 0, CalendarDate{2027, 2, 19}},
        Entry{"FirstDay", "type 01.01.1900\nkey Enter\n", 0, CalendarDate{1900, 1, 1}},
        Entry{"LastDay", "type 31.12.2100\nkey Enter\n", 0, CalendarDate{2100, 12, 31}},
        Entry{"BeforeTheFirstRefused",
              "type 31.12.1899\nkey Enter\nwait 1000\ntype 1.1.1900\nkey Enter\n", 2,
              CalendarDate{1900, 1, 1}},
        Entry{"AfterTheLastRefused",
              "type 2101-01-01\nkey Enter\nwait 1000\ntype 2100-12-31\nkey Enter\n", 2,
              CalendarDate{2100, 12, 31}},
        Entry{"NoSuchDayRefused",
              "type 29.02.2027\nkey Enter\nwait 1000\ntype 1.3.2027\nkey Enter\n", 2,
              CalendarDate{2027, 3, 1}},
        Entry{"EscapeLeaves", "key Esc\n", 0, std::nullopt},
        Entry{"EscapeAfterARefusal", "type 1E5\nkey Enter\nwait 1000\nkey Esc\n", 2, std::nullopt}),
    [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

TEST_F(DateDialogueTest, ShowsTheRefusedTextForCorrection) {
  // Typed over from the fourth cell on: 31.02.2027 becomes 31.03.2027.
  script(
      "type 31.02.2027\nkey Enter\nwait 1000\nSHOT\nkey Right\nkey Right\nkey Right\n"
      "type 03.2027\nkey Enter\n");
  // Three steps to the right pass "31."; the seven characters of "03.2027" then fill the other
  // seven of the ten cells.
  EXPECT_EQ(ask_sky_date({2026, 12, 26}), (CalendarDate{2027, 3, 31}));
  const vpc::Page again = shots.page("s");
  EXPECT_EQ(read_field(again, kFieldX, kFieldY, 10), "31.02.2027");
  EXPECT_EQ(again[kFieldY][kFieldX], 4) << "the entry has started again";
  EXPECT_EQ(beeps(), 2);
}

// A refusal is heard as two beeps, a silence between them, and seen: the
// range stands in place of the title until the next key, which the field
// takes.
TEST_F(DateDialogueTest, ARefusalSaysTheRangeUntilTheNextKey) {
  for (const Texts* language : {&kGermanTexts, &kEnglishTexts}) {
    use_language(*language);
    const std::string before = shots.take("before");
    const std::string refused = shots.take("refused");
    const std::string next = shots.take("next");
    tm.set_script("wait 1\n" + before + "type 2101-01-01\nkey Enter\nwait 1000\n" + refused +
                  "key Right\nwait 10\n" + next + "key Esc\n");
    EXPECT_FALSE(ask_sky_date({2026, 12, 26}));
    // The title's 20 cells, or the range's 19 in inverse video.
    const auto title = [](const vpc::Page& page, bool inverse) {
      return text_at(page, 8, 21, inverse ? 19 : 20, inverse);
    };
    const bool german = language == &kGermanTexts;
    EXPECT_EQ(title(shots.page("before"), false),
              german ? " UT-Datum TT.MM.JJJJ" : " UT date YYYY-MM-DD");
    EXPECT_EQ(title(shots.page("refused"), true),
              german ? " nur 1900 bis 2100" : " only 1900 to 2100");
    EXPECT_EQ(read_field(shots.page("refused"), kFieldX, kFieldY, 10), "2101-01-01");
    EXPECT_EQ(shots.page("refused")[kFieldY][kFieldX], 4) << "the entry has started again";
    EXPECT_EQ(title(shots.page("next"), false), title(shots.page("before"), false));
  }
  const std::vector<Tone> heard = tones_of(tm.sound_log());
  ASSERT_EQ(heard.size(), 4u);
  for (std::size_t i = 0; i < heard.size(); i += 2) {
    // 150 ms at the normal speed; at the tests' speed max a tenth.
    EXPECT_NEAR(heard[i + 1].start_ms - heard[i].end_ms, 15, 1e-6) << "a silence between";
    EXPECT_DOUBLE_EQ(heard[i].end_ms - heard[i].start_ms, 200);
  }
}

TEST_F(DateDialogueTest, WindowIsFramedAndTheScreenUnderItComesBack) {
  // On a patterned screen a pixel that is not restored shows up as a difference, which an empty
  // screen could hide.
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  script("wait 1\nSHOT\nkey Esc\n");
  EXPECT_FALSE(ask_sky_date({2026, 12, 26}));
  const vpc::Page during = shots.page("s");
  // The first element is spelled out as a pair because the list's element type is deduced from it;
  // the others follow as bare braces. Pages are indexed by row first, hence [y][x].
  for (auto [x, y] : {std::pair{4, 15}, {172, 15}, {4, 46}, {172, 46}})
    EXPECT_EQ(during[y][x], 14) << x << ", " << y;
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

}  // namespace
