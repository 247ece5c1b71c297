// The mouse driver interface: click latch, areas, shapes, and the paths
// without a driver.
#include <gtest/gtest.h>

#include "mouse_toolkit/lehrmaus.h"
#include "platform/machine/machine.h"
#include "tests/support/test_machine.h"

namespace {

void set_buttons(std::uint16_t buttons) {
  vpc::host_mouse_buttons(buttons);
}

TEST(MouseInterface, ClickLatchFollowsChangesOfTheButtonState) {
  TestMachine tm;
  tm.start_toolkits();
  ASSERT_TRUE(MOUSE_INSTALLED);
  MOUSE_CLICKED = false;
  struct Step {
    std::uint16_t buttons;
    bool latches;
  };
  // Held buttons latch once; 0 never latches; 1 -> 3 and 3 -> 1 both latch.
  for (const Step& s : {Step{1, true}, Step{1, false}, Step{0, false}, Step{1, true}, Step{3, true},
                        Step{1, true}, Step{0, false}}) {
    set_buttons(s.buttons);
    READMOUSE();
    EXPECT_EQ(MOUSECLICK(), s.latches) << s.buttons;
    // The call above took the latch with it, so asking again without a new read gives false.
    EXPECT_FALSE(MOUSECLICK());
  }
}

// Both script lines take effect before the read, which finds 0 as before; with no change in the
// button state nothing latches.
TEST(MouseInterface, PressAndReleaseBetweenPollsAreNotSeen) {
  TestMachine tm("press\nrelease\n");
  tm.start_toolkits();
  MOUSE_CLICKED = false;
  READMOUSE();
  EXPECT_FALSE(MOUSECLICK());
}

TEST(MouseInterface, ScriptClickIsSeenByOneReadThenReleased) {
  TestMachine tm("click\n");
  tm.start_toolkits();
  MOUSE_CLICKED = false;
  // Unlike a separate press and release, the script's click stays down until one read has seen it;
  // the second read finds the button up.
  READMOUSE();
  EXPECT_EQ(MOUSE_BUTTONS, 1);
  EXPECT_TRUE(MOUSECLICK());
  READMOUSE();
  EXPECT_EQ(MOUSE_BUTTONS, 0);
}

TEST(MouseInterface, AHostClickBetweenTwoReadsIsSeenOnce) {
  TestMachine tm;
  tm.start_toolkits();
  MOUSE_CLICKED = false;
  vpc::host_mouse_press(vpc::kLeftButton);
  vpc::host_mouse_release(vpc::kLeftButton);
  READMOUSE();
  EXPECT_TRUE(MOUSECLICK());
  READMOUSE();
  EXPECT_EQ(MOUSE_BUTTONS, 0);
  EXPECT_FALSE(MOUSECLICK());
  // A new press cancels a release still waiting.
  vpc::host_mouse_press(vpc::kLeftButton);
  vpc::host_mouse_release(vpc::kLeftButton);
  vpc::host_mouse_press(vpc::kLeftButton);
  // Had the first release still been pending, the second of these reads would give 0 instead of 1.
  READMOUSE();
  READMOUSE();
  EXPECT_EQ(MOUSE_BUTTONS, 1);
}

TEST(MouseInterface, PositionAreaAndShape) {
  TestMachine tm;
  tm.start_toolkits();
  SETMOUSEPOSITION(300, 200);
  EXPECT_EQ(MOUSEX, 300);
  EXPECT_EQ(MOUSEY, 200);
  BOXGRENZEN(10, 20, 100, 120);
  // The target lies outside the area on both axes: x 600 is cut to the right edge 100 and y 5 is
  // lifted to the top edge 20.
  vpc::host_mouse_move(600, 5);
  READMOUSE();
  EXPECT_EQ(MOUSEX, 100);
  EXPECT_EQ(MOUSEY, 20);
  EXPECT_TRUE(MOUSEIN(RE_{100, 20, 100, 20}));
  EXPECT_FALSE(MOUSEIN(RE_{101, 0, 200, 200}));
  // A negative X1 is a value above 32767 to the driver's unsigned words.
  EXPECT_FALSE(MOUSEIN(RE_{-1, 0, 639, 479}));

  // Shape numbers outside the table are brought back into it: 0 gives the STANDARD shape and 18,
  // one past the highest, the STOP shape.
  MOUSEGRAPHICCURSOR(0);
  EXPECT_EQ(vpc::machine().mouse.shape.screen_mask[0],
            MOUSECURSORSHAPES[LEHRMAUS::STANDARD].DEF[0][0]);
  MOUSEGRAPHICCURSOR(18);
  EXPECT_EQ(vpc::machine().mouse.shape.hot_x, MOUSECURSORSHAPES[LEHRMAUS::STOP].HOTX);
  EXPECT_EQ(vpc::machine().mouse.shape.screen_mask, MOUSECURSORSHAPES[LEHRMAUS::STOP].DEF[0]);
}

// The driver's count is -1 after a reset and stops at 0: two shows give 0, two hides -2, one show
// -1, which is still hidden, and the last show 0. A count that could rise to 1 would make the
// pointer visible one show too early.
TEST(MouseInterface, ShowAndHideAreCounted) {
  TestMachine tm;
  tm.start_toolkits();
  EXPECT_FALSE(vpc::pointer_visible()) << "the reset leaves the pointer hidden";
  SHOWMOUSE();
  SHOWMOUSE();
  EXPECT_TRUE(vpc::pointer_visible());
  HIDEMOUSE();
  HIDEMOUSE();
  SHOWMOUSE();
  EXPECT_FALSE(vpc::pointer_visible()) << "each hide needs its own show";
  SHOWMOUSE();
  EXPECT_TRUE(vpc::pointer_visible());
}

TEST(MouseInterface, WithoutADriverNothingChanges) {
  TestMachine tm("click\nmouse 300 300\n", /*mouse=*/false);
  tm.start_toolkits();
  EXPECT_FALSE(MOUSE_INSTALLED);
  EXPECT_EQ(MOUSE_ERROR, 0);
  READMOUSE();
  SETMOUSEPOSITION(200, 100);
  // The coordinates keep their starting value 1, and even a rectangle over the whole screen does
  // not contain the pointer.
  EXPECT_EQ(MOUSEX, 1);
  EXPECT_EQ(MOUSEY, 1);
  EXPECT_FALSE(MOUSEIN(RE_{0, 0, 639, 479}));
  EXPECT_FALSE(MOUSECLICK());
  SHOWMOUSE();
  EXPECT_FALSE(vpc::pointer_visible());
}

TEST(MouseInterface, PointerIsComposedOnlyIntoThePresentedPicture) {
  TestMachine tm;
  tm.start_toolkits();
  MAUSCURSOR(100, 100, LEHRMAUS::STANDARD);
  SHOWMOUSE();  // the reset left the pointer hidden; MAUSCURSOR keeps the count
  vpc::Picture with;
  vpc::Picture without;
  vpc::compose_visible(with, true);
  vpc::compose_visible(without, false);
  // The hot spot (-1, -1) puts the arrow's tip at (101, 101); one row
  // below it lies the first white pixel of its interior.
  EXPECT_EQ(with[102][102], 15);
  // Row 102 shows row 1 of the shape, with screen word 1FFF and cursor word 4000: its top bit is 0
  // in both and draws black at column 101, the next bit is set in the cursor word alone and draws
  // white at column 102.
  EXPECT_EQ(with[102][101], 0);
  EXPECT_EQ(without[102][102], 0);
  EXPECT_EQ(count_differences(without, tm.screen()), 0);
}

}  // namespace
