// Stored screens: scripted headless runs of the real binary whose shots are
// compared colour number for colour number with tests/data/<name>.png, so
// that any drift of a font, a layout or a colour shows. On a mismatch the
// shot lands beside the stored one as <name>-ACTUAL.png and the first
// differing pixels are named. ORBISDUO_UPDATE_SCREENS=1 rewrites the stored
// screens on purpose, and the copies of them in docs/ that the README shows
// (look at them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cases.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

struct Screens {
  const char* name;
  std::vector<std::string> args;
  // Run in a folder of its own; each `shot NAME.png` line names a screen
  // (a worksheet picture too).
  std::string script;
  // Without it the program finds no picture file: a copy of the binary runs
  // in that folder, with no picture beside it.
  bool picture = true;
};

void PrintTo(const Screens& c, std::ostream* os) {
  *os << c.name;
}

// From the medieval picture through the title screen to the menu bar. With
// a mouse the splash screen takes a confirming key; without one any key ends
// it and stays for the bar, so it is a letter, which the bar ignores.
const std::string kToTheBar = "wait 500\nkey Space\nwait 3100\nkey Space\nwait 200\n";
const std::string kToTheBarByKeys = "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\n";

const Screens kScreens[] = {
    // The README's pictures (docs/), made at speed max.
    {"readme",
     {"--no-mouse", "--speed", "max"},
     read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots.script")},
    {"readme_english",
     {"--no-mouse", "--speed", "max", "--lang", "en"},
     read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-en.script")},
    // The README's lessons: Mars from the first of December 2026, and from the
    // first of June 2003, its loops on their ellipses.
    {"readme_date", {"--no-mouse"}, read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-date.script")},
    {"readme_2003", {"--no-mouse"}, read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-2003.script")},
    // The README's lesson with the clock: Mars from the first of December
    // 2026 run to its station, gone to the first of May 2027 with its time
    // marks, the simulation menu, the log of events; in English with the
    // mouse's step buttons.
    {"readme_clock",
     {"--no-mouse"},
     read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-clock.script")},
    {"readme_clock_english",
     {"--lang", "en"},
     read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-clock-en.script")},
    // The README's planets: the choice of them, Mercury's and Jupiter's
    // loops with the Earth's circle, Jupiter's three loops of 2025 to 2028
    // with their months and the log of their oppositions; in English the
    // choice and Saturn's loops with its disc.
    {"readme_planets",
     {"--no-mouse"},
     read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-planets.script")},
    {"readme_planets_english",
     {"--no-mouse", "--lang", "en"},
     read_file(ORBISDUO_SOURCE_DIR "/docs/screenshots-planets-en.script")},
    // The simplified model's measurements in English: planet symbols and
    // the readout on, a run of two years stopped.
    {"measurements_english",
     {"--no-mouse", "--lang", "en"},
     kToTheBarByKeys + "key Right\nkey Right\nkey Enter\nkey Enter\nkey PgDn\nkey Up\nkey Enter\n"
                       "key Esc\nwait 200\nkey Left\nkey Enter\nkey Enter\nwait 30000\n"
                       "key Space\nwait 100\nshot measurements-english.png\nquit\n"},
    // Schnell-Lauf, stopped after a while: the frozen picture.
    {"fast_run",
     {"--speed", "max"},
     kToTheBar + "key Right\nkey Enter\nkey End\nkey Enter\nwait 1500\n"
                 "key Space\nwait 100\nshot fast-run-frozen.png\nquit\n"},
    // Timing: 20 days is refused with two beeps, and the field shows it again.
    {"timing_refused",
     {},
     kToTheBar + "key Left\nkey Left\nkey Enter\nwait 200\ntype 20\n"
                 "key Enter\nwait 1000\nshot timing-refused.png\nquit\n"},
    // Hilfe, its last item.
    {"programm_info",
     {},
     kToTheBar + "key Left\nkey Enter\nkey End\nkey Enter\nwait 200\n"
                 "shot programm-info.png\nquit\n"},
    {"keyboard_only_bar",
     {"--no-mouse"},
     kToTheBarByKeys + "key Right\nwait 200\nshot keyboard-only-bar.png\nquit\n"},
    // The notice stands for two seconds after the warning sweep.
    {"missing_picture", {}, "wait 1500\nshot missing-picture.png\nquit\n", false},
};

std::vector<std::string> shots_of(const std::string& script) {
  static const std::regex shot(R"(^\s*shot\s+(\S+)\.png(\s+worksheet)?\s*$)");
  std::vector<std::string> names;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, shot)) names.push_back(m[1]);
  }
  return names;
}

// Empty when the two agree; else how many pixels differ, where, and the first.
std::string differences(const Shot& stored, const Shot& actual) {
  if (stored.width != actual.width || stored.height != actual.height)
    return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
           ", stored " + std::to_string(stored.width) + " x " + std::to_string(stored.height);
  int count = 0;
  int x1 = actual.width, y1 = actual.height, x2 = -1, y2 = -1;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (stored.at(x, y) == actual.at(x, y)) continue;
      if (++count <= 8)
        first += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): colour " +
                 std::to_string(actual.at(x, y)) + ", stored " + std::to_string(stored.at(x, y));
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + (count == 1 ? " pixel differs" : " pixels differ") + ", within (" +
         std::to_string(x1) + ", " + std::to_string(y1) + ") - (" + std::to_string(x2) + ", " +
         std::to_string(y2) + "); the first:" + first;
}

bool updating() {
  const char* update = std::getenv("ORBISDUO_UPDATE_SCREENS");
  return update != nullptr && std::string(update) == "1";
}

class StoredScreens : public ::testing::TestWithParam<Screens> {};

TEST_P(StoredScreens, LookAsStored) {
  const Screens& c = GetParam();
  const std::vector<std::string> names = shots_of(c.script);
  ASSERT_FALSE(names.empty()) << "the script takes no shot";

  const std::string dir = make_temp_dir();
  std::string binary = ORBISDUO_BINARY;
  if (!c.picture) {
    binary = dir + "/orbisduo";
    fs::copy_file(ORBISDUO_BINARY, binary);
  }
  std::vector<std::string> argv = {binary, "--headless", "--script",
                                   write_file(dir, "screens.script", c.script)};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const RunResult run = run_command(argv, dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path taken = fs::path(dir) / (name + ".png");
    const fs::path stored = fs::path(ORBISDUO_TEST_DATA) / (name + ".png");
    const fs::path beside = fs::path(ORBISDUO_TEST_DATA) / (name + "-ACTUAL.png");
    Shot actual;
    ASSERT_TRUE(read_shot(taken, actual)) << "no shot " << taken;
    if (updating()) {
      fs::copy_file(taken, stored, fs::copy_options::overwrite_existing);
      const fs::path shown = fs::path(ORBISDUO_SOURCE_DIR) / "docs" / (name + ".png");
      if (fs::exists(shown)) fs::copy_file(taken, shown, fs::copy_options::overwrite_existing);
      fs::remove(beside);
      continue;
    }
    Shot expected;
    std::string diff = read_shot(stored, expected) ? differences(expected, actual)
                                                   : "no stored screen " + stored.string();
    if (diff.empty()) {
      fs::remove(beside);
      continue;
    }
    fs::copy_file(taken, beside, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << name << ": " << diff << "\nthis run's screen: " << beside.string()
                  << "\n(ORBISDUO_UPDATE_SCREENS=1 stores this run's screens)";
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Headless, StoredScreens, ::testing::ValuesIn(kScreens), CaseName());

}  // namespace
