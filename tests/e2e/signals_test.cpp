// SIGINT, SIGTERM and SIGHUP end the program in order: exit code 128 + the
// signal's number, and a sound log and a table whose every line is whole;
// also while it waits for the reader of a sound log that is a FIFO.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/run_program.h"

namespace {

using std::chrono::milliseconds;

// Through the title screens to the time-step dialogue, where a step of 99
// days is refused again and again, each time with two beeps.
std::string beeping(int times = 40) {
  std::string text =
      "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
      "key Right\nkey Enter\nwait 300\n";
  for (int i = 0; i < times; ++i) text += "type 99\nkey Enter\nwait 450\n";
  return text + "quit\n";
}

struct Ended {
  bool exited = false;
  int code = -1;
};

using Clock = std::chrono::steady_clock;

// Polls `ready` every 5 ms until it holds, for at most 20 s (a loaded host's
// start included).
template <typename Ready>
bool poll_until(Ready ready) {
  const auto deadline = Clock::now() + milliseconds(20'000);
  while (!ready()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

int lines_in(const std::string& path) {
  const std::string text = read_file(path);
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Whether the process has taken `signal` over (its handler is installed) and
// sleeps in a wait of the system's.
bool waits_with_handler(pid_t pid, int signal) {
  std::istringstream status(read_file("/proc/" + std::to_string(pid) + "/status"));
  bool sleeping = false;
  unsigned long long caught = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("State:", 0) == 0)
      sleeping = line.find_first_not_of(" \t", 6) == line.find('S', 6);
    if (line.rfind("SigCgt:", 0) == 0) caught = std::stoull(line.substr(7), nullptr, 16);
  }
  return sleeping && ((caught >> (signal - 1)) & 1) != 0;
}

// Sends `signal` once `ready` holds, then waits for the end.
template <typename Ready>
std::optional<Ended> signal_and_wait(pid_t pid, int signal, Ready ready) {
  EXPECT_TRUE(poll_until(ready)) << "the moment for the signal did not come";
  kill(pid, signal);
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(10'000);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return Ended{WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    std::this_thread::sleep_for(milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

class SignalTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalTest, EndsTheWindowWith128PlusTheSignalAndTheSoundLogWhole) {
  const int signal = GetParam();
  const std::string dir = make_temp_dir();
  const std::string log = dir + "/sound.log";
  const pid_t pid = spawn_process(
      {ORBISDUO_BINARY, "--no-mouse", "--script", write_file(dir, "s.txt", beeping()),
       "--sound-log", log},
      with_window_environment({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}),
      ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
  ASSERT_GT(pid, 0);
  // In the middle of the beeps: once two are in the log.
  const std::optional<Ended> ended =
      signal_and_wait(pid, signal, [&] { return lines_in(log) >= 4; });
  const std::string err = read_file(dir + "/err.txt");
  if (err.find("this build has no window") != std::string::npos) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "built without the window back end";
  }
  ASSERT_TRUE(ended.has_value()) << "the program did not end";
  EXPECT_TRUE(ended->exited) << "ended by the signal instead of exiting";
  EXPECT_EQ(ended->code, 128 + signal) << err;
  EXPECT_EQ(err, "");

  const std::string text = read_file(log);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  const std::regex whole(R"(\d+\.\d{3} (sound \d+|nosound))");
  int count = 0;
  std::string last;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_TRUE(std::regex_match(line, whole)) << line;
    last = line;
  }
  EXPECT_GE(count, 2) << "some beeps came before the signal";
  EXPECT_NE(last.find("nosound"), std::string::npos) << "the speaker ends silent";
  std::filesystem::remove_all(dir);
}

TEST_P(SignalTest, EndsAHeadlessRunWith128PlusTheSignal) {
  const int signal = GetParam();
  const std::string dir = make_temp_dir();
  // A run that goes on for a day of the virtual clock.
  const std::string script =
      "wait 500\nkey Space\nwait 1700\nkey a\nwait 300\nkey Right\nkey Enter\nkey Enter\n"
      "wait 86400000\nquit\n";
  const std::string table = dir + "/steps.csv";
  const pid_t pid = spawn_process({ORBISDUO_BINARY, "--headless", "--no-mouse", "--script",
                                   write_file(dir, "s.txt", script), "--table", table},
                                  {}, ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
  ASSERT_GT(pid, 0);
  // Once the run is on: rows beyond the header and the model's line.
  const std::optional<Ended> ended =
      signal_and_wait(pid, signal, [&] { return lines_in(table) >= 3; });
  ASSERT_TRUE(ended.has_value()) << "the program did not end";
  EXPECT_TRUE(ended->exited);
  EXPECT_EQ(ended->code, 128 + signal) << read_file(dir + "/err.txt");
  // The table holds every step up to the end, each row whole.
  const std::string text = read_file(table);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  int rows = 0;
  for (std::string line; std::getline(lines, line);)
    if (line[0] != '#' && line[0] != 't') {
      EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 24) << line;
      ++rows;
    }
  EXPECT_GT(rows, 0);
  std::filesystem::remove_all(dir);
}

// The sound log a FIFO: no reader comes, or one that never reads and lets
// a page of the log (a quarter of it) fill its pipe. The wait for it ends
// with the signal too.
TEST_P(SignalTest, EndsAWaitForTheSoundLogsReaderWith128PlusTheSignal) {
  const int signal = GetParam();
  const std::string dir = make_temp_dir();
  const std::string fifo = dir + "/sound.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a reader that stops reading" : "no reader");
    const int fd = reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (reader) fcntl(fd, F_SETPIPE_SZ, 4096);
    const pid_t pid = spawn_process({ORBISDUO_BINARY, "--headless", "--no-mouse", "--script",
                                     write_file(dir, "s.txt", beeping(100)), "--sound-log", fifo},
                                    {}, ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
    ASSERT_GT(pid, 0);
    // Once it waits: headless, the program sleeps only there.
    const std::optional<Ended> ended =
        signal_and_wait(pid, signal, [&] { return waits_with_handler(pid, signal); });
    if (fd >= 0) close(fd);
    ASSERT_TRUE(ended.has_value()) << "the program did not end";
    EXPECT_TRUE(ended->exited);
    EXPECT_EQ(ended->code, 128 + signal);
    EXPECT_EQ(read_file(dir + "/err.txt"), "");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGINT    ? "SIGINT"
                                  : info.param == SIGTERM ? "SIGTERM"
                                                          : "SIGHUP";
                         });

}  // namespace
