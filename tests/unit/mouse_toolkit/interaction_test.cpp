// Interaction polling and paging, with a mouse and with the keyboard alone.
#include "mouse_toolkit/interaction.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/menu_drawing.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/machine/machine.h"
#include "tests/support/test_machine.h"

namespace {

// Each call takes one key code from the queue: a is used up without counting, Space counts, and
// Alt+D arrives as two codes and so needs two calls. The last two lines show that the queue is
// then empty and that an empty queue gives false.
TEST(Interaktion, WithMouseAKeyIsAlwaysTakenAndOnlyConfirmingKeysCount) {
  TestMachine tm("key a\nkey Space\nkey Alt+D\n", true);
  tm.start_toolkits();
  EXPECT_FALSE(INTERAKTION());
  EXPECT_TRUE(INTERAKTION());
  EXPECT_FALSE(INTERAKTION());  // the 0 of Alt+D
  EXPECT_TRUE(INTERAKTION());   // its scan code 32, as Space
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(INTERAKTION());
}

// Without a mouse the call merely looks at the queue, so the same a counts twice and ReadKey still
// finds it; once it is taken, the next call gives false.
TEST(Interaktion, WithoutMouseAWaitingKeyCountsAndStaysWaiting) {
  TestMachine tm("key a\n", false);
  tm.start_toolkits();
  EXPECT_TRUE(INTERAKTION());
  EXPECT_TRUE(INTERAKTION());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(INTERAKTION());
}

TEST(Interaktion, AHeldButtonCountsOnlyForThePollThatFirstSeesIt) {
  TestMachine tm("press\n", true);
  tm.start_toolkits();
  EXPECT_TRUE(INTERAKTION());
  EXPECT_FALSE(INTERAKTION());
  EXPECT_FALSE(INTERAKTION());
  EXPECT_FALSE(MOUSE_CLICKED);
}

TEST(Weiter, WithMouseEndsOnAConfirmingKeyNotOnOthers) {
  TestMachine tm("key a\nkey Up\nwait 10\nkey Enter\nkey b\n", true);
  tm.start_toolkits();
  WEITER();
  // Finding b still waiting shows that Enter ended the wait and that nothing behind it was read.
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'b');
}

TEST(Weiter, WithMouseAnEarlierUnclearedClickEndsItAtOnce) {
  TestMachine tm("wait 10\nkey Enter\n", true);
  tm.start_toolkits();
  MOUSE_CLICKED = true;
  WEITER();
  // Enter becomes due after 10 ms, so a clock still below 10,000 us proves that the latch set by
  // hand ended the wait.
  EXPECT_LT(tm.now_us(), 10'000);
  EXPECT_FALSE(MOUSE_CLICKED);
}

TEST(Weiterblaettern, WithMouseEndsOnAClickAndPutsThePointerAway) {
  TestMachine tm("wait 10\nmouse 20 30\nclick\n", true);
  tm.start_toolkits();
  MOUSE_CLICKED = true;  // stale: cleared before the wait
  WEITERBLAETTERN();
  EXPECT_FALSE(MOUSE_CLICKED);
  EXPECT_FALSE(ENDE);
  EXPECT_LT(vpc::machine().mouse.show_count, 0);
  EXPECT_GT(tm.now_us(), 10'000);
  READMOUSE();
  EXPECT_EQ(MOUSEX, 620);
  EXPECT_EQ(MOUSEY, 465);
}

TEST(Weiterblaettern, WithoutMouseEscapeEndsItAndLeavesNoStop) {
  TestMachine tm("key x\nkey Esc\nkey y\n", false);
  tm.start_toolkits();
  WEITERBLAETTERN();
  EXPECT_FALSE(ENDE);
  EXPECT_EQ(CH_, 27);
  EXPECT_EQ(ReadKey(), 'y');
}

// A frozen picture's looks: the step keys step (capital K and M as the
// cursor keys, Alt+X as -, its scan code being that of the minus), the
// confirming keys and a click end or click; with a mouse other keys are
// dropped; without one the first other key ends the pause and is handed on
// to the menus, which read it before anything that waits.
TEST(FrozenRequest, StepsOnTheStepKeysAndEndsAsTheRunsPauseDoes) {
  using R = FrozenRequest;
  struct Case {
    bool mouse;
    const char* keys;
    std::vector<R> requests;
  };
  const Case cases[] = {
      {true,
       "key Right\nkey Left\nkey +\nkey -\nkey M\nkey K\n",
       {R::Nothing, R::Forward, R::Nothing, R::Back, R::Forward, R::Back, R::Forward, R::Back}},
      {true,
       "key a\nkey Up\nkey Enter\nkey Alt+D\nkey Alt+X\n",
       {R::Nothing, R::Nothing, R::Nothing, R::Done, R::Nothing, R::Done, R::Nothing, R::Back}},
      {true, "click\n", {R::Click, R::Nothing}},
      {false, "key Right\nkey -\nkey Up\n", {R::Forward, R::Back, R::Done}},
      {false, "", {R::Nothing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine tm(c.keys, c.mouse);
    tm.start_toolkits();
    for (R expected : c.requests) EXPECT_EQ(frozen_request(), expected);
  }
  // Up, handed on: the bar's reader takes it first, then what waits.
  TestMachine tm("key Up\nkey a\n", false);
  tm.start_toolkits();
  EXPECT_EQ(frozen_request(), R::Done);
  EXPECT_EQ(menu::read_key_code(), 72);
  EXPECT_EQ(menu::read_key_code(), 'a');
}

}  // namespace
