// Bad input and failing output, end to end: each case gives its exit code
// and exactly one line on standard error, and leaves nothing behind that
// was not there before. The tests run as root: devices are made in the
// case's own folder, never taken from the system's.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// A run to the time-step dialogue, where a step of 99 days is refused a
// dozen times with two beeps each: some 50 lines for the sound log.
std::string refused_steps() {
  // The waits add up to 7.2 seconds: four of 300 ms here and twelve of 500 ms below. There is no
  // quit at the end, so a caller can add steps of its own first.
  std::string text =
      "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
      "key Right\nkey Enter\nwait 300\n";
  // Two beeps, each switched on and off, give 4 log lines a turn and 48 in all. Even the shortest
  // line that only_speaker_lines accepts takes 14 bytes with its newline, so the log passes 672
  // bytes and cannot fit under the limit of kSmallFiles.
  for (int i = 0; i < 12; ++i) text += "type 99\nkey Enter\nwait 500\n";
  return text;
}
const std::string kRun = refused_steps() + "quit\n";
// A run of a second: some 400 rows for the table.
const std::string kRunToTable =
    "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Enter\nkey Enter\n"
    "wait 1000\nkey Space\nwait 100\nkey a\nwait 100\nquit\n";

// Files the program writes end at 512 bytes, as on a full disk: the limit
// in blocks of 512 bytes, with the signal it raises as in any shell.
const std::vector<std::string> kSmallFiles = {"sh", "-c", "ulimit -f 1; exec \"$0\" \"$@\""};

// The program started with some of its standard descriptors closed.
std::vector<std::string> closing(const std::string& redirections) {
  // The shell takes the first word after its command text as $0 and the rest as $@, so the binary
  // and its arguments can simply be appended. With ">&-" the text becomes: exec "$0" "$@" >&-.
  // Because of exec the program replaces the shell, and the exit code or signal seen is its own.
  return {"sh", "-c", "exec \"$0\" \"$@\" " + redirections};
}

// A device node as the system's /dev has them (1,3 discards, 1,5 reads
// zeros, 1,7 is full); the case is skipped where none can be made.
void device(const std::string& path, unsigned minor) {
  // GTEST_SKIP returns from this function only, so the test body has to ask IsSkipped() after the
  // preparation. For the same reason the helpers with a skip or an ASSERT return void.
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
    GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
}

// Nobody holds the other end. A plain open for writing would wait for a reader, so a program that
// opened the pipe before looking at its type could hang here.
void fifo(const std::string& path) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
}

