// Keyboard menus: geometry and save-under of the lists, their key tables with
// the capital letters that steer like cursor keys, and the menu bar.
#include "graphics_toolkit/keyboard_menus.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/cases.h"
#include "tests/support/menu_probe.h"

namespace {

// Runs the list and bar menus against scripted keys on a test machine, then compares the returned
// number and the screen's pixels with tabled values. The script is handed over when the machine is
// built, before the menu call that consumes it; tests on a plain TestMachine also call
// start_toolkits first. Lists return the item number, or 0 when cancelled. While a list is open,
// the globals MENUP_ and MENUSIZE_ describe its save-under, and MENUP_ must be null again
// afterwards, however the list ended.
ARTEINGABESTRING list_of(int n, int length) {
  ARTEINGABESTRING texts{};
  for (int i = 0; i <= n; ++i) {
    texts[i] = " item " + std::to_string(i);
    texts[i].resize(static_cast<std::size_t>(length), ' ');
  }
  return texts;
}

struct Geometry {
  const char* name;
  bool pull_down;  // FELDEINGABE_KOPF under title `where`, else FELDEINGABE at (where, 200)
  int where;
  int length;
  // Inclusive corners of the frame. In the table x1 = x0 + 8 * characters + 4, so 20 characters
  // from column 50 end at 50 + 164 = 214; with three items y1 is y0 + 53.
  int x0, y0, x1, y1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Geometry; failures then show the case name instead of raw bytes.
void PrintTo(const Geometry& c, std::ostream* os) {
  *os << c.name;
}

class ListGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(ListGeometry, FramesItsRectangleSavesExactlyItAndPutsItBack) {
  const Geometry& g = GetParam();
  ProbedMachine pm("key Esc\n", false);
  // On a blank screen a list that merely cleared its area on closing would pass; the pattern makes
  // a missing restore show.
  fill_with_pattern();
  const vpc::Page before = pm.tm.snapshot();
  vpc::Page open{};
  std::uint32_t saved = 0;
  pm.backend.probe = [&] {
    // A zero `saved` also means "not captured yet", so only the first probe that sees an open list
    // is kept. If none does, it stays 0 and the size check below fails.
    if (MENUP_ && saved == 0) {
      open = pm.tm.snapshot();
      saved = MENUSIZE_;
    }
  };
  const ARTEINGABESTRING texts = list_of(3, g.length);
  const int result =
      g.pull_down ? FELDEINGABE_KOPF(g.where, 3, 1, texts) : FELDEINGABE(g.where, 200, 3, 1, texts);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(saved, ImageSize(g.x0, g.y0, g.x1, g.y1));
  for (int y = g.y0; y <= g.y1; ++y) {
    EXPECT_EQ(open[y][g.x0], 14) << y;
    EXPECT_EQ(open[y][g.x1], 14) << y;
  }
  for (int x = g.x0; x <= g.x1; ++x) {
    EXPECT_EQ(open[g.y0 + 15][x], 14) << x;
    EXPECT_EQ(open[g.y1][x], 14) << x;
  }
  // Nothing is drawn outside the frame.
  for (int y = g.y0; y <= g.y1 + 1; ++y) EXPECT_EQ(open[y][g.x1 + 1], before[y][g.x1 + 1]);
  // Only the right and lower neighbours are checked: the pull-down lists start at row 0 and have
  // no row above.
  for (int x = g.x0; x <= g.x1; ++x) EXPECT_EQ(open[g.y1 + 1][x], before[g.y1 + 1][x]);
  EXPECT_EQ(count_differences(before, pm.tm.snapshot()), 0);
  EXPECT_EQ(MENUP_, nullptr);
}

// A first item of 10 characters: the free list widens to 13, the pull-down
// keeps 10; longer items are taken as they are.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListGeometry,
    ::testing::Values(Geometry{"free_raised_to_13", false, 100, 10, 100, 200, 208, 253},
                      Geometry{"free_of_20", false, 50, 20, 50, 200, 214, 253},
                      Geometry{"pull_down_title_3", true, 3, 10, 216, 0, 300, 53},
                      Geometry{"pull_down_title_6", true, 6, 10, 537, 0, 621, 53}),
    CaseName());

class ListKeys : public ::testing::TestWithParam<MenuKeys> {};

TEST_P(ListKeys, GiveTheTabledResult) {
  TestMachine tm(GetParam().script, false);
  tm.start_toolkits();
  EXPECT_EQ(FELDEINGABE(100, 100, 3, GetParam().start, list_of(3, 12)), GetParam().result);
}

// Down wraps from item 3 to 1, but Up on item 1 cancels with 0 instead of wrapping. Rows without
// Enter test keys that close the list by themselves.
INSTANTIATE_TEST_SUITE_P(
    ThreeItems, ListKeys,
    ::testing::Values(MenuKeys{"up_on_item_1_cancels", "key Up\n", 1, 0},
                      MenuKeys{"up_then_enter", "key Up\nkey Enter\n", 2, 1},
                      MenuKeys{"down_wraps_to_1", "key Down\nkey Enter\n", 3, 1},
                      MenuKeys{"space_is_next", "key Space\nkey Enter\n", 1, 2},
                      MenuKeys{"end_confirms_in_place", "key End\n", 2, 2},
                      MenuKeys{"pgdn_last", "key PgDn\nkey Enter\n", 1, 3},
                      MenuKeys{"pgup_first", "key PgUp\nkey Enter\n", 3, 1},
                      MenuKeys{"escape_cancels", "key Down\nkey Esc\n", 1, 0},
                      MenuKeys{"home_does_nothing", "key Home\nkey Enter\n", 2, 2},
                      MenuKeys{"other_key_does_nothing", "type x\nkey Enter\n", 2, 2},
                      MenuKeys{"capital_P_is_down", "type P\nkey Enter\n", 1, 2},
                      MenuKeys{"capital_H_is_up", "type H\n", 1, 0},
                      MenuKeys{"capital_O_is_end", "type O\n", 3, 3},
                      MenuKeys{"capital_Q_is_pgdn", "type Q\nkey Enter\n", 1, 3},
                      MenuKeys{"capital_I_is_pgup", "type I\nkey Enter\n", 3, 1},
                      MenuKeys{"small_p_does_nothing", "type p\nkey Enter\n", 1, 1}),
    CaseName());

TEST(KeyboardList, HighlightFollowsTheKeys) {
  // The script ends while the list waits: the screen shows it as it stands.
  TestMachine tm("key Down\nkey Down\n", false);
  tm.start_toolkits();
  // With the script used up, the wait for a key ends in ProgramExit, which unwinds through
  // FELDEINGABE.
  EXPECT_THROW(FELDEINGABE(100, 100, 3, 1, list_of(3, 12)), vpc::ProgramExit);
  const vpc::Page& s = tm.screen();
  // Items are 12 rows apart: item 3 gives 100 + 36 + 5 = 141. Column 102 lies just inside the left
  // frame line at 100.
  const auto row_top = [](int i) { return 100 + 12 * i + 5; };
  EXPECT_EQ(s[row_top(1)][102], 0);
  EXPECT_EQ(s[row_top(2)][102], 0);
  EXPECT_EQ(s[row_top(3)][102], 15) << "item 3 in inverse video";
  EXPECT_EQ(MENUP_, nullptr) << "the save-under is released on this path too";
}

class BarKeys : public ::testing::TestWithParam<MenuKeys> {};

TEST_P(BarKeys, GiveTheTabledTitle) {
  TestMachine tm(GetParam().script, false);
  tm.start_toolkits();
  TITEL titles{};
  // Titles count from 1, slot 0 stays empty, and each text is 13 characters long.
  for (int i = 1; i <= 6; ++i) titles[i] = " Title " + std::to_string(i) + "     ";
  const int chosen = KOPFLEISTE(GetParam().start, titles);
  EXPECT_EQ(chosen, GetParam().result);
  // The bar stays, with the chosen title in inverse video.
  const vpc::Page& s = tm.screen();
  EXPECT_EQ(s[14][300], 14);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(s[8][KOPFBOX[i].X1], 14) << i;
    // Checking all six titles also proves that no earlier highlight was left behind.
    EXPECT_EQ(s[3][KOPFBOX[i].X1 + 2], i == chosen ? 15 : 0) << i;
  }
}

