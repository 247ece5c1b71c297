// The input script language and the key codes it delivers.
#include "platform/session/script.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/interface/console.h"
#include "platform/interface/pc_keys.h"
#include "tests/support/test_machine.h"

namespace {

// Checks the input script from key names to delivered key presses. The parameterised test looks
// single names up with keys::from_name. The Script tests hand text to parse_script and expect
// either a ScriptError with a line number or a list of commands, each with a due time in
// microseconds. The Keyboard tests start a TestMachine with a script and read it back through
// KeyPressed, ReadKey and Delay, whose calls also move the virtual clock, so the order of calls
// decides the times that are expected.
struct KeyCase {
  const char* name;
  int ch;
  int scan;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyNameTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNameTest, DeliversThePcCodes) {
  const std::optional<vpc::KeyPress> press = keys::from_name(GetParam().name);
  ASSERT_TRUE(press) << GetParam().name;
  EXPECT_EQ(press->ch, GetParam().ch);
  // The scan code counts only when ch is 0, so the 0 in the scan column of the character keys is a
  // filler that is not compared.
  if (press->ch == 0) {
    EXPECT_EQ(press->scan, GetParam().scan);
  }
}

// The umlauts and ß expect their code page 437 codes. Ctrl with a letter gives its place in the
// alphabet (N is 14), Alt with a letter gives 0 and the scan code of the key's position (Q is 16,
// A is 30). The last four rows show that upper and lower case make no difference in names.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNameTest,
    ::testing::Values(KeyCase{"a", 'a', 0}, KeyCase{"#", '#', 0}, KeyCase{"?", '?', 0},
                      KeyCase{"ä", 132, 0}, KeyCase{"ö", 148, 0}, KeyCase{"ü", 129, 0},
                      KeyCase{"Ä", 142, 0}, KeyCase{"Ö", 153, 0}, KeyCase{"Ü", 154, 0},
                      KeyCase{"ß", 225, 0}, KeyCase{"Enter", 13, 0}, KeyCase{"Esc", 27, 0},
                      KeyCase{"Backspace", 8, 0}, KeyCase{"Tab", 9, 0}, KeyCase{"Space", 32, 0},
                      KeyCase{"Up", 0, 72}, KeyCase{"Down", 0, 80}, KeyCase{"Left", 0, 75},
                      KeyCase{"Right", 0, 77}, KeyCase{"Home", 0, 71}, KeyCase{"End", 0, 79},
                      KeyCase{"PgUp", 0, 73}, KeyCase{"PgDn", 0, 81}, KeyCase{"Ins", 0, 82},
                      KeyCase{"Del", 0, 83}, KeyCase{"F1", 0, 59}, KeyCase{"F10", 0, 68},
                      KeyCase{"Ctrl+A", 1, 0}, KeyCase{"Ctrl+Z", 26, 0}, KeyCase{"Alt+Q", 0, 16},
                      KeyCase{"Alt+P", 0, 25}, KeyCase{"Alt+A", 0, 30}, KeyCase{"Alt+L", 0, 38},
                      KeyCase{"Alt+Z", 0, 44}, KeyCase{"Alt+M", 0, 50}, KeyCase{"Alt+D", 0, 32},
                      KeyCase{"escape", 27, 0}, KeyCase{"f10", 0, 68}, KeyCase{"ctrl+n", 14, 0},
                      KeyCase{"alt+x", 0, 45}));

