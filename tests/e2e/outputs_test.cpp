// Every output by every name, end to end: a name of each kind (a new name, a
// link, a link that leads nowhere, a hard link, a file of another user in a
// sticky folder, an immutable file), a failure (none, a full disk, another
// output or an input on the same file, a refused start) and an output (the
// sound log, the table, a shot, a worksheet picture). Each case runs in a
// folder of its own, and what it leaves there is compared with what was
// there: every file, link and FIFO, with its bytes, its target and its inode.
// A file-size limit in the child stands for a full disk; the tests run as
// root and never point at a system path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Through the title screens to the time-step dialogue, where a step of 99
// days is refused a dozen times with two beeps each: some 50 lines, 900
// bytes, for the sound log.
std::string beeps() {
  std::string text =
      "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
      "key Right\nkey Enter\nwait 300\n";
  for (int i = 0; i < 12; ++i) text += "type 99\nkey Enter\nwait 500\n";
  return text + "quit\n";
}
const std::string kBeeps = beeps();
// A run of a second: some 400 rows, 60 kB, for the table.
const std::string kRunToTable =
    "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Enter\nkey Enter\n"
    "wait 1000\nkey Space\nwait 100\nkey a\nwait 100\nquit\n";

// Files the program writes end here, as on a full disk: below a sound log,
// a table and a picture.
constexpr long kFullDisk = 512;

// Another user's, for the files of a sticky folder: nobody.
constexpr uid_t kOtherUser = 65534;

