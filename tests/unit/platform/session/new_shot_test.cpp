// Shots written whole: replacing a file or a link as a whole, and under a
// new name numbered on, never replacing a file; a failure leaves nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/interface/graphics_device.h"
#include "platform/machine/machine.h"
#include "platform/pixels/worksheet.h"
#include "platform/session/host_texts.h"
#include "platform/session/session.h"
#include "platform/session/shots.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;

int files_in(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
  return n;
}

// Files written by this process end at `bytes` while it lives, as on a full
// disk.
class SmallFiles {
 public:
  explicit SmallFiles(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallFiles() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  SmallFiles(const SmallFiles&) = delete;
  SmallFiles& operator=(const SmallFiles&) = delete;

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(NewShot, TakesTheNextFreeNameAndLeavesExistingFilesAlone) {
  TestMachine tm;
  const std::string dir = make_temp_dir();
  write_file(dir, "orbisduo-x-2.png", "keep me");
  EXPECT_EQ(vpc::take_new_shot(dir, "orbisduo-x"), dir + "/orbisduo-x.png");
  EXPECT_EQ(vpc::take_new_shot(dir, "orbisduo-x"), dir + "/orbisduo-x-3.png");
  EXPECT_EQ(read_file(dir + "/orbisduo-x-2.png"), "keep me");
  EXPECT_FALSE(vpc::session().output_incomplete);
  EXPECT_EQ(vpc::take_new_shot(dir + "/missing", "orbisduo-x"), "");
  EXPECT_TRUE(vpc::session().output_incomplete);
  fs::remove_all(dir);
}

TEST(NewShot, AFailureTakesUpNoNameAndLeavesNoFile) {
  TestMachine tm;
  const std::string dir = make_temp_dir();
  {
    const SmallFiles full(100);
    EXPECT_EQ(vpc::take_new_shot(dir, "orbisduo-x"), "");
  }
  EXPECT_TRUE(vpc::session().output_incomplete);
  EXPECT_EQ(files_in(dir), 0);
  EXPECT_EQ(vpc::take_new_shot(dir, "orbisduo-x"), dir + "/orbisduo-x.png");
  EXPECT_EQ(files_in(dir), 1);
  fs::remove_all(dir);
}

TEST(Shot, ReplacesALinkItselfAndNeverWhatItPointsTo) {
  TestMachine tm;
  const std::string dir = make_temp_dir();
  write_file(dir, "target.txt", "not a picture");
  fs::create_symlink(dir + "/target.txt", dir + "/shot.png");
  vpc::take_shot(dir + "/shot.png");
  EXPECT_FALSE(fs::is_symlink(dir + "/shot.png"));
  Shot shot;
  EXPECT_TRUE(read_shot(dir + "/shot.png", shot));
  EXPECT_EQ(read_file(dir + "/target.txt"), "not a picture");
  EXPECT_EQ(files_in(dir), 2) << "no temporary file is left";
  EXPECT_FALSE(vpc::session().output_incomplete);
  fs::remove_all(dir);
}

// A shot onto a file the run writes, by its name or through a link made
// after the start (which the script's check cannot know): refused when it is
// due, the file as it was.
TEST(Shot, OntoAFileTheRunWritesIsRefusedWhenItIsDue) {
  const std::string dir = make_temp_dir();
  vpc::RunOptions options = TestMachine::options();
  options.table = dir + "/t.csv";
  options.sound_log = dir + "/sound.log";
  TestMachine tm(options);
  fs::create_symlink("t.csv", dir + "/L");
  for (const char* name : {"t.csv", "L", "sound.log"}) {
    vpc::session().output_incomplete = false;
    vpc::take_shot(dir + "/" + name);
    EXPECT_TRUE(vpc::session().output_incomplete) << name;
  }
  EXPECT_TRUE(fs::is_symlink(dir + "/L"));
  EXPECT_EQ(read_file(dir + "/t.csv"), "") << "no picture in the table";
  EXPECT_EQ(files_in(dir), 3);
  fs::remove_all(dir);
}

TEST(NewShot, AWorksheetPictureIsTheWorksheetOfTheVisiblePage) {
  TestMachine tm;
  tm.start_toolkits();
  // Every colour on the screen, over the black background.
  for (int c = 0; c < 16; ++c) {
    SetColor(c);
    Line(10 + 20 * c, 20, 10 + 20 * c, 460);
  }
  const std::string dir = make_temp_dir();
  std::string failure;
  const std::string path = vpc::take_new_shot(dir, "sheet", vpc::ShotKind::Worksheet, &failure);
  ASSERT_EQ(path, dir + "/sheet.png") << failure;
  Shot sheet;
  ASSERT_TRUE(read_shot(path, sheet));
  ASSERT_EQ(sheet.width, vpc::kWorksheetWidth);
  ASSERT_EQ(sheet.height, vpc::kWorksheetHeight);
  ASSERT_EQ(sheet.palette.size(), vpc::kPrintPalette.size());
  for (std::size_t i = 0; i < vpc::kPrintPalette.size(); ++i) {
    const vpc::Rgb& want = vpc::kPrintPalette[i];
    EXPECT_EQ(sheet.palette[i], (std::array<std::uint8_t, 3>{want.r, want.g, want.b})) << i;
  }
  std::vector<std::uint8_t> expected;
  vpc::make_worksheet(tm.screen(), expected);
  EXPECT_EQ(sheet.pixels, expected);
  // A failure is given back for the window's title, in the program's
  // language.
  EXPECT_EQ(vpc::take_new_shot(dir + "/missing", "sheet", vpc::ShotKind::Worksheet, &failure), "");
  EXPECT_EQ(failure.rfind(std::string(vpc::host_texts().worksheet) + " in " + dir + "/missing", 0),
            0u)
      << failure;
  fs::remove_all(dir);
}

}  // namespace
