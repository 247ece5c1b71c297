// Mouse menus: pointer area, placement and hit rows of the lists, their key
// table, the bar's click anywhere, the quit menu, and the keyboard fallback.
#include "mouse_toolkit/mouse_menus.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/graphics_device.h"
#include "tests/support/cases.h"
#include "tests/support/menu_probe.h"

namespace {

// Fills entries 0 to n, entry 0 being the header row. Every text is brought to the same length,
// because the expected frame widths are worked out from it: 10 characters make 80 pixels, plus 4
// for the frame.
ARTEINGABESTRING list_of(int n, int length) {
  ARTEINGABESTRING texts{};
  for (int i = 0; i <= n; ++i) {
    texts[i] = " item " + std::to_string(i);
    texts[i].resize(static_cast<std::size_t>(length), ' ');
  }
  return texts;
}

TITEL six_titles() {
  TITEL titles{};
  for (int i = 1; i <= 6; ++i) titles[i] = " Title " + std::to_string(i) + "     ";
  return titles;
}

// What the pointer and the save-under look like while a list is open.
struct OpenList {
  std::uint32_t saved = 0;
  int x = 0, y = 0;
  int area_x1 = 0, area_y1 = 0, area_x2 = 0, area_y2 = 0;
};

// Copies the pointer state at each poll while MENUP_ is set, so the values left in seen are those
// of the last poll before the list closed. The probe holds a reference: seen has to stay alive
// while the menu runs.
void watch(ProbedMachine& pm, OpenList& seen) {
  pm.backend.probe = [&seen] {
    if (!MENUP_) return;
    const vpc::MouseState& m = vpc::machine().mouse;
    seen = OpenList{MENUSIZE_, m.x, m.y, m.area_x1, m.area_y1, m.area_x2, m.area_y2};
  };
}

// What each mouse menu must leave behind however it ended: a hidden pointer in the standard shape,
// no click that could answer the next question, and no save-under.
void expect_closed_state() {
  const vpc::MouseState& m = vpc::machine().mouse;
  EXPECT_FALSE(vpc::pointer_visible());
  EXPECT_EQ(m.shape.screen_mask, MOUSECURSORSHAPES[LEHRMAUS::STANDARD].DEF[0]);
  EXPECT_FALSE(MOUSE_CLICKED);
  EXPECT_EQ(MENUP_, nullptr);
}

// A list at (100, 100) of 3 items of 10 characters: x1 = 144 + 40 = 184,
// y1 = 153; hit rows 100 + 12 i .. + 11, pointer area (102, 100)-(214, 148).
TEST(MouseList, PointerAreaPlacementAndOneRowMoreSaved) {
  ProbedMachine pm("key Esc\n");
  fill_with_pattern();
  const vpc::Page before = pm.tm.snapshot();
  OpenList seen;
  watch(pm, seen);
  EXPECT_EQ(MFELDEINGABE(100, 100, 3, 2, list_of(3, 10)), 0);
  EXPECT_EQ(seen.saved, ImageSize(100, 100, 184, 154));
  // The pointer is placed 10 pixels left of the right edge, 184 - 10, and in the middle of row 2,
  // 100 + 12 * 2 + 6. Its area reaches 30 pixels beyond the right edge but ends 5 above the bottom
  // one, 153 - 5.
  EXPECT_EQ(seen.x, 174);
  EXPECT_EQ(seen.y, 130);
  EXPECT_EQ(seen.area_x1, 102);
  EXPECT_EQ(seen.area_y1, 100);
  EXPECT_EQ(seen.area_x2, 214);
  EXPECT_EQ(seen.area_y2, 148);
  EXPECT_EQ(count_differences(before, pm.tm.snapshot()), 0);
  expect_closed_state();
  // Closing also lifts the limits of the list, or the pointer would stay locked in its area.
  const vpc::MouseState& m = vpc::machine().mouse;
  EXPECT_EQ(m.area_x1, 1);
  EXPECT_EQ(m.area_y1, 1);
  EXPECT_EQ(m.area_x2, 639);
  EXPECT_EQ(m.area_y2, 479);
}

TEST(MousePullDown, SavesItsFrameOnlyAndStartsOnTheHighlightedRow) {
  ProbedMachine pm("key Esc\n");
  OpenList seen;
  watch(pm, seen);
  // Under title 2: x0 = 109, x1 = 109 + 80 + 4 = 193, y1 = 0 + 36 + 17.
  EXPECT_EQ(MFELDEINGABE_KOPF(2, 3, 3, list_of(3, 10)), 0);
  // Unlike the free list, the pull-down saves down to y1 = 53 without an extra row. The pointer
  // rule is the same: 193 - 10 across and 12 * 3 + 6 = 42 down for row 3.
  EXPECT_EQ(seen.saved, ImageSize(109, 0, 193, 53));
  EXPECT_EQ(seen.x, 183);
  EXPECT_EQ(seen.y, 42);
  EXPECT_EQ(seen.area_x1, 111);
  EXPECT_EQ(seen.area_y2, 48);
}

class MouseListInput : public ::testing::TestWithParam<MenuKeys> {};

TEST_P(MouseListInput, GivesTheTabledResult) {
  ProbedMachine pm(GetParam().script);
  fill_with_pattern();
  const vpc::Page before = pm.tm.snapshot();
  EXPECT_EQ(MFELDEINGABE(100, 100, 3, GetParam().start, list_of(3, 10)), GetParam().result);
  EXPECT_EQ(count_differences(before, pm.tm.snapshot()), 0);
  expect_closed_state();
}

// A result of 0 means cancelled. The menu does not tell a typed capital from the scan code of the
// same value, so O, code 79, acts as End. For the pointer the row is (y - 100) / 12: y 124 gives
// 2, y 111 gives 0, the header, and y 140 gives 3.
INSTANTIATE_TEST_SUITE_P(
    ThreeItems, MouseListInput,
    ::testing::Values(
        MenuKeys{"up_on_item_1_cancels", "key Up\n", 1, 0},
        MenuKeys{"end_jumps_to_last_and_stays_open", "key End\nwait 1\nkey Enter\n", 1, 3},
        MenuKeys{"pgdn_last", "key PgDn\nwait 1\nkey Enter\n", 1, 3},
        MenuKeys{"home_first", "key Home\nwait 1\nkey Enter\n", 3, 1},
        MenuKeys{"down_wraps_to_1", "key Down\nwait 1\nkey Enter\n", 3, 1},
        MenuKeys{"space_does_nothing", "key Space\nwait 1\nkey Enter\n", 2, 2},
        MenuKeys{"letter_does_nothing", "type a\nwait 1\nkey Enter\n", 2, 2},
        MenuKeys{"capital_O_is_end", "type O\nwait 1\nkey Enter\n", 1, 3},
        MenuKeys{"escape_cancels", "key Esc\n", 2, 0},
        // Rows are hit 5 pixels above where they are drawn: y 124..135 is row 2.
        MenuKeys{"resting_pointer_highlights_click_chooses",
                 "wait 1\nmouse 150 124\nwait 1\nclick\n", 1, 2},
        MenuKeys{"header_row_closes_without_click", "wait 1\nmouse 150 111\n", 2, 0},
        // Below the last row the pointer is held on the area's lowest pixel
        // row (148), where no row lies: the last highlight counts.
        MenuKeys{"lowest_row_keeps_last_highlight",
                 "wait 1\nmouse 150 140\nwait 1\nmouse 600 470\nwait 1\nclick\n", 1, 3}),
    CaseName());

TEST(MouseList, PointerIsHeldInsideTheListArea) {
  ProbedMachine pm("wait 1\nmouse 600 470\nwait 1\nkey Esc\n");
  int furthest_x = 0;
  int furthest_y = 0;
  // Polls without an open list are skipped, since the pointer is not bound to the list's area then
  // and would spoil the maxima.
  pm.backend.probe = [&] {
    if (!MENUP_) return;
    furthest_x = std::max(furthest_x, vpc::machine().mouse.x);
    furthest_y = std::max(furthest_y, vpc::machine().mouse.y);
  };
  MFELDEINGABE(100, 100, 3, 1, list_of(3, 10));
  EXPECT_EQ(furthest_x, 214);
  EXPECT_EQ(furthest_y, 148);
}

class MouseBarInput : public ::testing::TestWithParam<MenuKeys> {};

TEST_P(MouseBarInput, GivesTheTabledTitle) {
  ProbedMachine pm(GetParam().script);
  EXPECT_EQ(MKOPFLEISTE(GetParam().start, six_titles()), GetParam().result);
  expect_closed_state();
}

// Titles are 107 pixels apart: x 300 lies in the third and x 107 is the first column of the
// second. Escape and Down, which act in the lists, leave the bar open, so the Enter after them
// returns the starting title. M has the value 77 of the Right key's scan code and wraps from 6 to
// 1.
INSTANTIATE_TEST_SUITE_P(
    SixTitles, MouseBarInput,
    ::testing::Values(MenuKeys{"click_away_from_bar_takes_last_highlight",
                               "wait 1\nmouse 300 5\nwait 1\nmouse 320 240\nwait 1\nclick\n", 1, 3},
                      MenuKeys{"border_column_belongs_to_the_right",
                               "wait 1\nmouse 107 5\nwait 1\nclick\n", 1, 2},
                      MenuKeys{"click_where_placed", "wait 1\nclick\n", 4, 4},
                      MenuKeys{"down_does_nothing", "key Down\nwait 1\nkey Enter\n", 2, 2},
                      MenuKeys{"escape_does_nothing", "key Esc\nwait 1\nkey Enter\n", 2, 2},
                      MenuKeys{"end_is_last", "key End\nwait 1\nkey Enter\n", 2, 6},
                      MenuKeys{"left_wraps_to_6", "key Left\nwait 1\nkey Enter\n", 1, 6},
                      MenuKeys{"capital_M_is_right", "type M\nwait 1\nkey Enter\n", 6, 1}),
    CaseName());

TEST(MouseBar, PointerStartsOnTheHighlightedTitle) {
  for (int title : {1, 5, 6}) {
    ProbedMachine pm("key Enter\n");
    int x = 0, y = 0;
    bool seen = false;
    pm.backend.probe = [&] {
      // The first poll after the placement is the loop's first SHOWMOUSE.
      if (!seen && vpc::machine().mouse.y == 6) {
        x = vpc::machine().mouse.x;
        y = vpc::machine().mouse.y;
        seen = true;
      }
    };
    MKOPFLEISTE(title, six_titles());
    // The rule gives 67 for title 1 and 495 for title 5; title 6 stands at 599, not at the 602 the
    // rule would give.
    EXPECT_EQ(x, title == 6 ? 599 : 107 * title - 40) << title;
    EXPECT_EQ(y, 6);
  }
}

TEST(MouseMenus, WithoutAMouseTheKeyboardFormsAnswer) {
  // Down confirms in the keyboard bar; Space is "next" and End confirms in
  // the keyboard list.
  TestMachine tm("key Down\nkey Space\nkey Enter\nkey End\n", false);
  tm.start_toolkits();
  // The three calls share one script, so their order matters: Down answers the bar, Space moves
  // the pull-down from 1 to 2 and Enter takes it, and End takes row 2 of the list as it stands.
  EXPECT_EQ(MKOPFLEISTE(2, six_titles()), 2);
  EXPECT_EQ(MFELDEINGABE_KOPF(1, 3, 1, list_of(3, 10)), 2);
  EXPECT_EQ(MFELDEINGABE(100, 100, 3, 2, list_of(3, 10)), 2);
}

struct QuitCase {
  const char* name;
  bool mouse;
  const char* script;
  bool menuende;
  bool ende;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const QuitCase& c, std::ostream* os) {
  *os << c.name;
}

class QuitMenu : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitMenu, SetsTheTwoFlags) {
  const QuitCase& c = GetParam();
  ProbedMachine pm(c.script, c.mouse);
  vpc::Page open{};
  bool captured = false;
  pm.backend.probe = [&] {
    if (MENUP_ && !captured) {
      open = pm.tm.snapshot();
      captured = true;
    }
  };
  // Both flags start as the opposite of what is expected, so a flag the menu failed to write would
  // show up.
  MENUENDE = !c.menuende;
  ENDE = !c.ende;
  MMENUENDE();
  EXPECT_EQ(MENUENDE, c.menuende);
  EXPECT_EQ(ENDE, c.ende);
  // Its frame is (2, 0)-(150, 41), under the first title.
  EXPECT_EQ(open[20][2], 14);
  // If no menu had opened, the page would still be all 0 and these checks would fail. The bottom
  // row 41 follows from two items: 12 * 2 + 17.
  EXPECT_EQ(open[20][150], 14);
  EXPECT_EQ(open[41][80], 14);
}

// Restart sets MENUENDE alone, end sets both flags and cancel clears both. The click without a
// move takes the first item, where the pointer is placed; y 30 is row 30 / 12 = 2, the second. Up
// on the first item cancels, as in the other lists.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, QuitMenu,
    ::testing::Values(QuitCase{"restart_by_mouse", true, "wait 1\nclick\n", true, false},
                      QuitCase{"end_by_mouse", true, "wait 1\nmouse 60 30\nwait 1\nclick\n", true,
                               true},
                      QuitCase{"cancel_by_mouse", true, "key Esc\n", false, false},
                      QuitCase{"restart_by_keys", false, "key Enter\n", true, false},
                      QuitCase{"end_by_keys", false, "key Down\nkey Enter\n", true, true},
                      QuitCase{"cancel_by_keys", false, "key Up\n", false, false}),
    CaseName());

}  // namespace