TEST(Script, BadLinesNameTheirLine) {
  struct Bad {
    const char* text;
    int line;
  };
  for (const Bad& b :
       {Bad{"jump 3\n", 1}, Bad{"\n# c\nwait x\n", 3}, Bad{"wait -1\n", 1},
        Bad{"wait 1111111111111111111111111111111111111111111111111111111111111111111"
            "11111111111111111111111111111111111111111111111111111111111111111111111"
            "11111111111111111111111111111111111111111111111111111111111111111111111"
            "11111111111111111111111111111111111111111111111111111111111111111111111"
            "1111111111111111111111111111111111111111111111111111111111111111\n",
            1},
        Bad{"key\n", 1}, Bad{"key Foo\n", 1}, Bad{"mouse 640 0\n", 1}, Bad{"mouse 1\n", 1},
        Bad{"click up\n", 1}, Bad{"shot\n", 1}, Bad{"shot a.png arrow\n", 1}, Bad{"quit now\n", 1},
        Bad{"type\n", 1}}) {
    try {
      vpc::parse_script(b.text);
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const vpc::ScriptError& e) {
      EXPECT_EQ(e.line, b.line) << b.text;
    }
  }
}

TEST(Script, AnyTextParsesOrIsABadLineNeverSomethingElse) {
  // Commands, words and bytes thrown together with a fixed seed.
  const std::vector<std::string> words = {
      "wait", "key",  "type", "mouse",   "press", "release", "click",
      "shot", "quit", "left", "pointer", "Enter", "Alt+",    "Ctrl+",
      "F1",   "#",    "-",    ".",       "1e9",   "\xC3",    "999999999999999999999",
      " ",    "\t",   "\n",   "\r"};
  // The standard fixes the output of mt19937, and the plain remainders below avoid the library's
  // distributions, which may differ between implementations. A failing round can therefore be
  // repeated anywhere.
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int parts = static_cast<int>(rng() % 12);
    for (int i = 0; i < parts; ++i) {
      if (rng() % 4 == 0) {
        text += static_cast<char>(rng() % 256);
      } else {
        text += words[rng() % words.size()];
        text += rng() % 3 == 0 ? "\n" : " ";
      }
    }
    // Only ScriptError is caught; an exception of another type leaves the test body and fails it.
    try {
      vpc::parse_script(text);
    } catch (const vpc::ScriptError& e) {
      EXPECT_GE(e.line, 1);
    }
  }
}

// Takes the commands out of the script in order until next() returns null. A ScriptError from
// parsing passes through to the caller.
std::vector<vpc::ScriptCommand> commands_of(const std::string& text) {
  vpc::Script script = vpc::parse_script(text);
  std::vector<vpc::ScriptCommand> commands;
  while (script.next() != nullptr) commands.push_back(script.take());
  return commands;
}

TEST(Script, WaitsAddUpAndCommentsAreIgnored) {
  const std::vector<vpc::ScriptCommand> c = commands_of(
      "# start\n\nkey a\nwait 1.5\nmouse 10 20 # there\nwait 2\ntype a b\nclick right\n");
  // Seven lines with words on them besides the first comment give four commands, because a wait
  // only moves the due time of what follows: 1.5 ms makes 1500, and 2 ms more makes 3500.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].due_us, 0);
  EXPECT_EQ(c[1].due_us, 1500);
  EXPECT_EQ(c[1].y, 20);
  EXPECT_EQ(c[2].due_us, 3500);
  EXPECT_EQ(c[2].kind, vpc::CommandKind::Type);
  EXPECT_EQ(c[2].text, "a b");
  EXPECT_EQ(c[3].button, 2);
  EXPECT_EQ(c[3].line, 8);
}

