// The help menu and its texts: every line's length, the listing headings,
// the windows' corners and the screen under them, the menu's memory and
// the Escape that ends a text window without a mouse.
#include "application/help_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/code_page_437.h"
#include "platform/machine/machine.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

// One help text as it should look: last_line is the index of its last non-empty line, the lines
// before it are length characters long, and that one last_length. The right edge is not stored,
// since right_edge derives it from length.
struct HelpCase {
  const char* name;
  int menu_line;
  void (*show)();
  int last_line;
  std::size_t length;
  std::size_t last_length;
  int x1;
  int y1;
  int y2;
};

// googletest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.name;
}

const HelpCase kTexts[] = {
    {"Grundfunktion", 1, ERKLAERUNG0, 15, 74, 74, 10, 280, 476},
    {"Unterricht1", 2, ERKLAERUNG3, 13, 76, 75, 10, 300, 472},
    {"Unterricht2", 3, ERKLAERUNGP, 10, 73, 73, 10, 342, 478},
    {"Unterricht3", 4, clock_lesson_text, 16, 76, 76, 10, 270, 478},
    {"Koordinaten", 6, ERKLAERUNG1, 10, 75, 75, 10, 342, 478},
    {"Darstellung", 7, ERKLAERUNG2, 15, 75, 75, 10, 280, 476},
    {"ProgrammInfo", 9, INFORMATION, 16, 75, 75, 10, 270, 478},
};

// Right edge of each window: x = 10 + 8 * (length of line 1) + 8.
int right_edge(const HelpCase& c) {
  // Unterricht2 with 73 characters ends at 10 + 584 + 8 = 602, Unterricht1 with 76 at 626; the
  // menu tests below use both numbers directly.
  return c.x1 + 8 * static_cast<int>(c.length) + 8;
}

class HelpTextTest : public ::testing::TestWithParam<HelpCase> {};

// The name is converted before it is padded, so that width counts screen characters, one byte
// each. A name longer than width would be cut.
std::string padded_name(Planet planet, std::size_t width) {
  std::string name = cp437(planet_name(planet));
  name.resize(width, ' ');
  return name;
}

TEST_P(HelpTextTest, EveryLineHasTheLengthOfItsText) {
  const HelpCase& c = GetParam();
  const ARTEINGABESTRING lines = help_text_lines(c.menu_line);
  for (int i = 0; i <= 16; ++i) {
    const std::size_t expected = i < c.last_line ? c.length : i == c.last_line ? c.last_length : 0;
    EXPECT_EQ(lines[i].size(), expected) << "line " << i;
    // Every character reached code page 437: no '?' of a failed conversion,
    // no control byte.
    EXPECT_EQ(lines[i].find('?'), std::string::npos) << "line " << i;
    // The bytes are read as unsigned char because letters above 127 would be negative in a signed
    // char and fail the comparison with 32.
    for (unsigned char b : lines[i]) EXPECT_GE(b, 32) << "line " << i;
  }
}

TEST_P(HelpTextTest, WindowHasItsCornersAndLeavesNoTrace) {
  const HelpCase& c = GetParam();
  TestMachine tm("", false);
  tm.start_toolkits();
  ShotFolder shots;
  // A patterned background makes a wrongly restored area show up as differing pixels; on a plain
  // one it could go unnoticed.
  fill_with_pattern();
  const vpc::Page before = tm.snapshot();
  // The script has to be set before show is called, because show returns only once the window is
  // closed. The shot is taken while it is open, then Enter closes it.
  tm.set_script("wait 1\n" + shots.take("s") + "key Enter\n");
  c.show();
  const vpc::Page during = shots.page("s");
  const int x2 = right_edge(c);
  // Pages are indexed row first, so each pair (x, y) is read as [y][x].
  for (auto [x, y] : {std::pair{c.x1, c.y1}, {x2, c.y1}, {c.x1, c.y2}, {x2, c.y2}})
    EXPECT_EQ(during[y][x], 14) << x << ", " << y;
  // The pixels just right of, below and above the frame must still hold the pattern. With the
  // largest y2 of 478 the row read below is 479.
  EXPECT_EQ(during[c.y1][x2 + 1], before[c.y1][x2 + 1]);
  EXPECT_EQ(during[c.y2 + 1][c.x1], before[c.y2 + 1][c.x1]);
  EXPECT_EQ(during[c.y1 - 1][c.x1], before[c.y1 - 1][c.x1]);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, HelpTextTest, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of ASCII letters, digits and underscores only.
                           return std::string(info.param.name);
                         });