// Unlike the lists, the bar wraps both ways, ignores Esc and confirms with Down. In "KP", K moves
// from title 1 to 6 and P, acting as Down, confirms 6.
INSTANTIATE_TEST_SUITE_P(
    SixTitles, BarKeys,
    ::testing::Values(MenuKeys{"start_0_is_title_1", "key Enter\n", 0, 1},
                      MenuKeys{"left_wraps_to_6", "key Left\nkey Enter\n", 1, 6},
                      MenuKeys{"right_wraps_to_1", "key Right\nkey Enter\n", 6, 1},
                      MenuKeys{"space_is_next", "key Space\nkey Enter\n", 2, 3},
                      MenuKeys{"escape_ignored_down_confirms", "key Esc\nkey Down\n", 3, 3},
                      MenuKeys{"pgdn_last", "key PgDn\nkey Enter\n", 2, 6},
                      MenuKeys{"home_first", "key Home\nkey Enter\n", 4, 1},
                      MenuKeys{"end_does_nothing", "key End\nkey Enter\n", 4, 4},
                      MenuKeys{"capital_M_is_right", "type M\nkey Enter\n", 1, 2},
                      MenuKeys{"capital_K_left_P_confirms", "type KP\n", 1, 6},
                      MenuKeys{"capital_G_is_home", "type G\nkey Enter\n", 5, 1}),
    CaseName());

}  // namespace
