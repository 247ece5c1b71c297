// Bad input and failing output, end to end: each case gives its exit code
// and exactly one line on standard error, and leaves nothing behind that
// was not there before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// A run to the time-step dialogue, where a step of 99 days is refused a
// dozen times with two beeps each: some 50 lines for the sound log.
std::string refused_steps() {
  std::string text =
      "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
      "key Right\nkey Enter\nwait 300\n";
  for (int i = 0; i < 12; ++i) text += "type 99\nkey Enter\nwait 500\n";
  return text;
}
const std::string kRun = refused_steps() + "quit\n";

// Files the program writes end at 512 bytes, as on a full disk: the limit
// in blocks of 512 bytes, and the signal it raises ignored, so that the
// writes fail instead.
const std::vector<std::string> kSmallFiles = {"sh", "-c",
                                              "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""};

struct BadInput {
  std::string name;
  // Makes the files of the case in the folder; may be empty.
  std::function<void(const std::string& dir)> prepare;
  // The arguments; "@" stands for the folder.
  std::vector<std::string> args;
  int exit_code;
  // All of standard error, one line; "@" stands for the folder.
  std::string line;
  // Every name in the folder afterwards.
  std::set<std::string> left;
  // Run with kSmallFiles.
  bool small_files = false;
  // Standard output, when not an ordinary file.
  std::string out = "";
  friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

std::string with_folder(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

void script(const std::string& dir, const std::string& text) {
  write_file(dir, "s.txt", with_folder(text, dir));
}

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, GivesItsExitCodeAndOneLineAndLeavesNothingBehind) {
  const BadInput& c = GetParam();
  const std::string dir = make_temp_dir();
  fs::copy_file(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic", dir + "/welt1.pic");
  if (c.prepare) c.prepare(dir);
  std::vector<std::string> argv = c.small_files ? kSmallFiles : std::vector<std::string>{};
  argv.push_back(ORBISDUO_BINARY);
  for (const std::string& arg : c.args) argv.push_back(with_folder(arg, dir));
  const RunResult r = run_command(argv, dir, c.out);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
  EXPECT_FALSE(r.signalled);
  EXPECT_EQ(r.err, with_folder(c.line, dir) + "\n");
  std::set<std::string> left = c.left;
  left.insert("welt1.pic");
  EXPECT_EQ(names_in(dir), left);
  // Whatever the case, the program never takes much memory for it.
  EXPECT_LT(r.max_rss_kb, 200'000);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"ScriptIsADevice",
                 nullptr,
                 {"--headless", "--script", "/dev/zero"},
                 2,
                 "orbisduo: /dev/zero: not a regular file",
                 {}},
        BadInput{"ScriptIsAFolder",
                 [](const std::string& dir) { fs::create_directory(dir + "/folder"); },
                 {"--headless", "--script", "@/folder"},
                 2,
                 "orbisduo: @/folder: not a regular file",
                 {"folder"}},
        BadInput{"ScriptIsAPipe",
                 [](const std::string& dir) { mkfifo((dir + "/pipe").c_str(), 0600); },
                 {"--headless", "--script", "@/pipe"},
                 2,
                 "orbisduo: @/pipe: not a regular file",
                 {"pipe"}},
        BadInput{"ScriptOver16MB",
                 [](const std::string& dir) {
                   write_file(dir, "s.txt", std::string(16 * 1024 * 1024 + 1, '\n'));
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 2,
                 "orbisduo: @/s.txt: larger than 16 MB",
                 {"s.txt"}},
        BadInput{"WaitOverADay",
                 [](const std::string& dir) { script(dir, "key a\nwait 86400001\nquit\n"); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 2,
                 "orbisduo: @/s.txt:2: wait needs a time of at most 86400000 milliseconds",
                 {"s.txt"}},
        BadInput{"SoundLogOnAFullDevice",
                 [](const std::string& dir) { script(dir, kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "/dev/full"},
                 4,
                 "orbisduo: sound log /dev/full: No space left on device",
                 {"s.txt"}},
        BadInput{"SoundLogOnAFullDisk",
                 [](const std::string& dir) { script(dir, kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/sound.log"},
                 4,
                 "orbisduo: sound log @/sound.log: File too large",
                 {"s.txt"},
                 true},
        BadInput{"ShotIntoAMissingFolder",
                 [](const std::string& dir) { script(dir, "shot @/missing/x.png\n" + kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 4,
                 "orbisduo: shot @/missing/x.png: No such file or directory",
                 {"s.txt"}},
        BadInput{"ShotOntoAFolder",
                 [](const std::string& dir) {
                   fs::create_directory(dir + "/x.png");
                   script(dir, "shot @/x.png\n" + kRun);
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 4,
                 "orbisduo: shot @/x.png: Is a directory",
                 {"s.txt", "x.png"}},
        BadInput{
            "ShotOnAFullDisk",
            [](const std::string& dir) { script(dir, refused_steps() + "shot @/x.png\nquit\n"); },
            {"--headless", "--no-mouse", "--script", "@/s.txt"},
            4,
            "orbisduo: shot @/x.png: File too large",
            {"s.txt"},
            true},
        BadInput{"HelpOntoAFullDevice",
                 nullptr,
                 {"--help"},
                 1,
                 "orbisduo: standard output cannot be written",
                 {},
                 false,
                 "/dev/full"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(BadInput, AShotThatFailsKeepsTheFileItWouldHaveReplaced) {
  const std::string dir = make_temp_dir();
  write_file(dir, "x.png", "the old picture");
  script(dir, refused_steps() + "shot @/x.png\nquit\n");
  std::vector<std::string> argv = kSmallFiles;
  argv.insert(argv.end(),
              {ORBISDUO_BINARY, "--headless", "--no-mouse", "--script", dir + "/s.txt"});
  const RunResult r = run_command(argv, ORBISDUO_DATA_DIR);
  EXPECT_EQ(r.exit_code, 4) << r.err;
  EXPECT_EQ(read_file(dir + "/x.png"), "the old picture");
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"s.txt", "x.png"}));
  fs::remove_all(dir);
}

TEST(BadInput, TheLargestScriptsStayCompactInMemory) {
  // 16 MB of one `type` line, and of one short command a line.
  const std::string dir = make_temp_dir();
  const std::size_t size = 16 * 1024 * 1024;
  write_file(dir, "type.txt", "type " + std::string(size - 6, 'x') + "\n");
  std::string clicks;
  while (clicks.size() + 6 <= size) clicks += "click\n";
  write_file(dir, "clicks.txt", clicks);
  for (const char* name : {"type.txt", "clicks.txt"}) {
    const RunResult r = run_orbisduo({"--headless", "--script", dir + "/" + name});
    EXPECT_EQ(r.exit_code, 3) << name << ": " << r.err;
    EXPECT_EQ(r.err, "orbisduo: input script ended\n") << name;
    EXPECT_LT(r.max_rss_kb, 200'000) << name;
  }
  fs::remove_all(dir);
}

}  // namespace
