// The binary's command line, script errors and exit codes.
#include <gtest/gtest.h>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

struct BadCommandLine {
  std::vector<std::string> args;
  std::string names;
  friend void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.names; }
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, NamesTheProblemAndExits2) {
  RunResult r = run_orbisduo(GetParam().args);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(GetParam().names), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("usage: orbisduo"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Options, BadCommandLineTest,
                         ::testing::Values(BadCommandLine{{"--frobnicate"}, "--frobnicate"},
                                           BadCommandLine{{"--headless", "--scale", "9"}, "'9'"},
                                           BadCommandLine{{"--headless", "--scale", "two"},
                                                          "'two'"},
                                           BadCommandLine{{"--headless", "--script"}, "--script"}));

TEST(CommandLine, HelpAndVersionExit0) {
  RunResult help = run_orbisduo({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("usage: orbisduo"), std::string::npos);
  RunResult version = run_orbisduo({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("orbisduo ", 0), 0u);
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
  RunResult ended =
      run_orbisduo({"--headless", "--script", write_file(dir, "e.txt", "wait 100\n")});
  EXPECT_EQ(ended.exit_code, 3);
  EXPECT_NE(ended.err.find("orbisduo: input script ended"), std::string::npos) << ended.err;
}

}  // namespace
