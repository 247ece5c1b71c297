// The command line: both forms of a value, the short options, what is
// refused, and the table that the usage, the help and the man page follow.
#include "entry/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct Parsed {
  bool ok = false;
  vpc::CommandLine options;
  std::string error;
};

Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "orbisduo");
  Parsed p;
  p.ok = vpc::parse_command_line(static_cast<int>(args.size()), args.data(), p.options, p.error);
  return p;
}

TEST(CommandLine, ValuesComeAsNextArgumentOrAfterEquals) {
  for (const auto& args : {std::vector<const char*>{"--script", "a b.txt", "--scale", "2",
                                                    "--shot-dir", "x=y", "--sound-log", "s"},
                           std::vector<const char*>{"--script=a b.txt", "--scale=2",
                                                    "--shot-dir=x=y", "--sound-log=s"}}) {
    const Parsed p = parse(args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.script_path, "a b.txt");
    EXPECT_EQ(p.options.scale, 2);
    EXPECT_EQ(p.options.shot_dir, "x=y");
    EXPECT_EQ(p.options.sound_log_path, "s");
  }
}

TEST(CommandLine, FlagsAndShortForms) {
  const Parsed p = parse({"--headless", "--no-mouse", "--mute", "--fullscreen", "-h", "-V"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.headless && p.options.no_mouse && p.options.mute && p.options.fullscreen &&
              p.options.help && p.options.version);
}

TEST(CommandLine, RefusesWithOneLineNamingTheProblem) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frobnicate=1"}, "unknown option '--frobnicate=1'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hV"}, "unknown option '-hV'"},
      {{"-"}, "unknown option '-'"},
      {{"headless"}, "unknown option 'headless'"},
      {{"--mute=yes"}, "option --mute takes no value"},
      {{"--script"}, "option --script needs a value"},
      {{"--script="}, "option --script needs a value"},
      {{"--scale", ""}, "option --scale needs a value"},
      {{"--scale=0"}, "bad value '0' for --scale (1 to 8)"},
      {{"--scale", "9"}, "bad value '9' for --scale (1 to 8)"},
      {{"--scale=2x"}, "bad value '2x' for --scale (1 to 8)"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

const std::string kManPage = ORBISDUO_SOURCE_DIR "/application/install/orbisduo.1.in";

// The options that the man page describes, each in an item of its own: the
// names after "\-\-" in the lines that follow ".TP".
std::set<std::string> man_page_options() {
  std::ifstream in(kManPage);
  std::set<std::string> names;
  std::string line;
  bool item = false;
  while (std::getline(in, line)) {
    if (item) {
      for (std::size_t at = line.find("\\-\\-"); at != std::string::npos;
           at = line.find("\\-\\-", at + 1)) {
        std::string name;
        for (std::size_t i = at + 4; i < line.size() && line[i] != ' ' && line[i] != '"'; ++i)
          if (line[i] != '\\') name += line[i];
        names.insert(name);
      }
    }
    item = line == ".TP";
  }
  return names;
}

// Every option of the table is in the usage, the help and the man page, and
// the man page describes no option that the table lacks.
TEST(CommandLine, UsageHelpAndManPageFollowTheTable) {
  const std::string usage = vpc::usage();
  const std::string help = vpc::help();
  std::set<std::string> in_man_page = man_page_options();
  ASSERT_FALSE(in_man_page.empty()) << kManPage;
  EXPECT_EQ(usage.rfind("usage: orbisduo [--headless]", 0), 0u) << usage;
  EXPECT_EQ(help.rfind(usage, 0), 0u);
  for (const vpc::Option& o : vpc::command_line_options()) {
    const std::string name = "--" + std::string(o.name);
    EXPECT_NE(usage.find("[" + name), std::string::npos) << name;
    EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_EQ(in_man_page.erase(std::string(o.name)), 1u) << name << " is not in the man page";
  }
  for (const std::string& name : in_man_page)
    ADD_FAILURE() << "the man page describes --" << name << ", which the program lacks";
}

}  // namespace
