// Screenshots under a new name: numbered on, never replacing a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

namespace {

// Asks take_new_shot twice for the same base name in a folder that already holds number 2, so the
// plain name comes first and 3 next.
TEST(NewShot, TakesTheNextFreeNameAndLeavesExistingFilesAlone) {
  TestMachine tm;
  const std::string dir = make_temp_dir();
  write_file(dir, "orbisduo-x-2.png", "keep me");
  EXPECT_EQ(vpc::take_new_shot(dir, "orbisduo-x"), dir + "/orbisduo-x.png");
  EXPECT_EQ(vpc::take_new_shot(dir, "orbisduo-x"), dir + "/orbisduo-x-3.png");
  EXPECT_EQ(read_file(dir + "/orbisduo-x-2.png"), "keep me");
  // A folder that does not exist yields an empty path.
  EXPECT_EQ(vpc::take_new_shot(dir + "/missing", "orbisduo-x"), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
