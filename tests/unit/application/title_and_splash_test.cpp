// The title screen and the splash animation on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/orbisduo.h"
#include "application/pictures/pictures.h"
#include "graphics_toolkit/button_picture.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/globe_pictures.h"
#include "mouse_toolkit/splash_screen.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "platform/machine/pacing.h"
#include "platform/session/shots.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

namespace {

class SplashTest : public ::testing::Test {
 protected:
  explicit SplashTest(bool mouse = true) : tm("", mouse) {
    tm.start_toolkits();
    PK1P = pictures::PK1;
    PK2P = pictures::PK2;
    ORBITANDUSP = pictures::ORBITANDUS;
    INITSPRITES();
    BILDLADENNICHTMOEGLICH = false;
    dir = make_temp_dir();
  }
  ~SplashTest() override { std::filesystem::remove_all(dir); }

  // Does the 63 x 63 area at (12, 10) of `shot` show frame k of the sheet?
  bool shows_frame(const Shot& shot, int k) {
    SetActivePage(1);
    bool same = true;
    for (int y = 0; y < 63 && same; ++y)
      for (int x = 0; x < 63 && same; ++x)
        same = shot.at(12 + x, 10 + y) == GetPixel(62 * (k % 10) + x, 62 * (k / 10) + y);
    SetActivePage(0);
    return same;
  }

  TestMachine tm;
  std::string dir;
};

TEST_F(SplashTest, FramesFollowTheSheetEveryQuarterSecond) {
  // Shots in the middle of frames 0, 1, 2, 9, 10, 47 and 48 (frame 0 again).
  std::string script;
  int last_ms = 0;
  for (int k : {0, 1, 2, 9, 10, 47, 48}) {
    const int at = 250 * k + 100;
    script += "wait " + std::to_string(at - last_ms) + "\nshot " + dir + "/f" + std::to_string(k) +
              ".png\n";
    last_ms = at;
  }
  script += "key Space\n";
  tm.set_script(script);
  // At 100 %, where the delays take their length.
  vpc::pacer().set_speed(100);
  const std::int64_t start = tm.now_us();
  LEHRROT();
  EXPECT_GE(tm.now_us() - start, 49 * 250'000);
  for (int k : {0, 1, 2, 9, 10, 47, 48}) {
    Shot shot;
    ASSERT_TRUE(read_shot(dir + "/f" + std::to_string(k) + ".png", shot));
    EXPECT_TRUE(shows_frame(shot, k % 48)) << "frame " << k;
    EXPECT_FALSE(shows_frame(shot, (k + 1) % 48)) << "frame " << k;
  }
}

TEST_F(SplashTest, AKeyAlreadyWaitingEndsAfterTheFirstFrame) {
  tm.set_script("key Enter\nwait 1000\nkey Space\n");
  const std::int64_t start = tm.now_us();
  LEHRROT();
  EXPECT_LT(tm.now_us() - start, 260'000);
  vpc::take_shot(dir + "/first.png");
  Shot shot;
  ASSERT_TRUE(read_shot(dir + "/first.png", shot));
  EXPECT_TRUE(shows_frame(shot, 0));
  // The button sits in the middle of the bottom lines.
  EXPECT_EQ(tm.screen()[456 + 9][285 + 29], image_format::pixel(pictures::BALK1, 29, 9));
}

TEST_F(SplashTest, NoAnimationAfterAFailedPictureLoad) {
  BILDLADENNICHTMOEGLICH = true;
  const vpc::Page before = tm.snapshot();
  tm.set_script("wait 3000\nkey Space\n");
  LEHRROT();
  const vpc::Page after = tm.snapshot();
  for (int y = 10; y <= 72; ++y)
    for (int x = 12; x <= 74; ++x) ASSERT_EQ(after[y][x], before[y][x]);
  EXPECT_EQ(after[456][285], image_format::pixel(pictures::BALK1, 0, 0));
}

TEST_F(SplashTest, TitleScreenFramesBlocksAndEmblems) {
  tm.set_script("key Space\n");
  KOPF();
  const vpc::Page& s = tm.screen();
  EXPECT_EQ(s[0][0], 14);
  EXPECT_EQ(s[479][639], 14);
  EXPECT_EQ(s[4][4], 14);
  EXPECT_EQ(s[475][635], 14);
  EXPECT_EQ(s[14][106], 15);
  EXPECT_EQ(s[428][524], 15);
  EXPECT_EQ(s[424][520], 15) << "the white block reaches (520, 424)";
  // HOH (rows 438 to 474) stays inside the inner frame.
  for (int x = 8; x < 8 + 39; ++x) EXPECT_EQ(s[475][x], 14) << x;
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 39; ++x)
      ASSERT_EQ(s[438 + y][8 + x], image_format::pixel(pictures::HOH, x, y)) << x << "," << y;
  // BAY lies on black in the gap between the footer columns: no character
  // of the footer reaches it.
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(s[440 + y][392 + x], image_format::pixel(pictures::BAY, x, y)) << x << "," << y;
  // The portrait shows in its own colours on its black block.
  for (int y = 0; y < 221; y += 7)
    for (int x = 0; x < 201; x += 7)
      ASSERT_EQ(s[92 + y][210 + x], image_format::pixel(pictures::ORBITANDUS, x, y));
}

}  // namespace
