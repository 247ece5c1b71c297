// The real system at a date from the command line: --date with a date and
// with today, and every restart coming back to it; its planets from
// --planets.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

// The title screens, then the clock switched on, a run of a fifth of a
// second (some twelve years, short of 2100, where a run stops), its frozen
// picture; Datei, Ende, Neustart, and the application screen again.
const std::string kToTheBar = "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\n";
const std::string kRunWithClock = kToTheBar + "shot app1.png\n" +
                                  // Einstellung: Uhr (its fourth line from the end) on.
                                  "key Right\nkey Right\nkey Enter\nkey PgDn\nkey Up\nkey Up\n"
                                  "key Up\n"
                                  "key Enter\n"
                                  "key Esc\nwait 100\n"
                                  // Simulation Neu, stopped.
                                  "key Left\nkey Enter\nkey Enter\nwait 200\nkey Space\n"
                                  "wait 100\nshot run.png\nkey a\nwait 100\n"
                                  // Datei, Ende, Neustart.
                                  "key Home\nkey Enter\nkey PgDn\nkey Enter\nkey Enter\n" +
                                  kToTheBar + "shot app2.png\nquit\n";

struct Shots {
  Shot app1, run, app2;
};

// The run of kRunWithClock with these options added.
Shots run_with(const std::vector<std::string>& options) {
  const std::string dir = make_temp_dir();
  std::vector<std::string> args = {"--headless", "--no-mouse",
                                   "--speed",    "max",
                                   "--script",   write_file(dir, "date.script", kRunWithClock)};
  args.insert(args.end(), options.begin(), options.end());
  const RunResult r = run_orbisduo(args, dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  Shots shots;
  EXPECT_TRUE(read_shot(dir + "/app1.png", shots.app1));
  EXPECT_TRUE(read_shot(dir + "/run.png", shots.run));
  EXPECT_TRUE(read_shot(dir + "/app2.png", shots.app2));
  std::filesystem::remove_all(dir);
  return shots;
}

std::string host_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The legend's second line: Venus in light green in the real model; its
// fourth: Mars in light red.
int legend_second_colour(const Shot& s) {
  return s.at(40, 422);
}
int legend_fourth_colour(const Shot& s) {
  return s.at(40, 458);
}

// Pixels of the clock box that differ between two shots.
int clock_differences(const Shot& a, const Shot& b) {
  int n = 0;
  for (int y = 400; y <= 440; ++y)
    for (int x = 280; x <= 440; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

TEST(SkyDate, StartsWithTheRealSystemAtTheDateAndEveryRestartComesBackToIt) {
  const Shots dated = run_with({"--date", "2026-12-01"});
  EXPECT_EQ(legend_second_colour(dated.app1), 10);
  EXPECT_EQ(dated.app1.pixels, dated.app2.pixels);
  const Shots later = run_with({"--date=2027-01-01"});
  EXPECT_GT(clock_differences(dated.run, later.run), 0) << "another date on the clock";
  const Shots plain = run_with({});
  EXPECT_EQ(legend_second_colour(plain.app1), 11) << "the simplified model";
}

TEST(SkyDate, TodayIsTheHostsDateHeadlessToo) {
  const std::string before = host_today();
  const Shots today = run_with({"--date", "today"});
  const Shots given = run_with({"--date", before});
  if (host_today() != before) GTEST_SKIP() << "the date changed during the test";
  EXPECT_EQ(today.run.pixels, given.run.pixels);
}

// The planets of --planets are the real system's from the start, in any
// order, and after every restart; the model of the start stays what --date
// makes it. Venus and Mars named are the planets of no --planets.
TEST(StartPlanets, TheRealSystemShowsThemFromTheStartAndAfterEveryRestart) {
  const Shots chosen = run_with({"--date", "2026-12-01", "--planets", "jupiter,mercury"});
  EXPECT_EQ(legend_second_colour(chosen.app1), 7) << "Mercury in light grey";
  EXPECT_EQ(legend_fourth_colour(chosen.app1), 6) << "Jupiter in brown";
  EXPECT_EQ(chosen.app1.pixels, chosen.app2.pixels);
  const Shots simplified = run_with({"--planets=mercury,saturn"});
  EXPECT_EQ(legend_second_colour(simplified.app1), 11) << "the simplified model, its Earth";
  const Shots named = run_with({"--date", "2026-12-01", "--planets", "venus,mars"});
  const Shots unnamed = run_with({"--date", "2026-12-01"});
  EXPECT_EQ(legend_fourth_colour(named.app1), 12);
  EXPECT_EQ(named.run.pixels, unnamed.run.pixels);
}

}  // namespace