TEST(HelpTextLines, ListingHeadingsKeepTheirFixedRemainder) {
  // The listing's name may vary within columns 2 to 30; column 31 stays blank and the fixed 43
  // characters from column 32 fill the line to 75.
  const std::string koordinaten = help_text_lines(6)[1];
  EXPECT_EQ(koordinaten.substr(0, 2), "  ");
  EXPECT_NE(koordinaten[2], ' ') << "the listing's name follows the two blanks";
  EXPECT_EQ(koordinaten.substr(31, 1), " ");
  EXPECT_EQ(koordinaten.substr(32), "3  Planetenkreisbahnen r[i] und om[i]      ");
  const std::string darstellung = help_text_lines(7)[1];
  EXPECT_EQ(darstellung.substr(0, 2), "  ");
  EXPECT_NE(darstellung[2], ' ');
  EXPECT_EQ(darstellung.substr(27, 1), " ");
  EXPECT_EQ(darstellung.substr(28), "Darstellung         i=0 : Sonne   i=2 : Erde   ");
  EXPECT_EQ(help_text_lines(7)[13],
            " zedursammlung LEHRKIST des Autors, der einen Punkt P( x, y) in das mit    ");
}

TEST(HelpTextLines, GermanLettersAreCodePage437AndInformationHasItsBlankLines) {
  // A hex escape takes in every hex digit that follows it. It ends here because g is not one; a
  // letter from a to f would need a split literal.
  EXPECT_NE(help_text_lines(1)[1].find("Verf\x81gung"), std::string::npos);
  EXPECT_NE(help_text_lines(2)[3].find("gepa\xe1t"), std::string::npos);
  EXPECT_NE(help_text_lines(2)[7].find("L\x84\xe1t"), std::string::npos);
  const ARTEINGABESTRING info = help_text_lines(9);
  for (int i = 0; i <= 16; ++i) {
    // An empty line would count as blank too, but the length test above requires 75 characters
    // here, so these lines consist of spaces.
    const bool blank = info[i].find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(blank, i == 0 || i == 13 || i == 16) << "line " << i;
  }
  EXPECT_EQ(help_text_lines(5), ARTEINGABESTRING{});
  EXPECT_EQ(help_text_lines(8), ARTEINGABESTRING{});
}

// The keyboard help menu at (498, 1): item i is drawn from y = 12 i + 6,
// its bar starting at x = 500; the highlighted one is White there.
bool highlighted(const vpc::Page& page, int item) {
  return page[12 * item + 6][500] == 15;
}

class HelpMenuTest : public ::testing::Test {
 protected:
  // ERKLAERUNGSART and ENDE are globals that outlive a test, so each test sets them anew. The
  // snapshot must follow the pattern, as the tests compare the final screen with it.
  explicit HelpMenuTest(bool mouse = false) : tm("", mouse) {
    tm.start_toolkits();
    ERKLAERUNGSART = 1;
    ENDE = false;
    fill_with_pattern();
    before = tm.snapshot();
  }

  // Replaces the marks SHOT_a to SHOT_c by the commands that take those shots. Only the first
  // occurrence of a mark is replaced, so a script can use each name once.
  void script(std::string text) {
    for (char name = 'a'; name <= 'c'; ++name) {
      const std::string mark = std::string("SHOT_") + name + "\n";
      const std::size_t at = text.find(mark);
      if (at != std::string::npos) text.replace(at, mark.size(), shots.take(std::string(1, name)));
    }
    tm.set_script(text);
  }

  TestMachine tm;
  ShotFolder shots;
  vpc::Page before;
};

TEST_F(HelpMenuTest, OpensAtTheRightEndOfTheBarAndRemembersTheTextShown) {
  script("wait 1\nSHOT_a\nkey Down\nkey Down\nkey Enter\nwait 1\nSHOT_b\nkey Enter\n");
  HILFEMENU();
  const vpc::Page menu = shots.page("a");
  EXPECT_EQ(menu[1][498], 14);
  // Nine lines of 12 pixels put the lower right corner at y = 1 + 108 + 17 = 126.
  EXPECT_EQ(menu[1 + 12 * 9 + 17][638], 14);
  EXPECT_EQ(menu[1][639], before[1][639]);
  EXPECT_TRUE(highlighted(menu, 1));
  EXPECT_EQ(shots.page("b")[478][602], 14) << "Unterricht 2 shown";
  EXPECT_EQ(ERKLAERUNGSART, 3);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);

  // The next opening starts on line 3; leaving it keeps line 3.
  script("wait 1\nSHOT_c\nkey Esc\n");
  HILFEMENU();
  EXPECT_TRUE(highlighted(shots.page("c"), 3));
  EXPECT_FALSE(highlighted(shots.page("c"), 1));
  EXPECT_EQ(ERKLAERUNGSART, 3);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

