// Shots and reproducibility of headless runs of the real binary; the sound
// log, also to a FIFO or a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "platform/pixels/png_writer.h"
#include "platform/pixels/worksheet.h"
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

// Through the title screens to the time-step dialogue, where a step of 99
// days is refused `times` times, with two beeps each.
std::string refusals(int times) {
  std::string text =
      "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
      "key Right\nkey Enter\nwait 300\n";
  for (int i = 0; i < times; ++i) text += "type 99\nkey Enter\nwait 500\n";
  return text + "quit\n";
}

std::string read_all(int fd) {
  std::string text;
  char block[4096];
  for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;) text.append(block, n);
  return text;
}

TEST(SoundLog, GoesToAFifoOrATerminalOnPurposeLineForLine) {
  const std::string dir = make_temp_dir();
  const std::string script = write_file(dir, "s.txt", refusals(12));
  const auto run_to = [&](const std::string& log) {
    const RunResult r =
        run_orbisduo({"--headless", "--no-mouse", "--script", script, "--sound-log", log});
    EXPECT_EQ(r.exit_code, 0) << log << ": " << r.err;
    EXPECT_EQ(r.err, "") << log;
  };
  run_to(dir + "/sound.log");
  const std::string expected = read_file(dir + "/sound.log");
  ASSERT_GT(std::count(expected.begin(), expected.end(), '\n'), 40);

  const std::string fifo = dir + "/sound.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string from_fifo;
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    from_fifo = read_all(fd);
    close(fd);
  });
  run_to(fifo);
  // A program that never opened the FIFO would leave the reader waiting.
  const int release = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (release >= 0) close(release);
  reader.join();
  EXPECT_EQ(from_fifo, expected);

  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  run_to(ptsname(terminal));
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  std::string shown = read_all(terminal);
  close(terminal);
  shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
  EXPECT_EQ(shown, expected);
  std::filesystem::remove_all(dir);
}

// A reader that goes away: the log is cut, which ends the run with 4 and
// one line instead of the signal of a broken pipe.
TEST(SoundLog, AFifoWhoseReaderLeavesEndsTheRunWith4) {
  const std::string dir = make_temp_dir();
  const std::string fifo = dir + "/sound.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // A pipe of one page, never read: a log of more than that waits for the
  // reader, who leaves as soon as the first lines have come.
  fcntl(fd, F_SETPIPE_SZ, 4096);
  const pid_t pid = spawn_process({ORBISDUO_BINARY, "--headless", "--no-mouse", "--script",
                                   write_file(dir, "s.txt", refusals(100)), "--sound-log", fifo},
                                  {}, ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
  ASSERT_GT(pid, 0);
  pollfd ready{fd, POLLIN, 0};
  EXPECT_EQ(poll(&ready, 1, 10'000), 1);
  close(fd);
  int status = 0;
  for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) != pid; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (kill(pid, SIGKILL) == 0) waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal, or did not end";
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(read_file(dir + "/err.txt"), "orbisduo: sound log " + fifo + ": Broken pipe\n");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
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

// Worksheet pictures of the screens a teacher prints: a run frozen with its
// symbols, quadrilateral and clock, a pull-down over it and a help text.
// Little ink, and no solid patch of ink larger than a symbol.
TEST(Worksheets, APrintedScreenIsMostlyPaperWithNoSolidPatchOfInk) {
  const std::string dir = make_temp_dir();
  // To the bar; Einstellung: symbols, quadrilateral and clock on; Simulation
  // Neu for four seconds, frozen; then Datei open; then Hilfe, Grundfunktion.
  const auto sheet = [&](const char* name) { return "shot " + dir + "/" + name + " worksheet\n"; };
  const std::string script =
      "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\nkey Right\nkey Right\nkey Enter\n"
      "key Enter\nkey Down\nkey Down\nkey Enter\nkey PgDn\nkey Up\nkey Enter\nkey Esc\n"
      "wait 200\nkey Left\nkey Enter\nkey Enter\nwait 4000\nkey Space\nwait 100\n" +
      sheet("run.png") + "key a\nwait 200\nkey Left\nkey Enter\nwait 100\n" + sheet("menu.png") +
      "key Esc\nwait 200\nkey Left\nkey Enter\nkey Enter\nwait 100\n" + sheet("help.png") +
      "key Space\nwait 100\nquit\n";
  const RunResult r =
      run_orbisduo({"--headless", "--no-mouse", "--script", write_file(dir, "s.txt", script)});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* name : {"run.png", "menu.png", "help.png"}) {
    SCOPED_TRACE(name);
    Shot sheet;
    ASSERT_TRUE(read_shot(dir + "/" + name, sheet));
    ASSERT_EQ(sheet.width, vpc::kWorksheetWidth);
    ASSERT_EQ(sheet.palette.size(), vpc::kPrintPalette.size());
    // Every colour but the paper's is dark (the palette's own test), so the
    // dark pixels are the ink.
    long ink = 0;
    // The side of the largest square of ink (of any colours) that ends at
    // each pixel of the row above and of this one.
    std::vector<int> above(static_cast<std::size_t>(sheet.width), 0);
    std::vector<int> row(above.size(), 0);
    int largest = 0;
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        const bool inked = sheet.at(x, y) != vpc::kPaper;
        ink += inked;
        const auto i = static_cast<std::size_t>(x);
        row[i] = !inked ? 0 : x == 0 ? 1 : 1 + std::min({row[i - 1], above[i], above[i - 1]});
        largest = std::max(largest, row[i]);
      }
      std::swap(row, above);
    }
    const double share = static_cast<double>(ink) / (sheet.width * sheet.height);
    std::cout << name << ": " << 100 * share << " % ink, largest solid patch " << largest
              << " print pixels\n";
    if (std::string(name) == "run.png") {
      EXPECT_LT(share, 0.10);
    }
    // A symbol's disc holds a square of 7 screen pixels.
    EXPECT_LT(largest, vpc::kAreaSquare * vpc::kWorksheetScale);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
