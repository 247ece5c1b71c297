// The dialogue of "go to a moment": the moment it starts with, the times
// and dates it takes and those it refuses with two beeps and what it takes
// in place of its title, Escape, and the screen under its window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "application/calendar_dates.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "tests/support/application_start.h"
#include "tests/support/box_text.h"
#include "tests/support/cases.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

// Moments are counted in years of 365.25 days, so a whole number of days times kDay gives the
// value expected of a typed date.
constexpr REAL kDay = 1 / 365.25;
// The window under the simulation title from (109, 15); its title at
// (4, 4) inside, its field from (44, 14).
constexpr int kTitleX = 113;
constexpr int kTitleY = 21;
// The window's corner plus the field's offset: 109 + 44 = 153 and 15 + 14 = 29.
constexpr int kFieldX = 153;
constexpr int kFieldY = 29;

// One run of the dialogue: the date set beforehand (none means moments in years), the scripted
// keys, the beeps they cause, and the moment returned, which is empty when Escape ends the
// dialogue.
struct Moment {
  const char* name;
  std::optional<CalendarDate> date;
  const char* keys;
  int beeps;
  std::optional<REAL> years;
};

void PrintTo(const Moment& c, std::ostream* os) {
  *os << c.name;
}

class MomentDialogue : public ::testing::Test {
 protected:
  MomentDialogue() {
    tm.start_toolkits();
    start_application(2);
    TON_ = true;
  }
  // Language and date are globals that outlive the fixture. INITKOORDINATEN has to follow the
  // reset, or the orbits would stay dated for the next test.
  ~MomentDialogue() override {
    use_language(kGermanTexts);
    sky_date.reset();
    INITKOORDINATEN();
  }
  // Counts the 600 Hz tones in the whole log of this fixture's machine, so refusals add up: two of
  // them give 4.
  int beeps() const {
    int n = 0;
    for (const Tone& tone : tones_of(tm.sound_log())) n += tone.hz == 600;
    return n;
  }
  TestMachine tm{"", false};
  ShotFolder shots;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base.
class MomentTest : public MomentDialogue, public ::testing::WithParamInterface<Moment> {};

TEST_P(MomentTest, TakesTheModelsMomentsAndBeepsTwiceAtAnythingElse) {
  const Moment& c = GetParam();
  sky_date = c.date;
  // Takes over the date set just before; the other way round the orbits would keep the previous
  // one.
  INITKOORDINATEN();
  tm.set_script(c.keys);
  const std::optional<REAL> taken = ask_moment();
  // Must stop the test on a mismatch, because c.years is dereferenced below whenever a moment was
  // taken.
  ASSERT_EQ(taken.has_value(), c.years.has_value());
  if (taken) {
    EXPECT_NEAR(*taken, *c.years, 1e-12);
  }
  EXPECT_EQ(beeps(), c.beeps);
}

// Refused entries are followed by a wait and then a good entry or Escape, which shows that the
// dialogue stays open. The 80 days to 19.02.2027 are 31 of December, 31 of January and 18 more.
INSTANTIATE_TEST_SUITE_P(
    Cases, MomentTest,
    ::testing::Values(
        Moment{"years", std::nullopt, "type 1.5\nkey Enter\n", 0, 1.5},
        Moment{"the_start", std::nullopt, "type 0\nkey Enter\n", 0, 0},
        Moment{"the_latest", std::nullopt, "type 200\nkey Enter\n", 0, 200},
        Moment{"too_late", std::nullopt, "type 200.01\nkey Enter\nwait 1000\ntype 2\nkey Enter\n",
               2, 2},
        Moment{"before_the_start", std::nullopt,
               "type -1\nkey Enter\nwait 1000\ntype 1\nkey Enter\n", 2, 1},
        Moment{"no_number", std::nullopt, "type 1.2.3\nkey Enter\nwait 1000\nkey Esc\n", 2,
               std::nullopt},
        Moment{"a_date", CalendarDate{2026, 12, 1}, "type 19.02.2027\nkey Enter\n", 0, 80 * kDay},
        Moment{"the_dates_start", CalendarDate{2026, 12, 1}, "key Enter\n", 0, 0},
        Moment{"the_last_day", CalendarDate{2026, 12, 1}, "type 31.12.2100\nkey Enter\n", 0,
               (day_number({2100, 12, 31}) - day_number({2026, 12, 1})) * kDay},
        Moment{"before_the_dates_start", CalendarDate{2026, 12, 1},
               "type 30.11.2026\nkey Enter\nwait 1000\ntype 2027-01-01\nkey Enter\n", 2, 31 * kDay},
        Moment{"escape", CalendarDate{2026, 12, 1}, "key Esc\n", 0, std::nullopt}),
    CaseName());

// It starts with the moment the orbits stand at; a refusal says what it
// takes until the next key; the screen under it comes back.
TEST_F(MomentDialogue, StartsWithThePresentAndSaysWhatItTakes) {
  for (const Texts* language : {&kGermanTexts, &kEnglishTexts}) {
    use_language(*language);
    const bool german = language == &kGermanTexts;
    sky_date = CalendarDate{2026, 12, 1};
    INITKOORDINATEN();
    // 20 days after 1 December, hence the 21 December expected in the field.
    T = 20 * kDay;
    const vpc::Page before = tm.snapshot();
    // The wait lets the window be drawn before the first shot. 01.01.2101 is one day past the last
    // date taken.
    tm.set_script("wait 1\n" + shots.take("shown") + "type 01.01.2101\nkey Enter\nwait 1000\n" +
                  shots.take("refused") + "key Esc\n");
    EXPECT_FALSE(ask_moment());
    EXPECT_EQ(read_field(shots.page("shown"), kFieldX, kFieldY, 10),
              german ? "21.12.2026" : "2026-12-21");
    EXPECT_EQ(text_at(shots.page("shown"), kTitleX, kTitleY, 26),
              german ? " Gehe zu Datum (UT)" : " Go to a UT date");
    EXPECT_EQ(text_at(shots.page("refused"), kTitleX, kTitleY, 26, true),
              german ? " 01.12.2026 bis 31.12.2100" : " 2026-12-01 to 2100-12-31");
    EXPECT_EQ(count_differences(before, tm.screen()), 0);

    sky_date.reset();
    INITKOORDINATEN();
    T = 1.25;
    tm.set_script("wait 1\n" + shots.take("years") + "key Esc\n");
    EXPECT_FALSE(ask_moment());
    EXPECT_EQ(read_field(shots.page("years"), kFieldX, kFieldY, 4), "1.25");
    EXPECT_EQ(text_at(shots.page("years"), kTitleX, kTitleY, 26),
              german ? " Gehe zu Zeitpunkt" : " Go to a moment");
  }
  // One refusal in each of two languages, two beeps each.
  EXPECT_EQ(beeps(), 4);
}

}  // namespace