TEST_F(HelpMenuTest, ASeparatorShowsTheMenuAgainOnItself) {
  script("key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 1\nSHOT_a\nkey Esc\n");
  HILFEMENU();
  const vpc::Page again = shots.page("a");
  EXPECT_TRUE(highlighted(again, 5));
  EXPECT_FALSE(highlighted(again, 1));
  EXPECT_EQ(ERKLAERUNGSART, 1) << "no choice gives back the line chosen before";
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

TEST_F(HelpMenuTest, EscapeInATextWindowWithoutAMouseLeavesEndeUntilTheBar) {
  script("key Enter\nwait 1\nkey Esc\n");
  HILFEMENU();
  EXPECT_TRUE(ENDE);
  EXPECT_EQ(ERKLAERUNGSART, 1);
  // The menu bar's next call clears it before it waits for a key.
  tm.set_script("");
  // With an empty script the menu bar finds no key and leaves by ProgramExit, which hands control
  // back to the test.
  EXPECT_THROW(KOPFLEISTENMENU(), vpc::ProgramExit);
  EXPECT_FALSE(ENDE);
}

class MouseHelpMenuTest : public HelpMenuTest {
 protected:
  MouseHelpMenuTest() : HelpMenuTest(true) {}
};

TEST_F(MouseHelpMenuTest, TextWindowIgnoresLettersAndClosesOnAClick) {
  script("wait 1\nkey Down\nkey Enter\nwait 1\nkey a\nwait 1\nSHOT_a\nclick\n");
  HILFEMENU();
  EXPECT_EQ(shots.page("a")[472][626], 14) << "Unterricht 1 still open";
  EXPECT_EQ(ERKLAERUNGSART, 2);
  EXPECT_FALSE(ENDE);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

// The texts on the real system name the planets chosen, in every language
// at the widths of their windows: the overview's lines on the second model
// and the listing's indices; with Venus and Mars they are as always.
TEST(HelpTexts, NameThePlanetsChosenForTheRealSystem) {
  for (const Texts* language : languages()) {
    SCOPED_TRACE(language->code);
    use_language(*language);
    // The loops below leave Venus and Saturn chosen, so the next language has to start from the
    // default pair again.
    real_planets = kDefaultPlanets;
    EXPECT_EQ(help_text_lines(1), screen_lines(language->overview));
    EXPECT_EQ(help_text_lines(7), screen_lines(language->display));
    for (const Planet inner : {Planet::Mercury, Planet::Venus})
      for (const Planet outer : {Planet::Mars, Planet::Jupiter, Planet::Saturn}) {
        real_planets = {inner, outer};
        if (real_planets == kDefaultPlanets) continue;
        const ARTEINGABESTRING overview = help_text_lines(1);
        // The two lines are joined because a name or distance may stand on either of them.
        const std::string second_model = overview[4] + overview[5];
        SCOPED_TRACE(second_model);
        for (int i = 0; i <= 15; ++i) EXPECT_EQ(overview[i].size(), 74u) << i;
        EXPECT_NE(second_model.find(cp437(planet_name(inner))), std::string::npos);
        EXPECT_NE(second_model.find(cp437(planet_name(outer))), std::string::npos);
        EXPECT_NE(second_model.find(outer == Planet::Jupiter  ? "5.20 A"
                                    : outer == Planet::Saturn ? "9.54 A"
                                                              : "1.52 A"),
                  std::string::npos);
        EXPECT_NE(second_model.find(inner == Planet::Mercury ? "0.387 A" : "0.723 A"),
                  std::string::npos);
        // Line 5 ends with the word it always did, which line 6 goes on from.
        const auto last_word = [](const std::string& line) {
          // For "ab cd  " end is 5 and the last blank before the word is at 2, which gives "cd". A
          // line of one word works too, as npos + 1 wraps to 0.
          const std::size_t end = line.find_last_not_of(' ') + 1;
          return line.substr(line.rfind(' ', end - 1) + 1, end - line.rfind(' ', end - 1) - 1);
        };
        EXPECT_EQ(last_word(overview[5]), last_word(cp437(language->overview[5])));
        const std::string indices = help_text_lines(7)[2];
        EXPECT_EQ(indices.size(), 75u);
        // The name is padded to 8 characters, so a short one leaves blanks and the columns after
        // it stay in place.
        EXPECT_EQ(indices.substr(48, 6 + 8), "i=1 : " + padded_name(inner, 8));
      }
  }
  // Planets and language are global, so the defaults are put back for the tests that run later in
  // the same program.
  real_planets = kDefaultPlanets;
  use_language(kGermanTexts);
}

}  // namespace