// What a name in the folder is: its kind ('f' a file, 'l' a link, 'p' a
// FIFO, 'd' a folder), its bytes or its target, and its inode.
struct Entry {
  char kind = '?';
  std::string content;
  ino_t inode = 0;
  bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> snapshot(const std::string& dir) {
  std::map<std::string, Entry> names;
  for (const auto& item : fs::directory_iterator(dir)) {
    struct stat info {};
    const std::string path = item.path().string();
    lstat(path.c_str(), &info);
    Entry entry;
    entry.inode = info.st_ino;
    if (S_ISREG(info.st_mode)) {
      entry.kind = 'f';
      entry.content = read_file(path);
    } else if (S_ISLNK(info.st_mode)) {
      entry.kind = 'l';
      entry.content = fs::read_symlink(path).string();
    } else {
      entry.kind = S_ISFIFO(info.st_mode) ? 'p' : S_ISDIR(info.st_mode) ? 'd' : '?';
    }
    names[item.path().filename().string()] = entry;
  }
  return names;
}

// What a name holds once an output has taken it.
enum class Holds { SoundLog, Table, Picture };

void expect_holds(const std::string& path, const Entry& entry, Holds holds) {
  ASSERT_EQ(entry.kind, 'f') << path << " is a file of its own";
  switch (holds) {
    case Holds::SoundLog: {
      std::istringstream lines(entry.content);
      const std::regex speaker(R"(\d+\.\d{3} (sound \d+|nosound))");
      int count = 0;
      for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(std::regex_match(line, speaker)) << path << ": " << line;
      EXPECT_GT(count, 10) << path;
      break;
    }
    case Holds::Table:
      EXPECT_EQ(entry.content.rfind("t;Datum;", 0), 0u) << path;
      break;
    case Holds::Picture: {
      Shot shot;
      EXPECT_TRUE(read_shot(path, shot)) << path;
      break;
    }
  }
}

std::string with_folder(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

void script(const std::string& dir, const std::string& text) {
  write_file(dir, "s.txt", with_folder(text, dir));
}

void link(const std::string& dir, const std::string& target, const std::string& name) {
  fs::create_symlink(target, dir + "/" + name);
}

void hard_link(const std::string& dir, const std::string& target, const std::string& name) {
  fs::create_hard_link(dir + "/" + target, dir + "/" + name);
}

// The immutable flag of a file set or cleared (as chattr does); false where
// the file system or the process cannot.
bool set_immutable(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

void immutable(const std::string& path) {
  if (!set_immutable(path, true)) GTEST_SKIP() << "no immutable file can be made here";
}

// The folder made sticky and another user's, as a shared folder is, with
// `name` in it that user's file too; the case is skipped where the test
// cannot give files away, or where the process would keep the power to
// replace them (CAP_FOWNER in its inheritable or ambient set).
void sticky_with_file_of_another_user(const std::string& dir, const std::string& name) {
  std::istringstream status(read_file("/proc/self/status"));
  for (std::string line; std::getline(status, line);)
    if ((line.rfind("CapInh:", 0) == 0 || line.rfind("CapAmb:", 0) == 0) &&
        ((std::stoull(line.substr(7), nullptr, 16) >> CAP_FOWNER) & 1) != 0)
      GTEST_SKIP() << "the program would keep the power to replace another user's file";
  if (chown(dir.c_str(), kOtherUser, kOtherUser) != 0 || chmod(dir.c_str(), 01777) != 0 ||
      chown((dir + "/" + name).c_str(), kOtherUser, kOtherUser) != 0)
    GTEST_SKIP() << "no file can be given to another user here";
}

struct OutputCase {
  std::string name;
  // Makes the files of the case in the folder.
  std::function<void(const std::string& dir)> prepare;
  // The arguments; "@" stands for the folder.
  std::vector<std::string> args;
  int exit_code;
  // All of standard error, one line or none; "@" stands for the folder.
  std::string line;
  // The names an output takes, and what each holds afterwards; every other
  // name stays exactly as it was.
  std::map<std::string, Holds> made = {};
  // The names that are gone afterwards.
  std::set<std::string> gone = {};
  ChildLimits limits = {};
  // The name in the folder that standard output goes to, if any.
  std::string out = "";
  friend void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }
};

class OutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputTest, LeavesWhatWasThereButTheNamesItTakes) {
  const OutputCase& c = GetParam();
  const std::string dir = make_temp_dir();
  struct CleanUp {
    std::string dir;
    ~CleanUp() {
      for (const auto& item : fs::directory_iterator(dir))
        if (item.is_regular_file()) set_immutable(item.path().string(), false);
      fs::remove_all(dir);
    }
  } clean_up{dir};
  fs::copy_file(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic", dir + "/welt1.pic");
  if (!c.out.empty()) write_file(dir, c.out, "");
  c.prepare(dir);
  if (IsSkipped() || HasFatalFailure()) return;
  const std::map<std::string, Entry> before = snapshot(dir);

  std::vector<std::string> argv = {ORBISDUO_BINARY};
  for (const std::string& arg : c.args) argv.push_back(with_folder(arg, dir));
  const RunResult r = run_limited(argv, dir, c.out.empty() ? "" : dir + "/" + c.out, c.limits);
  if (r.exit_code == kChildNotSetUp) GTEST_SKIP() << "the limits cannot be taken on here";
  EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
  EXPECT_FALSE(r.signalled);
  EXPECT_EQ(r.err, c.line.empty() ? "" : with_folder(c.line, dir) + "\n");

  const std::map<std::string, Entry> after = snapshot(dir);
  for (const auto& [name, entry] : before) {
    if (c.made.count(name) != 0) continue;
    const auto left = after.find(name);
    if (c.gone.count(name) != 0) {
      EXPECT_EQ(left, after.end()) << name << " is still there";
    } else if (left == after.end()) {
      ADD_FAILURE() << name << " is gone";
    } else {
      EXPECT_EQ(left->second, entry) << name << " changed";
    }
  }
  for (const auto& [name, holds] : c.made) {
    const auto left = after.find(name);
    ASSERT_NE(left, after.end()) << name << " was not made";
    expect_holds(dir + "/" + name, left->second, holds);
    const auto was = before.find(name);
    if (was != before.end()) {
      EXPECT_NE(left->second.inode, was->second.inode) << name << " is a new file";
    }
  }
  for (const auto& [name, entry] : after)
    EXPECT_TRUE(before.count(name) != 0 || c.made.count(name) != 0) << name << " was made";
}

const std::vector<std::string> kHeadless = {"--headless", "--no-mouse", "--script", "@/s.txt"};

std::vector<std::string> headless(std::vector<std::string> more) {
  std::vector<std::string> args = kHeadless;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const ChildLimits kFull{kFullDisk};
const ChildLimits kNoOwnerOverride{-1, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputTest,
    ::testing::Values(
        // A link is replaced as a name, never followed.
        OutputCase{"SoundLogThroughALink",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "old.log", "the last lesson's log\n");
                     link(dir, "old.log", "L");
                   },
                   headless({"--sound-log", "@/L"}),
                   0,
                   "",
                   {{"L", Holds::SoundLog}}},
        OutputCase{"SoundLogThroughALinkThatLeadsNowhere",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     link(dir, "nowhere.log", "L");
                   },
                   headless({"--sound-log", "@/L"}),
                   0,
                   "",
                   {{"L", Holds::SoundLog}}},
        OutputCase{"SoundLogOnAHardLink",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "old.log", "the last lesson's log\n");
                     hard_link(dir, "old.log", "L");
                   },
                   headless({"--sound-log", "@/L"}),
                   0,
                   "",
                   {{"L", Holds::SoundLog}}},
        OutputCase{"TableThroughALinkThatLeadsNowhere",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     link(dir, "nowhere.csv", "L");
                   },
                   headless({"--table", "@/L"}),
                   0,
                   "",
                   {{"L", Holds::Table}}},
        OutputCase{"ShotAndWorksheetThroughLinks",
                   [](const std::string& dir) {
                     script(dir, "wait 300\nshot @/L1\nshot @/L2 worksheet\nquit\n");
                     write_file(dir, "old.png", "the last lesson's picture");
                     link(dir, "old.png", "L1");
                     link(dir, "nowhere.png", "L2");
                   },
                   kHeadless,
                   0,
                   "",
                   {{"L1", Holds::Picture}, {"L2", Holds::Picture}}},
        // A full disk: the output is not left in part by any name.
        OutputCase{"SoundLogThroughALinkOnAFullDisk",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "old.log", "the last lesson's log\n");
                     link(dir, "old.log", "L");
                   },
                   headless({"--sound-log", "@/L"}),
                   4,
                   "orbisduo: sound log @/L: File too large",
                   {},
                   {"L"},
                   kFull},
        OutputCase{"SoundLogOnAHardLinkOnAFullDisk",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "old.log", "the last lesson's log\n");
                     hard_link(dir, "old.log", "L");
                   },
                   headless({"--sound-log", "@/L"}),
                   4,
                   "orbisduo: sound log @/L: File too large",
                   {},
                   {"L"},
                   kFull},
        OutputCase{"TableOnAHardLinkOnAFullDisk",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     write_file(dir, "old.csv", "the last lesson's table\n");
                     hard_link(dir, "old.csv", "t.csv");
                   },
                   headless({"--table", "@/t.csv"}),
                   4,
                   "orbisduo: table @/t.csv: File too large",
                   {},
                   {"t.csv"},
                   kFull},
        OutputCase{"ShotThroughALinkOnAFullDisk",
                   [](const std::string& dir) {
                     script(dir, "wait 300\nshot @/L\nquit\n");
                     write_file(dir, "old.png", "the last lesson's picture");
                     link(dir, "old.png", "L");
                   },
                   kHeadless,
                   4,
                   "orbisduo: shot @/L: File too large",
                   {},
                   {},
                   kFull},
        OutputCase{"WorksheetOverAFileOnAFullDisk",
                   [](const std::string& dir) {
                     script(dir, "wait 300\nshot @/x.png worksheet\nquit\n");
                     write_file(dir, "x.png", "the last lesson's picture");
                   },
                   kHeadless,
                   4,
                   "orbisduo: shot @/x.png: File too large",
                   {},
                   {},
                   kFull},
        // Two outputs, or an output and an input, on one file by any name.
        OutputCase{"TableAndSoundLogOnOneNewName",
                   [](const std::string& dir) { script(dir, kRunToTable); },
                   headless({"--table", "@/X", "--sound-log", "@/X"}), 2,
                   "orbisduo: table @/X: the same file as the sound log"},
        OutputCase{"SoundLogThroughALinkToTheTable",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     write_file(dir, "t.csv", "the last lesson's table\n");
                     link(dir, "t.csv", "L");
                   },
                   headless({"--table", "@/t.csv", "--sound-log", "@/L"}), 2,
                   "orbisduo: table @/t.csv: the same file as the sound log"},
        OutputCase{"SoundLogThroughALinkToTheTablesNewName",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     link(dir, "t.csv", "L");
                   },
                   headless({"--sound-log", "@/L", "--table", "@/t.csv"}), 2,
                   "orbisduo: table @/t.csv: the same file as the sound log"},
        OutputCase{"TableOnAHardLinkOfTheSoundLog",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     write_file(dir, "sound.log", "the last lesson's log\n");
                     hard_link(dir, "sound.log", "t.csv");
                   },
                   headless({"--sound-log", "@/sound.log", "--table", "@/t.csv"}), 2,
                   "orbisduo: table @/t.csv: the same file as the sound log"},
        OutputCase{"ShotOntoTheTable",
                   [](const std::string& dir) {
                     script(dir, "shot @/t.csv\n" + kRunToTable);
                     write_file(dir, "t.csv", "the last lesson's table\n");
                   },
                   headless({"--table", "@/t.csv"}), 2,
                   "orbisduo: @/s.txt:1: shot @/t.csv: the same file as the table"},
        OutputCase{"WorksheetThroughALinkToTheSoundLog",
                   [](const std::string& dir) {
                     script(dir, "wait 300\nshot @/L worksheet\n" + kBeeps);
                     link(dir, "sound.log", "L");
                   },
                   headless({"--sound-log", "@/sound.log"}), 2,
                   "orbisduo: @/s.txt:2: shot @/L: the same file as the sound log"},
        OutputCase{"TableThroughALinkToTheScript",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     link(dir, "s.txt", "L");
                   },
                   headless({"--table", "@/L"}), 2,
                   "orbisduo: table @/L: the same file as the script"},
        OutputCase{"ShotThroughALinkToThePicture",
                   [](const std::string& dir) {
                     script(dir, "wait 300\nshot @/L\nquit\n");
                     link(dir, "welt1.pic", "L");
                   },
                   kHeadless, 2,
                   "orbisduo: @/s.txt:2: shot @/L: the same file as the picture file"},
        OutputCase{"ShotOnAHardLinkOfTheScript",
                   [](const std::string& dir) {
                     script(dir, "wait 300\nshot @/H\nquit\n");
                     hard_link(dir, "s.txt", "H");
                   },
                   kHeadless, 2, "orbisduo: @/s.txt:2: shot @/H: the same file as the script"},
        OutputCase{"TableThroughALinkToStandardOutput",
                   [](const std::string& dir) {
                     script(dir, kRunToTable);
                     link(dir, "out.txt", "L");
                   },
                   headless({"--table", "@/L"}),
                   2,
                   "orbisduo: table @/L: the same file as standard output",
                   {},
                   {},
                   {},
                   "out.txt"},
        // A start refused at one output changes no file, the one it was
        // refused at first or second.
        OutputCase{"TableOfAnotherUserInAStickyFolder",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "own.log", "the last lesson's log\n");
                     write_file(dir, "t.csv", "another user's table\n");
                     sticky_with_file_of_another_user(dir, "t.csv");
                   },
                   headless({"--sound-log", "@/own.log", "--table", "@/t.csv"}),
                   4,
                   "orbisduo: table @/t.csv: Operation not permitted",
                   {},
                   {},
                   kNoOwnerOverride},
        OutputCase{"SoundLogOfAnotherUserInAStickyFolder",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "t.csv", "the last lesson's table\n");
                     write_file(dir, "sound.log", "another user's log\n");
                     sticky_with_file_of_another_user(dir, "sound.log");
                   },
                   headless({"--sound-log", "@/sound.log", "--table", "@/t.csv"}),
                   4,
                   "orbisduo: sound log @/sound.log: Operation not permitted",
                   {},
                   {},
                   kNoOwnerOverride},
        OutputCase{"ImmutableSoundLog",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "t.csv", "the last lesson's table\n");
                     immutable(write_file(dir, "sound.log", "a log kept for good\n"));
                   },
                   headless({"--table", "@/t.csv", "--sound-log", "@/sound.log"}), 4,
                   "orbisduo: sound log @/sound.log: Operation not permitted"},
        OutputCase{"TableInAMissingFolder",
                   [](const std::string& dir) {
                     script(dir, kBeeps);
                     write_file(dir, "sound.log", "the last lesson's log\n");
                   },
                   headless({"--sound-log", "@/sound.log", "--table", "@/missing/t.csv"}), 4,
                   "orbisduo: table @/missing/t.csv: the folder @/missing does not exist"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

// The sound log's deliberate FIFO, through a link: opened as it is, for a
// reader that follows it; the link and the FIFO stay.
TEST(Outputs, TheSoundLogGoesToAFifoThroughALinkAsItIs) {
  const std::string dir = make_temp_dir();
  const std::string fifo = dir + "/sound.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  link(dir, "sound.fifo", "L");
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const RunResult r = run_orbisduo({"--headless", "--no-mouse", "--script",
                                    write_file(dir, "s.txt", kBeeps), "--sound-log", dir + "/L"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::string text;
  char block[4096];
  for (ssize_t n; (n = read(reader, block, sizeof block)) > 0;) text.append(block, n);
  close(reader);
  expect_holds(fifo, Entry{'f', text, 0}, Holds::SoundLog);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(fs::read_symlink(dir + "/L"), "sound.fifo");
  fs::remove_all(dir);
}

// A signal during a batch of shots at one instant ends the program after the
// shot it came during: every shot written is whole, none is begun after.
TEST(Outputs, ASignalEndsABatchOfShotsAfterTheShotItCameDuring) {
  std::string text = "wait 300\n";
  for (int i = 0; i < 400; ++i) text += "shot @/w" + std::to_string(i) + ".png worksheet\n";
  text += "quit\n";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const std::string dir = make_temp_dir();
    const auto shots = [&dir] {
      int n = 0;
      for (const auto& item : fs::directory_iterator(dir))
        n += item.path().extension() == ".png" ? 1 : 0;
      return n;
    };
    const pid_t pid = spawn_process({ORBISDUO_BINARY, "--headless", "--no-mouse", "--script",
                                     write_file(dir, "s.txt", with_folder(text, dir))},
                                    {}, ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
    ASSERT_GT(pid, 0);
    // Once the batch is under way; the program held still while the shots
    // are counted.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shots() < 3 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, SIGSTOP);
    siginfo_t stopped{};
    waitid(P_PID, static_cast<id_t>(pid), &stopped, WSTOPPED);
    const int written = shots();
    kill(pid, signal);
    kill(pid, SIGCONT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << read_file(dir + "/err.txt");
    EXPECT_GE(written, 3);
    EXPECT_LE(shots(), written + 1) << "shots begun after the signal";
    for (const auto& item : fs::directory_iterator(dir)) {
      const std::string name = item.path().filename().string();
      EXPECT_EQ(name.rfind(".orbisduo-", 0), std::string::npos) << name << " left";
      Shot shot;
      if (item.path().extension() == ".png") {
        EXPECT_TRUE(read_shot(item.path(), shot)) << name;
      }
    }
    fs::remove_all(dir);
  }
}

}  // namespace
