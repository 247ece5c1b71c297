// Text windows: the window's rectangle from line 1 and the number of lines,
// the cut at the screen's last row, the wait with and without a mouse, and
// the screen put back.
#include "mouse_toolkit/text_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "tests/support/box_text.h"
#include "tests/support/dialogue_test_support.h"
#include "tests/support/test_machine.h"

namespace {

ARTEINGABESTRING lines_of_length(int count, int length) {
  ARTEINGABESTRING lines{};
  for (int i = 0; i < count; ++i) lines[i] = std::string(length, i % 2 ? 'x' : ' ');
  return lines;
}

class TextWindowTest : public ::testing::Test {
 protected:
  explicit TextWindowTest(bool mouse = true) : tm("", mouse) {
    tm.start_toolkits();
    fill_with_pattern();
    before = tm.snapshot();
  }

  void script(const std::string& keys_before_shot, const std::string& closing) {
    tm.set_script(keys_before_shot + "wait 1\n" + shots.take("s") + closing);
  }

  TestMachine tm;
  ShotFolder shots;
  vpc::Page before;
};

TEST_F(TextWindowTest, CoversItsRectangleAndComesOffWithoutTrace) {
  ARTEINGABESTRING lines = lines_of_length(16, 74);
  // A longer line draws its bar past the right frame.
  lines[3] = std::string(76, 'x');
  script("", "click\n");
  MTEXTFENSTER(10, 280, 15, lines);
  const vpc::Page during = shots.page("s");
  for (auto [x, y] : {std::pair{10, 280}, {610, 280}, {10, 476}, {610, 476}})
    EXPECT_EQ(during[y][x], 14) << x << ", " << y;
  EXPECT_EQ(during[281][11], 0);
  EXPECT_EQ(during[282][12], 15);
  EXPECT_EQ(during[279][10], before[279][10]);
  EXPECT_EQ(during[280][611], before[280][611]);
  EXPECT_EQ(during[477][10], before[477][10]);
  EXPECT_EQ(during[282 + 36][613], 15) << "line 3 passes the frame";
  // All is put back but the part of that bar beyond the saved rectangle.
  EXPECT_EQ(differences_outside(before, tm.screen(), 611, 318, 620, 328), 0);
  EXPECT_EQ(tm.screen()[318][620], 15);
  EXPECT_EQ(CH_, 0);
}

TEST_F(TextWindowTest, IsCutAtTheLastRow) {
  script("", "key Enter\n");
  // 400 + 12 * 10 + 16 = 536 lies below the screen.
  MTEXTFENSTER(10, 400, 10, lines_of_length(11, 20));
  const vpc::Page during = shots.page("s");
  // The frame's bottom edge at row 479, x1 = 10 + 8 * 20 + 8; the lines'
  // bars (to x = 172) reach down to it and cover it.
  for (auto [x, y] : {std::pair{10, 479}, {175, 479}, {178, 479}, {178, 400}})
    EXPECT_EQ(during[y][x], 14) << x << ", " << y;
  EXPECT_EQ(during[478][175], 0);
  EXPECT_EQ(during[477][175], 15);
  EXPECT_EQ(during[479][100], 15);
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
}

TEST_F(TextWindowTest, WithAMouseALetterDoesNotCloseButAClickDoes) {
  MENUSIZE_ = 8;
  MENUP_ = std::make_unique<std::uint8_t[]>(MENUSIZE_);
  const std::uint8_t* menu_buffer = MENUP_.get();
  script("key a\nkey Down\n", "wait 1\nkey Space\n");
  MTEXTFENSTER(10, 342, 10, lines_of_length(11, 75));
  EXPECT_EQ(shots.page("s")[342][10], 14) << "still open after the letter";
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
  EXPECT_EQ(MENUP_.get(), menu_buffer) << "the window keeps its own buffer";
  MENUP_.reset();
  MENUSIZE_ = 0;
}

class KeyboardTextWindowTest : public TextWindowTest {
 protected:
  KeyboardTextWindowTest() : TextWindowTest(false) {}
};

TEST_F(KeyboardTextWindowTest, WaitsForEnterEscapeOrSpaceAndEscapeLeavesEnde) {
  struct Case {
    const char* closing;
    bool ende;
  };
  for (const Case& c :
       {Case{"key Space\n", false}, Case{"key Enter\n", false}, Case{"key Esc\n", true}}) {
    ENDE = false;
    script("key a\nkey Down\n", c.closing);
    MTEXTFENSTER(10, 342, 10, lines_of_length(11, 73));
    EXPECT_EQ(shots.page("s")[342][10], 14) << c.closing;
    EXPECT_EQ(ENDE, c.ende) << c.closing;
    EXPECT_EQ(CH_, 0) << c.closing;
    EXPECT_EQ(count_differences(before, tm.screen()), 0) << c.closing;
  }
}

// A window of 40 lines showing 15: the keys and the buttons page through
// them, the footer says which are shown, a click beside the buttons or a
// confirming key closes it, and the screen comes back.
std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string line = " line " + std::to_string(i);
    line.resize(40, ' ');
    lines.push_back(line);
  }
  return lines;
}

