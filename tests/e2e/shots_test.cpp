// Shots and reproducibility of headless runs of the real binary.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/png_writer.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

// From the start through the title screen to the application screen, with
// a shot of each.
std::string tour(const std::string& dir) {
  return "wait 500\nshot " + dir + "/world.png\nkey Space\nwait 1700\nshot " + dir +
         "/title.png pointer\nkey Enter\nwait 500\nshot " + dir + "/application.png\nquit\n";
}

TEST(Shots, SameScriptGivesSameShotsAndSoundLog) {
  std::string logs[2];
  std::string pictures[2][3];
  for (int run = 0; run < 2; ++run) {
    const std::string dir = make_temp_dir();
    const std::string log = dir + "/sound.log";
    RunResult r = run_orbisduo(
        {"--headless", "--script", write_file(dir, "s.txt", tour(dir)), "--sound-log", log});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    logs[run] = read_file(log);
    int i = 0;
    for (const char* name : {"world.png", "title.png", "application.png"})
      pictures[run][i++] = read_file(dir + "/" + name);
    std::filesystem::remove_all(dir);
  }
  EXPECT_EQ(logs[0], logs[1]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(pictures[0][i].empty());
    EXPECT_EQ(pictures[0][i], pictures[1][i]) << i;
  }
}

TEST(Shots, AreIndexedWithExactlyTheSixteenColours) {
  const std::string dir = make_temp_dir();
  RunResult r = run_orbisduo({"--headless", "--script", write_file(dir, "s.txt", tour(dir))});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  Shot shot;
  ASSERT_TRUE(read_shot(dir + "/application.png", shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);
  ASSERT_EQ(shot.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(shot.palette[i][0], vpc::kPalette[i].r);
    EXPECT_EQ(shot.palette[i][1], vpc::kPalette[i].g);
    EXPECT_EQ(shot.palette[i][2], vpc::kPalette[i].b);
  }
  // The application screen: blue background, black world windows.
  EXPECT_EQ(shot.at(2, 300), 1);
  EXPECT_EQ(shot.at(100, 300), 0);
  std::filesystem::remove_all(dir);
}

TEST(SoundLog, RecordsTheSpeakerAlsoWhenMuted) {
  // Without the picture file the start sounds the warning sweeps: a copy of
  // the binary in a folder of its own finds none.
  const std::string dir = make_temp_dir();
  const std::string log = dir + "/sound.log";
  std::filesystem::copy_file(ORBISDUO_BINARY, dir + "/orbisduo");
  RunResult r =
      run_command({dir + "/orbisduo", "--headless", "--mute", "--speed", "max", "--sound-log", log,
                   "--script", write_file(dir, "s.txt", "wait 3000\nquit\n")},
                  dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string text = read_file(log);
  EXPECT_EQ(text.rfind("0.", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find(" sound 1000\n"), std::string::npos);
  EXPECT_NE(text.find(" sound 400\n"), std::string::npos);
  EXPECT_NE(text.find(" nosound\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Shots, AShotThatCannotBeWrittenIsReportedTheProgramGoesOnAndEndsWith4) {
  const std::string dir = make_temp_dir();
  const std::string shot = dir + "/later.png";
  RunResult r = run_orbisduo(
      {"--headless", "--script",
       write_file(dir, "s.txt",
                  "shot /nonexistent/dir/x.png\nwait 100\nshot " + shot + "\nquit\n")});
  EXPECT_EQ(r.exit_code, 4);
  EXPECT_TRUE(std::filesystem::exists(shot)) << "the program went on";
  EXPECT_NE(r.err.find("/nonexistent/dir/x.png"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