// A socket's name in the folder, left when the socket is closed.
void socket_file(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, to leave room for the closing NUL: with the 108 bytes Linux has for sun_path, a
  // path may be 107 long. The strcpy below relies on this check.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // It is bind that makes the name in the file system. A failure here does not return, so the
  // descriptor is closed either way; closing it does not remove the name.
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// `name` in `dir` is still of the type `type` (S_IFCHR, S_IFIFO, ...).
void still_a(const std::string& dir, const std::string& name, mode_t type) {
  // The comparison of names after a run cannot tell a device from an ordinary file renamed over
  // it, which is why the type is looked at separately.
  struct stat info {};
  // lstat does not follow links, so a symbolic link put in place of the node would show up as a
  // link, not as what it points to.
  ASSERT_EQ(lstat((dir + "/" + name).c_str(), &info), 0) << name;
  EXPECT_EQ(info.st_mode & S_IFMT, type) << name << " was replaced";
}

// Every line of the sound log is a whole line of the speaker's.
void only_speaker_lines(const std::string& dir) {
  // With standard error closed, the next file opened can be given descriptor 2, since the system
  // hands out the lowest free number. A message written to standard error would then land in the
  // sound log, and here it would show as a line of the wrong form.
  std::istringstream lines(read_file(dir + "/sound.log"));
  // Fits "1.250 sound 440" and "12.500 nosound". regex_match needs the whole line to fit, so a
  // message joined to a good line fails too.
  const std::regex speaker(R"(\d+\.\d{3} (sound \d+|nosound))");
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(std::regex_match(line, speaker)) << line;
  // An empty or nearly empty log would pass the loop without testing anything. The refused steps
  // give far more than ten lines.
  EXPECT_GT(count, 10);
}

// An aggregate filled in the order of its fields. The last three have defaults, so most cases stop
// after `left`; a case that needs only `after` has to pass {} and "" for the two before it.
struct BadInput {
  std::string name;
  // Makes the files of the case in the folder; may be empty.
  std::function<void(const std::string& dir)> prepare;
  // The arguments; "@" stands for the folder.
  std::vector<std::string> args;
  // In the cases below, 2 is for a script or a choice of files that is refused, 4 for an output
  // file that cannot be written, 1 for standard output that cannot be written, and 0 where only
  // the picture file is bad.
  int exit_code;
  // All of standard error, one line; "@" stands for the folder.
  std::string line;
  // Every name in the folder afterwards.
  std::set<std::string> left;
  // The command the program is started through (kSmallFiles, closing()).
  std::vector<std::string> through = {};
  // Standard output, when not an ordinary file; "@" stands for the folder.
  std::string out = "";
  // What else holds afterwards, given the folder.
  std::function<void(const std::string& dir)> after = nullptr;
  // GoogleTest finds this by argument type and prints the case's name where it would otherwise
  // dump the bytes of the struct.
  friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

// With the folder /tmp/x, "@/s.txt" becomes "/tmp/x/s.txt". Each search starts again from the
// front, so the folder's own path must hold no '@', or the loop would not end.
std::string with_folder(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

// The placeholder is replaced in the script's text too, so a check that the file is unchanged must
// compare with the replaced text. kRun and kRunToTable hold no '@' and can be compared as they
// are.
void script(const std::string& dir, const std::string& text) {
  write_file(dir, "s.txt", with_folder(text, dir));
}

// Looks at the top level only: what lies inside a subfolder is not listed, and "." and ".." do not
// appear.
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// The order matters: the picture is copied, the case prepares its files, the program runs, and the
// names and the case's own check are looked at before the folder is removed.
TEST_P(BadInputTest, GivesItsExitCodeAndOneLineAndLeavesNothingBehind) {
  const BadInput& c = GetParam();
  const std::string dir = make_temp_dir();
  // Comes before the preparation because the picture cases overwrite this copy, and copy_file
  // throws when its target is already there.
  fs::copy_file(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic", dir + "/welt1.pic");
  // HelpWithStandardOutputClosed has no preparation, and calling an empty std::function would
  // throw.
  if (c.prepare) c.prepare(dir);
  // A skip or a failed ASSERT inside a helper leaves only that helper, so without this check the
  // program would run on files that were not made. The folder is removed on this way out as well.
  if (IsSkipped() || HasFatalFailure()) {
    fs::remove_all(dir);
    return;
  }
  // The wrapper, the binary, then the arguments: for a case with kSmallFiles this gives sh, -c,
  // the command text, the binary as $0, and --headless and the rest as $@. With an empty wrapper
  // the binary comes first and is started directly.
  std::vector<std::string> argv = c.through;
  argv.push_back(ORBISDUO_BINARY);
  for (const std::string& arg : c.args) argv.push_back(with_folder(arg, dir));
  const RunResult r = run_command(argv, dir, with_folder(c.out, dir));
  EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
  // Writing past the file size limit raises SIGXFSZ, which ends a process by default. The cases on
  // a full disk thus need the program to outlive the signal and report the failed write itself.
  EXPECT_FALSE(r.signalled);
  // Compared whole, not searched: a second line, a missing newline or any extra output fails. An
  // empty `line` means that nothing at all may be there.
  EXPECT_EQ(r.err, c.line.empty() ? "" : with_folder(c.line, dir) + "\n");
  // The copied picture is in every case's folder, so the cases do not list it.
  std::set<std::string> left = c.left;
  left.insert("welt1.pic");
  // The sets must be equal, so a temporary file left over fails, and so does an input file that
  // has gone.
  EXPECT_EQ(names_in(dir), left);
  if (c.after) c.after(dir);
  // Whatever the case, the program never takes much memory for it.
  EXPECT_LT(r.max_rss_kb, 200'000);
  fs::remove_all(dir);
}

// The sound log over a file the run reads: refused, the file as it was.
BadInput sound_log_over(const std::string& name, const std::string& target,
                        const std::string& what) {
  // `target` still holds its '@' here, both among the arguments and in the expected line; the test
  // replaces it in each. The name is used with the folder's path only then.
  return BadInput{name,
                  [](const std::string& dir) {
                    script(dir, kRun);
                    // The link is made for each of the three uses, though only one names it, so
                    // "link" is in the list of names left for all of them. Its target is relative
                    // and is looked up from the link's own folder.
                    fs::create_symlink("s.txt", dir + "/link");
                  },
                  {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", target},
                  2,
                  "orbisduo: sound log " + target + ": the same file as " + what,
                  {"s.txt", "link"},
                  {},
                  "",
                  [](const std::string& dir) {
                    // Names alone would not show a script or picture that was emptied or
                    // overwritten, so the contents are compared.
                    EXPECT_EQ(read_file(dir + "/s.txt"), kRun);
                    EXPECT_EQ(read_file(dir + "/welt1.pic"),
                              read_file(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic"));
                  }};
}

// The picture file replaced by `bytes`, for a run that shows it and ends.
void picture_file(const std::string& dir, const std::string& bytes) {
  write_file(dir, "welt1.pic", bytes);
  script(dir, "wait 300\nquit\n");
}

// The picture file as it is built, cut short.
std::string picture_cut_short() {
  // substr returns a shorter text whole, so the built picture must stay longer than 5000 bytes for
  // this to cut anything.
  return read_file(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic").substr(0, 5000);
}

// Bytes that are no picture file, the same on every run.
std::string noise() {
  // The standard fixes the numbers this generator gives for a seed. The low byte is taken
  // directly, since the results of the standard distributions may differ from one library to
  // another.
  std::mt19937 random(34);
  std::string bytes(5000, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A line of text with a NUL in it.
std::string with_nul(const std::string& before, const std::string& after) {
  // The NUL is added as a string of length one, because a literal turned into a std::string ends
  // at its first NUL. with_nul("key a", "b\n") gives the name a, NUL, b.
  return before + std::string(1, '\0') + after;
}

// The last argument makes each case's name part of its test's name. GoogleTest wants these unique
// and made of letters and digits, so a new case needs a name without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"ScriptIsADevice",
                 [](const std::string& dir) { device(dir + "/zero", 5); },
                 {"--headless", "--script", "@/zero"},
                 2,
                 "orbisduo: @/zero: not a regular file",
                 {"zero"}},
        BadInput{"ScriptIsAFolder",
                 [](const std::string& dir) { fs::create_directory(dir + "/folder"); },
                 {"--headless", "--script", "@/folder"},
                 2,
                 "orbisduo: @/folder: not a regular file",
                 {"folder"}},
        BadInput{"ScriptIsAPipe",
                 [](const std::string& dir) { fifo(dir + "/pipe"); },
                 {"--headless", "--script", "@/pipe"},
                 2,
                 "orbisduo: @/pipe: not a regular file",
                 {"pipe"}},
        BadInput{"ScriptOver16MB",
                 [](const std::string& dir) {
                   // 16,777,217 bytes, one more than 16 MB. The lines are all blank, so the size
                   // is the only thing to object to. TheLargestScriptsStayCompactInMemory holds
                   // the other side, with a script of exactly 16 MB that runs.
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
        BadInput{"SoundLogOnADevice",
                 [](const std::string& dir) {
                   script(dir, kRun);
                   // Writes to this device fail with "No space left on device". The line expected
                   // is about the type of file instead, so the refusal must not come from a failed
                   // write.
                   device(dir + "/full", 7);
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/full"},
                 4,
                 "orbisduo: sound log @/full: not a regular file",
                 {"s.txt", "full"},
                 {},
                 "",
                 [](const std::string& dir) { still_a(dir, "full", S_IFCHR); }},
        BadInput{"SoundLogOnASocket",
                 [](const std::string& dir) {
                   script(dir, kRun);
                   socket_file(dir + "/socket");
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/socket"},
                 4,
                 "orbisduo: sound log @/socket: not a regular file",
                 {"s.txt", "socket"}},
        BadInput{"SoundLogInAMissingFolder",
                 [](const std::string& dir) { script(dir, kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log",
                  "@/missing/sound.log"},
                 4,
                 "orbisduo: sound log @/missing/sound.log: the folder @/missing does not exist",
                 {"s.txt"}},
        BadInput{"SoundLogOnAFullDisk",
                 [](const std::string& dir) { script(dir, kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/sound.log"},
                 4,
                 "orbisduo: sound log @/sound.log: File too large",
                 {"s.txt"},
                 kSmallFiles},
        sound_log_over("SoundLogOverTheScript", "@/s.txt", "the script"),
        sound_log_over("SoundLogThroughALinkToTheScript", "@/link", "the script"),
        sound_log_over("SoundLogOverThePicture", "@/welt1.pic", "the picture file"),
        BadInput{"TableOnAFullDisk",
                 [](const std::string& dir) { script(dir, kRunToTable); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--table", "@/t.csv"},
                 4,
                 "orbisduo: table @/t.csv: File too large",
                 {"s.txt"},
                 kSmallFiles},
        BadInput{"TableOnADevice",
                 [](const std::string& dir) {
                   script(dir, kRunToTable);
                   // This device takes whatever is written to it, so without a look at the type
                   // the table would seem to be saved.
                   device(dir + "/zero", 5);
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--table", "@/zero"},
                 4,
                 "orbisduo: table @/zero: not a regular file",
                 {"s.txt", "zero"},
                 {},
                 "",
                 [](const std::string& dir) { still_a(dir, "zero", S_IFCHR); }},
        BadInput{"TableOnAPipe",
                 [](const std::string& dir) {
                   script(dir, kRunToTable);
                   fifo(dir + "/pipe");
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--table", "@/pipe"},
                 4,
                 "orbisduo: table @/pipe: not a regular file",
                 {"s.txt", "pipe"},
                 {},
                 "",
                 [](const std::string& dir) { still_a(dir, "pipe", S_IFIFO); }},
        BadInput{"TableOnAFolder",
                 [](const std::string& dir) {
                   script(dir, kRunToTable);
                   fs::create_directory(dir + "/t.csv");
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--table", "@/t.csv"},
                 4,
                 "orbisduo: table @/t.csv: Is a directory",
                 {"s.txt", "t.csv"}},
        BadInput{"TableInAMissingFolder",
                 [](const std::string& dir) { script(dir, kRunToTable); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--table", "@/missing/t.csv"},
                 4,
                 "orbisduo: table @/missing/t.csv: the folder @/missing does not exist",
                 {"s.txt"}},
        BadInput{"TableOverTheScript",
                 [](const std::string& dir) { script(dir, kRunToTable); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--table", "@/s.txt"},
                 2,
                 "orbisduo: table @/s.txt: the same file as the script",
                 {"s.txt"},
                 {},
                 "",
                 [](const std::string& dir) { EXPECT_EQ(read_file(dir + "/s.txt"), kRunToTable); }},
        BadInput{"ShotIntoAMissingFolder",
                 [](const std::string& dir) { script(dir, "shot @/missing/x.png\n" + kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 4,
                 "orbisduo: shot @/missing/x.png: the folder @/missing does not exist",
                 {"s.txt"}},
        BadInput{"ShotOntoAFolder",
                 [](const std::string& dir) {
                   fs::create_directory(dir + "/x.png");
                   // The shot comes first and the run goes on after it fails: StandardErrorClosed
                   // uses the same order and still finds the beeps of the later steps in its log.
                   // The exit code has to stay 4 although the script ends with quit.
                   script(dir, "shot @/x.png\n" + kRun);
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 4,
                 "orbisduo: shot @/x.png: Is a directory",
                 {"s.txt", "x.png"}},
        BadInput{"ShotOntoADevice",
                 [](const std::string& dir) {
                   device(dir + "/null", 3);
                   // Writes to this device succeed and are dropped, so only the check of its type
                   // can make the shot fail.
                   script(dir, "shot @/null\n" + kRun);
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 4,
                 "orbisduo: shot @/null: not a regular file",
                 {"s.txt", "null"},
                 {},
                 "",
                 [](const std::string& dir) { still_a(dir, "null", S_IFCHR); }},
        BadInput{"ShotOntoAFifo",
                 [](const std::string& dir) {
                   fifo(dir + "/fifo");
                   script(dir, "shot @/fifo\n" + kRun);
                 },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 4,
                 "orbisduo: shot @/fifo: not a regular file",
                 {"s.txt", "fifo"},
                 {},
                 "",
                 [](const std::string& dir) { still_a(dir, "fifo", S_IFIFO); }},
        BadInput{
            "ShotOverTheScript",
            [](const std::string& dir) { script(dir, kRun + "shot @/s.txt\n"); },
            {"--headless", "--no-mouse", "--script", "@/s.txt"},
            2,
            "orbisduo: @/s.txt:" + std::to_string(std::count(kRun.begin(), kRun.end(), '\n') + 1) +
                ": shot @/s.txt: the same file as the script",
            {"s.txt"},
            {},
            "",
            [](const std::string& dir) {
              // The shot stands after quit, where a run would not reach it, yet it is refused with
              // its line number: the clash is found before the steps are played. The script's '@'
              // was replaced when it was written, hence with_folder here.
              EXPECT_EQ(read_file(dir + "/s.txt"), with_folder(kRun + "shot @/s.txt\n", dir));
            }},
        BadInput{
            "ShotOnAFullDisk",
            [](const std::string& dir) { script(dir, refused_steps() + "shot @/x.png\nquit\n"); },
            {"--headless", "--no-mouse", "--script", "@/s.txt"},
            4,
            "orbisduo: shot @/x.png: File too large",
            {"s.txt"},
            kSmallFiles},
        BadInput{"HelpOntoAFullDevice",
                 [](const std::string& dir) { device(dir + "/full", 7); },
                 {"--help"},
                 1,
                 "orbisduo: standard output cannot be written",
                 {"full"},
                 {},
                 "@/full"},
        BadInput{"HelpWithStandardOutputClosed",
                 nullptr,
                 {"--help"},
                 1,
                 "orbisduo: standard output cannot be written",
                 {},
                 closing(">&-")},
        // A failing shot's line, with standard error closed, in no file.
        BadInput{"StandardErrorClosed",
                 [](const std::string& dir) { script(dir, "shot @/missing/x.png\n" + kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/sound.log"},
                 4,
                 "",
                 {"s.txt", "sound.log"},
                 closing("2>&-"),
                 "",
                 only_speaker_lines},
        BadInput{"EveryStandardDescriptorClosed",
                 [](const std::string& dir) { script(dir, "shot @/missing/x.png\n" + kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/sound.log"},
                 4,
                 "",
                 {"s.txt", "sound.log"},
                 closing("<&- >&- 2>&-"),
                 "",
                 only_speaker_lines},
        // A picture file that is there but no picture: its line, and the
        // program goes on as with a whole one.
        BadInput{"PictureFileEmpty",
                 [](const std::string& dir) { picture_file(dir, ""); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 0,
                 "orbisduo: welt1.pic in @: empty",
                 {"s.txt"}},
        BadInput{"PictureFileCutShort",
                 [](const std::string& dir) { picture_file(dir, picture_cut_short()); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 0,
                 "orbisduo: welt1.pic in @: damaged, it ends inside a chunk",
                 {"s.txt"}},
        BadInput{"PictureFileOfNoise",
                 [](const std::string& dir) { picture_file(dir, noise()); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 0,
                 "orbisduo: welt1.pic in @: damaged, it ends inside a chunk",
                 {"s.txt"}},
        BadInput{"SoundLogNamedAsAMissingFolder",
                 [](const std::string& dir) { script(dir, kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log", "@/newdir/"},
                 4,
                 "orbisduo: sound log @/newdir/: the folder @/newdir/ does not exist",
                 {"s.txt"}},
        // Control bytes and a NUL of the user's, in a message: written out.
        BadInput{"ControlBytesInAKeyName",
                 [](const std::string& dir) { script(dir, "key \x1b[31mred\nquit\n"); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 2,
                 "orbisduo: @/s.txt:1: unknown key '\\x1B[31mred'",
                 {"s.txt"}},
        BadInput{"ANulInAKeyName",
                 [](const std::string& dir) { script(dir, with_nul("key a", "b\nquit\n")); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 2,
                 "orbisduo: @/s.txt:1: unknown key 'a\\x00b'",
                 {"s.txt"}},
        BadInput{"ANulInAShotsName",
                 [](const std::string& dir) { script(dir, with_nul("shot @/a", "b.png\nquit\n")); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt"},
                 2,
                 "orbisduo: @/s.txt:1: shot @/a\\x00b.png: a file name cannot hold a NUL byte",
                 {"s.txt"}},
        BadInput{"ControlBytesInAPathOnTheCommandLine",
                 [](const std::string& dir) { script(dir, kRun); },
                 {"--headless", "--no-mouse", "--script", "@/s.txt", "--sound-log",
                  "@/\x1b]0;x\x07/sound.log"},
                 4,
                 "orbisduo: sound log @/\\x1B]0;x\\x07/sound.log: the folder @/\\x1B]0;x\\x07 does "
                 "not exist",
                 {"s.txt"}}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// Without a display the start is refused before any output is opened.
TEST(BadInput, AFailedStartChangesNoFile) {
  // Both display variables are removed and SDL is held to its x11 driver, so it cannot fall back
  // on a driver that needs no screen.
  const std::string dir = make_temp_dir();
  write_file(dir, "sound.log", "the last lesson's log");
  write_file(dir, "steps.csv", "the last lesson's table");
  const RunResult r = run_command(
      {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", ORBISDUO_BINARY,
       "--sound-log", dir + "/sound.log", "--table", dir + "/steps.csv"},
      ORBISDUO_DATA_DIR);
  EXPECT_EQ(r.exit_code, 2) << r.err;
  // Only the end of the message is compared, since the reason before it comes from the system; the
  // count of newlines below keeps it to one line.
  EXPECT_NE(r.err.find(" (use --headless to run without a window)\n"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(read_file(dir + "/sound.log"), "the last lesson's log");
  EXPECT_EQ(read_file(dir + "/steps.csv"), "the last lesson's table");
  fs::remove_all(dir);
}

// The table is made beside its place before the sound log opens and put
// there after: a sound log that cannot be opened leaves the table as it was.
TEST(BadInput, ASoundLogThatCannotOpenLeavesTheTableAsItWas) {
  const std::string dir = make_temp_dir();
  write_file(dir, "steps.csv", "the last lesson's table");
  const RunResult r = run_command({ORBISDUO_BINARY, "--headless", "--sound-log",
                                   dir + "/missing/sound.log", "--table", dir + "/steps.csv"},
                                  ORBISDUO_DATA_DIR);
  EXPECT_EQ(r.exit_code, 4) << r.err;
  EXPECT_EQ(r.err, "orbisduo: sound log " + dir + "/missing/sound.log: the folder " + dir +
                       "/missing does not exist\n");
  EXPECT_EQ(read_file(dir + "/steps.csv"), "the last lesson's table");
  // The contents above show that the old table was not replaced; this shows that the new one made
  // beside it was removed.
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"steps.csv"})) << "no temporary file";
  fs::remove_all(dir);
}

TEST(BadInput, AShotThatFailsKeepsTheFileItWouldHaveReplaced) {
  const std::string dir = make_temp_dir();
  write_file(dir, "x.png", "the old picture");
  // refused_steps() and not kRun, because kRun ends with quit and the shot after it would not be
  // taken.
  script(dir, refused_steps() + "shot @/x.png\nquit\n");
  // The binary follows as $0, as in the cases above. The program is started in the data folder, so
  // the picture is not copied here and is missing from the names expected below.
  std::vector<std::string> argv = kSmallFiles;
  argv.insert(argv.end(),
              {ORBISDUO_BINARY, "--headless", "--no-mouse", "--script", dir + "/s.txt"});
  const RunResult r = run_command(argv, ORBISDUO_DATA_DIR);
  EXPECT_EQ(r.exit_code, 4) << r.err;
  EXPECT_EQ(read_file(dir + "/x.png"), "the old picture");
  // Fails if the part of the new picture written before the limit is left behind under another
  // name.
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"s.txt", "x.png"}));
  fs::remove_all(dir);
}

TEST(BadInput, TheLargestScriptsStayCompactInMemory) {
  // 16 MB of one `type` line, and of one short command a line.
  const std::string dir = make_temp_dir();
  // Exactly the largest size accepted; ScriptOver16MB is one byte longer and is refused.
  const std::size_t size = 16 * 1024 * 1024;
  // Five bytes of "type ", size - 6 of text and one newline make up the size exactly.
  write_file(dir, "type.txt", "type " + std::string(size - 6, 'x') + "\n");
  // At 6 bytes a line the loop stops at 2,796,202 lines, or 16,777,212 bytes, as one more would
  // pass the limit.
  std::string clicks;
  while (clicks.size() + 6 <= size) clicks += "click\n";
  write_file(dir, "clicks.txt", clicks);
  for (const char* name : {"type.txt", "clicks.txt"}) {
    const RunResult r = run_orbisduo({"--headless", "--script", dir + "/" + name});
    // Neither script has a quit, so 3 and the message below mean that it was accepted and played
    // to its end.
    EXPECT_EQ(r.exit_code, 3) << name << ": " << r.err;
    EXPECT_EQ(r.err, "orbisduo: input script ended\n") << name;
    // For the clicks this leaves the whole process about 70 bytes a line, so a step stored as an
    // object with strings of its own would soon go over.
    EXPECT_LT(r.max_rss_kb, 200'000) << name;
  }
  fs::remove_all(dir);
}

}  // namespace