// Row `row` of the window at (10, 100), read back as text.
std::string window_row(const vpc::Page& page, int row) {
  return text_at(page, 12, 104 + 12 * row, 40, true);
}

TEST_F(TextWindowTest, AScrolledWindowPagesByKeysAndButtons) {
  const std::string title = " the title" + std::string(30, ' ');
  const std::string footer = " keys" + std::string(35, ' ');
  // The buttons in the footer's last six columns (x = 276 to 299 and 308
  // to 331, y = 294 to 304).
  const std::string up = "mouse 288 298\nwait 1\nclick\nwait 1\n";
  const std::string down = "mouse 320 298\nwait 1\nclick\nwait 1\n";
  tm.set_script("wait 1\n" + shots.take("first") + "key Down\nwait 1\n" + shots.take("down") +
                "key End\nwait 1\n" + shots.take("end") + up + shots.take("up") + "key Home\n" +
                down + shots.take("paged") + "mouse 100 200\nwait 1\nclick\n");
  scrolled_text_window(10, 100, 15, title, numbered_lines(40), footer);
  EXPECT_EQ(window_row(shots.page("first"), 0), " the title");
  EXPECT_EQ(window_row(shots.page("first"), 1), " line 1");
  const auto footer_row = [](const vpc::Page& page) { return window_row(page, 16).substr(0, 33); };
  EXPECT_EQ(footer_row(shots.page("first")), " keys                     1-15/40");
  EXPECT_EQ(window_row(shots.page("down"), 1), " line 2");
  EXPECT_EQ(window_row(shots.page("end"), 15), " line 40");
  EXPECT_EQ(footer_row(shots.page("end")), " keys                    26-40/40");
  EXPECT_EQ(window_row(shots.page("up"), 1), " line 11");
  EXPECT_EQ(window_row(shots.page("paged"), 1), " line 16");
  EXPECT_EQ(count_differences(before, tm.screen()), 0);
  EXPECT_FALSE(MOUSE_CLICKED);
}

TEST_F(KeyboardTextWindowTest, AScrolledWindowClosesOnAConfirmingKeyAndEscapeLeavesEnde) {
  const std::string title(40, ' ');
  for (const char* closing : {"key Space\n", "key Esc\n"}) {
    ENDE = false;
    tm.set_script(std::string("key a\nkey PgDn\nwait 1\n") + shots.take("s") + closing);
    scrolled_text_window(10, 100, 15, title, numbered_lines(3), title);
    EXPECT_EQ(window_row(shots.page("s"), 3), " line 3") << "no page beyond the last line";
    EXPECT_EQ(ENDE, std::string(closing) == "key Esc\n");
    EXPECT_EQ(count_differences(before, tm.screen()), 0);
  }
}

}  // namespace
