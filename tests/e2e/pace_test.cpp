// The pace of a default run on the virtual PC: how much of the Earth's circle
// the heliocentric window shows 1 s and 5 s after "Simulation Neu", at
// several speeds and time steps. The headless clock runs exactly as a window
// at that speed would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

// The heliocentric window's inside, and the Earth's trace colour there.
constexpr int kLeft = 5, kTop = 51, kRight = 317, kBottom = 369;
constexpr int kEarthColour = 11;

// Without a mouse: past the world picture and the splash (whose pictures
// take 250 ms each at 100 %, twice that at 50 %), optionally a time step set
// in the Timing dialogue or the planet symbols switched on, then Simulation
// Neu; shots 1 s and 5 s on.
std::string run_script(const std::string& dir, const std::string& time_step, bool symbols) {
  std::string script = "wait 500\nkey Space\nwait 1700\nkey a\nwait 1000\n";
  if (!time_step.empty())
    script += "key Right\nkey Right\nkey Right\nkey Right\nkey Enter\nwait 300\ntype " + time_step +
              "\nkey Enter\nwait 300\nkey Home\n";
  if (symbols)
    script += "key Right\nkey Right\nkey Enter\nkey Enter\nkey Esc\nwait 300\nkey Home\n";
  return script + "key Right\nkey Enter\nkey Enter\nwait 1000\nshot " + dir +
         "/one.png\nwait 4000\nshot " + dir + "/five.png\nquit\n";
}

std::vector<std::pair<int, int>> trace_pixels(const Shot& shot) {
  std::vector<std::pair<int, int>> pixels;
  for (int y = kTop; y <= kBottom; ++y)
    for (int x = kLeft; x <= kRight; ++x)
      if (shot.at(x, y) == kEarthColour) pixels.emplace_back(x, y);
  return pixels;
}

// The share of the full circle around (cx, cy) that the trace covers: all
// but the widest gap between the angles of its pixels.
double covered(const Shot& shot, double cx, double cy) {
  std::vector<double> angles;
  for (const auto& [x, y] : trace_pixels(shot)) angles.push_back(std::atan2(y - cy, x - cx));
  if (angles.size() < 2) return 0;
  std::sort(angles.begin(), angles.end());
  double widest = angles.front() + 2 * M_PI - angles.back();
  for (std::size_t i = 1; i < angles.size(); ++i)
    widest = std::max(widest, angles[i] - angles[i - 1]);
  return 1 - widest / (2 * M_PI);
}

struct PaceCase {
  const char* name;
  std::string speed;
  std::string time_step;  // days; empty: the default 0.25
  double one_least, one_most;
  double five_least, five_most;
  bool symbols = false;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
  *os << c.name;
}

class Pace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pace, DrawsTheEarthsCircleAtTheSpeedsPace) {
  const PaceCase& c = GetParam();
  const std::string dir = make_temp_dir();
  const RunResult r =
      run_orbisduo({"--headless", "--no-mouse", "--mute", "--speed", c.speed, "--script",
                    write_file(dir, "s.txt", run_script(dir, c.time_step, c.symbols))});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  Shot one, five;
  ASSERT_TRUE(read_shot(dir + "/one.png", one));
  ASSERT_TRUE(read_shot(dir + "/five.png", five));
  // The Earth's orbit is the circle of radius 1 around the window's centre.
  const double cx = (kLeft + kRight) / 2.0 + 0.5;
  const double cy = (kTop + kBottom) / 2.0;
  const double after_one = covered(one, cx, cy);
  const double after_five = covered(five, cx, cy);
  EXPECT_GE(after_one, c.one_least);
  EXPECT_LE(after_one, c.one_most);
  EXPECT_GE(after_five, c.five_least);
  EXPECT_LE(after_five, c.five_most);
  std::filesystem::remove_all(dir);
}

// At 100 % a default run covers about 100 days a second: a quarter of the
// circle after 1 s, all of it after 5 s. With the symbols, whose 10 ms holds
// set the pace, some 15 days a second (the symbol itself adds a little); the
// speed is the tempo of those holds too, so at 400 % four times as far.
INSTANTIATE_TEST_SUITE_P(
    Speeds, Pace,
    ::testing::Values(PaceCase{"At100", "100", "", 0.2, 0.33, 0.98, 1.0},
                      PaceCase{"At50", "50", "", 0.1, 0.17, 0.55, 0.8},
                      PaceCase{"At200", "200", "", 0.4, 0.66, 0.98, 1.0},
                      PaceCase{"OneDayStep", "100", "1", 0.98, 1.0, 0.98, 1.0},
                      PaceCase{"AtMax", "max", "", 0.98, 1.0, 0.98, 1.0},
                      PaceCase{"SymbolsAt100", "100", "", 0.04, 0.1, 0.19, 0.27, true},
                      PaceCase{"SymbolsAt400", "400", "", 0.13, 0.22, 0.78, 0.95, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The readout of the measurements costs its fields' drawing only when their
// text changes: a run with it keeps at least 70 % of the pace it has with the
// clock alone. Counted as the table's rows of ten seconds of a default run.
TEST(ReadoutPace, KeepsSeventyPercentOfThePaceWithTheClockAlone) {
  const std::string dir = make_temp_dir();
  const auto rows = [&dir](bool readout) {
    // Einstellung: Uhr (line 9), and Messwerte (line 11).
    std::string script =
        "wait 500\nkey Space\nwait 1700\nkey a\nwait 300\nkey Right\n"
        "key Right\nkey Enter\nkey PgDn\nkey Up\nkey Up\nkey Enter\n";
    if (readout) script += "key Down\nkey Down\nkey Enter\n";
    script += "key Esc\nwait 300\nkey Left\nkey Enter\nkey Enter\nwait 10000\nquit\n";
    const std::string table = dir + (readout ? "/readout.csv" : "/clock.csv");
    const RunResult r = run_orbisduo({"--headless", "--no-mouse", "--mute", "--script",
                                      write_file(dir, "s.txt", script), "--table", table});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string text = read_file(table);
    return std::count(text.begin(), text.end(), '\n') - 2;
  };
  const long clock_alone = rows(false);
  const long with_readout = rows(true);
  EXPECT_GT(clock_alone, 3000) << "about 360 steps a second";
  EXPECT_GE(with_readout, 0.7 * static_cast<double>(clock_alone))
      << with_readout << " of " << clock_alone;
  std::filesystem::remove_all(dir);
}

}  // namespace