TEST(Script, OneCommentRuleForEveryCommand) {
  struct Case {
    const char* text;
    vpc::CommandKind kind;
    const char* text_or_key;  // the type text, shot file or key character
  };
  // A '#' starts a comment only after a blank and where no argument is still due: "key #" is the
  // hash key, "x#1.png" stays whole, and type keeps the rest of its line. The last case begins
  // with a UTF-8 byte order mark, which is skipped.
  for (const Case& c : {Case{"quit # done", vpc::CommandKind::Quit, ""},
                        Case{"click # c", vpc::CommandKind::Click, ""},
                        Case{"release\t# c", vpc::CommandKind::Release, ""},
                        Case{"key a # one two", vpc::CommandKind::Key, "a"},
                        Case{"key #", vpc::CommandKind::Key, "#"},
                        Case{"key # # the hash key", vpc::CommandKind::Key, "#"},
                        Case{"type a # b", vpc::CommandKind::Type, "a # b"},
                        Case{"shot x#1.png # c", vpc::CommandKind::Shot, "x#1.png"},
                        Case{"\xEF\xBB\xBFquit", vpc::CommandKind::Quit, ""}}) {
    const std::vector<vpc::ScriptCommand> commands = commands_of(c.text);
    ASSERT_EQ(commands.size(), 1u) << c.text;
    EXPECT_EQ(commands[0].kind, c.kind) << c.text;
    if (c.kind == vpc::CommandKind::Key) {
      EXPECT_EQ(commands[0].ch, c.text_or_key[0]) << c.text;
    } else {
      EXPECT_EQ(commands[0].text, c.text_or_key) << c.text;
    }
  }
  EXPECT_EQ(commands_of("wait 10 #c\nkey b\n").at(0).due_us, 10'000);
  // In "key # c" the hash is the key and c is one word too many; in the other three the '#'
  // touches the word before it and so belongs to that word.
  for (const char* bad : {"key # c", "mouse 1 2#3", "quit#", "wait 10#c"})
    EXPECT_THROW(vpc::parse_script(bad), vpc::ScriptError) << bad;
}

TEST(Script, AWaitIsAtMostADayAndTheWaitsAddUpExactly) {
  EXPECT_THROW(vpc::parse_script("wait 86400000.5\n"), vpc::ScriptError);
  EXPECT_THROW(vpc::parse_script("wait 999999999999\n"), vpc::ScriptError);
  std::string days;
  for (int i = 0; i < 10'000; ++i) days += "wait 86400000\n";
  const std::vector<vpc::ScriptCommand> c = commands_of(days + "key a\n");
  ASSERT_EQ(c.size(), 1u);
  // The sum, 864,000,000,000,000 microseconds, needs 64 bits; comparing for equality shows that no
  // rounding builds up over the 10,000 waits.
  EXPECT_EQ(c[0].due_us, 10'000 * std::int64_t{86'400'000'000});
}

TEST(Keyboard, ExtendedKeysGiveZeroThenScanCode) {
  TestMachine tm("key Up\nkey x\n");
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed()) << "the scan code is still owed";
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, BufferHoldsFifteenPressesAndDropsTheRest) {
  TestMachine tm("type abcdefghijklmnopqrstuvwxyz\n");
  EXPECT_TRUE(KeyPressed());
  std::string got;
  while (KeyPressed()) got += ReadKey();
  // Of 26 letters the first 15 stay. Those from p on are lost and not merely delayed, or the loop
  // would have collected them too.
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(Keyboard, ChecksAdvanceTheVirtualClockAndReadKeyWaitsForTheScript) {
  TestMachine tm("wait 250\nkey z\n");
  const std::int64_t start = tm.now_us();
  EXPECT_FALSE(KeyPressed());
  // A check that finds no key costs 10 microseconds, so a program polling in a loop still reaches
  // the script's next due time.
  EXPECT_EQ(tm.now_us() - start, 10);
  EXPECT_EQ(ReadKey(), 'z');
  EXPECT_GE(tm.now_us() - start, 250'000);
  EXPECT_LT(tm.now_us() - start, 250'100);
  EXPECT_THROW(ReadKey(), vpc::ProgramExit) << "the script has ended";
}

TEST(Keyboard, DelayAdvancesTheClockAndRunsDueCommands) {
  TestMachine tm("wait 5\nkey q\n", true, 100);
  const std::int64_t start = tm.now_us();
  Delay(10);
  EXPECT_EQ(tm.now_us() - start, 10'000);
  // The command falls due at 5 ms, inside the delay of 10 ms, and its key stays in the buffer
  // because Delay does not read it.
  EXPECT_EQ(vpc::machine().keys.size(), 1u);
}

}  // namespace
