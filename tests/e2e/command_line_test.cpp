// The binary's command line, script errors and exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

// Starts the real binary as a child process and judges it by exit code, standard output, standard
// error and the files it leaves. Refused options and unreadable or faulty scripts must end with 2,
// a script that runs out without `quit` with 3, and a normal end with 0. The option cases come
// from a parameter table, while the other tests write small scripts into fresh temporary folders.
// Two tests also pin down where the picture is looked for, using the sound log as evidence.
struct BadCommandLine {
  std::vector<std::string> args;
  std::string names;
  // GoogleTest finds this by argument-dependent lookup and prints the expected fragment for a
  // failing case instead of the struct's raw bytes.
  friend void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.names; }
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, NamesTheProblemAndExits2) {
  RunResult r = run_orbisduo(GetParam().args);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(GetParam().names), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("usage: orbisduo"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLineTest,
    ::testing::Values(
        BadCommandLine{{"--frobnicate"}, "--frobnicate"},
        BadCommandLine{{"--headless", "--scale", "9"}, "'9'"},
        BadCommandLine{{"--headless", "--scale=two"}, "'two'"},
        BadCommandLine{{"--headless", "--script"}, "--script"},
        BadCommandLine{{"--headless", "--lang=fr"}, "'fr' for --lang (de, en)"},
        BadCommandLine{{"--headless", "--lang"}, "--lang"},
        BadCommandLine{{"--headless", "--scaling", "soft"}, "'soft'"},
        BadCommandLine{{"--headless", "--date", "2026-02-29"}, "'2026-02-29' for --date"},
        BadCommandLine{{"--headless", "--date=1899-12-31"}, "'1899-12-31'"},
        BadCommandLine{{"--headless", "--date", "2101-01-01"}, "'2101-01-01'"},
        BadCommandLine{{"--headless", "--date", "01.12.2026"}, "'01.12.2026'"},
        BadCommandLine{{"--headless", "--date", "tomorrow"}, "'tomorrow'"},
        BadCommandLine{{"--headless", "--date"}, "--date"},
        BadCommandLine{{"--headless", "--planets", "mercury,venus"},
                       "'mercury,venus' for --planets"},
        BadCommandLine{{"--headless", "--planets=pluto,mars"}, "'pluto,mars'"},
        BadCommandLine{{"--headless", "--planets", "jupiter"}, "'jupiter'"},
        BadCommandLine{{"--headless", "--planets", "venus,mars,saturn"}, "'venus,mars,saturn'"},
        BadCommandLine{{"--headless", "--planets"}, "--planets"}));

TEST(CommandLine, HelpAndVersionExit0) {
  for (const char* option : {"--help", "-h"}) {
    RunResult help = run_orbisduo({option});
    EXPECT_EQ(help.exit_code, 0) << option;
    // With a start position of 0, `rfind` can match at index 0 alone, so this demands that the
    // output begins with the usage line.
    EXPECT_EQ(help.out.rfind("usage: orbisduo", 0), 0u) << option;
    EXPECT_NE(help.out.find("--sound-log FILE"), std::string::npos) << option;
  }
  for (const char* option : {"--version", "-V"}) {
    RunResult version = run_orbisduo({option});
    EXPECT_EQ(version.exit_code, 0) << option;
    EXPECT_EQ(version.out, std::string("orbisduo ") + ORBISDUO_VERSION + "\n") << option;
  }
}

// Started in a folder of its own, the program takes its picture from beside
// the binary, and the script, the shot and the sound log from that folder.
TEST(CommandLine, RelativePathsAreTheCallersAndThePictureIsFoundBesideTheBinary) {
  const std::string elsewhere = make_temp_dir();
  const std::string script = "wait 500\nshot start.png\nquit\n";
  write_file(elsewhere, "start.script", script);
  const RunResult there =
      run_orbisduo({"--headless", "--script=start.script", "--sound-log", "sound.log"}, elsewhere);
  ASSERT_EQ(there.exit_code, 0) << there.err;
  // An empty log stands for a found picture: the next test shows that a missing one makes a
  // warning sound, which is logged.
  EXPECT_EQ(read_file(elsewhere + "/sound.log"), "") << "the picture was not found";

  const std::string dir = make_temp_dir();
  const RunResult in_build = run_orbisduo(
      {"--headless", "--script",
       write_file(dir, "start.script", "wait 500\nshot " + dir + "/start.png\nquit\n")});
  ASSERT_EQ(in_build.exit_code, 0) << in_build.err;
  const std::string shot = read_file(elsewhere + "/start.png");
  // Two empty strings would pass the comparison below, so the shot must first prove to have
  // content.
  EXPECT_FALSE(shot.empty());
  EXPECT_EQ(shot, read_file(dir + "/start.png")) << "the same picture as in the build folder";
}

// A tree installed with another prefix, or moved whole: the binary in
// TREE/bin, the data folder at its place relative to it (empty at first),
// and a folder of the caller's to start it in.
struct MovedInstallation {
  MovedInstallation() {
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(ORBISDUO_BINARY, binary);
  }
  ~MovedInstallation() {
    std::filesystem::remove_all(tree);
    std::filesystem::remove_all(caller);
  }
  MovedInstallation(const MovedInstallation&) = delete;
  MovedInstallation& operator=(const MovedInstallation&) = delete;
  // The data folders the binary searches, as it names them.
  std::string data_folders() const {
    return std::string(ORBISDUO_INSTALLED_DATA_DIR) + ", " + data.string() + ", " + bin.string();
  }

  const std::filesystem::path tree = std::filesystem::canonical(make_temp_dir());
  const std::filesystem::path bin = tree / "bin";
  const std::filesystem::path data = (bin / ORBISDUO_RELATIVE_DATA_DIR).lexically_normal();
  const std::string binary = (bin / "orbisduo").string();
  const std::string caller = std::filesystem::canonical(make_temp_dir()).string();
};

// The binary finds the picture in the data folder at its place relative to
// the binary's folder. Where there is none anywhere, the notice's start
// names the folders searched, in order, in one line on standard error.
TEST(CommandLine, ThePictureIsFoundInAMovedInstallationOrTheSearchedFoldersAreNamed) {
  const MovedInstallation moved;
  write_file(moved.caller, "start.script", "wait 1500\nquit\n");
  const std::vector<std::string> argv = {moved.binary, "--headless", "--script=start.script",
                                         "--sound-log=sound.log"};
  const RunResult nothing = run_command(argv, moved.caller);
  ASSERT_EQ(nothing.exit_code, 0) << nothing.err;
  EXPECT_NE(read_file(moved.caller + "/sound.log"), "") << "the warning sounds";
  EXPECT_EQ(nothing.err, "orbisduo: welt1.pic not found in " + moved.caller + ", " +
                             moved.data_folders() + "\n");

  std::filesystem::copy_file(std::filesystem::path(ORBISDUO_DATA_DIR) / "welt1.pic",
                             moved.data / "welt1.pic");
  const RunResult found = run_command(argv, moved.caller);
  ASSERT_EQ(found.exit_code, 0) << found.err;
  EXPECT_EQ(read_file(moved.caller + "/sound.log"), "") << "the picture was not found";
  EXPECT_EQ(found.err, "");
}

// --page names the browser page where the installation put it, in a moved
// tree too, and never one in the working folder; where there is none, it
// names the folders searched and exits 2.
TEST(CommandLine, PageNamesTheInstalledBrowserPageOrTheFoldersSearched) {
  const MovedInstallation moved;
  write_file(moved.caller, "orbisduo.html", "not the installed page");
  const std::vector<std::string> argv = {moved.binary, "--page"};
  const RunResult nothing = run_command(argv, moved.caller);
  EXPECT_EQ(nothing.exit_code, 2);
  EXPECT_EQ(nothing.out, "");
  EXPECT_EQ(nothing.err, "orbisduo: orbisduo.html, the browser page, not found in " +
                             moved.data_folders() + "\n");

  write_file(moved.data.string(), "orbisduo.html", "<!doctype html>");
  const RunResult found = run_command(argv, moved.caller);
  EXPECT_EQ(found.exit_code, 0) << found.err;
  EXPECT_EQ(found.out, (moved.data / "orbisduo.html").string() + "\n");
  EXPECT_EQ(found.err, "");
}

TEST(Script, BadLineIsReportedWithFileAndLineBeforeStart) {
  const std::string dir = make_temp_dir();
  const std::string shot = dir + "/never.png";
  const std::string path =
      write_file(dir, "bad.txt", "# a comment\nshot " + shot + "\nwait 10\nkey NoSuchKey\n");
  RunResult r = run_orbisduo({"--headless", "--script", path});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("orbisduo: " + path + ":4: "), std::string::npos) << r.err;
  Shot s;
  EXPECT_FALSE(read_shot(shot, s)) << "the program must not have started";
}

TEST(Script, MissingScriptFileExits2) {
  RunResult r = run_orbisduo({"--headless", "--script", "/nonexistent/script.txt"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(Script, QuitExits0AndEndOfScriptExits3) {
  const std::string dir = make_temp_dir();
  RunResult quit = run_orbisduo({"--headless", "--script", write_file(dir, "q.txt", "quit\n")});
  EXPECT_EQ(quit.exit_code, 0) << quit.err;
  // Without `quit` the script simply runs out after its wait, which has an exit code of its own
  // and a message, so callers can tell it from an intended end.
  RunResult ended =
      run_orbisduo({"--headless", "--script", write_file(dir, "e.txt", "wait 100\n")});
  EXPECT_EQ(ended.exit_code, 3);
  EXPECT_NE(ended.err.find("orbisduo: input script ended"), std::string::npos) << ended.err;
}

}  // namespace
