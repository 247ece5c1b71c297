// Whole sessions with the real binary, once by keyboard alone and once by
// mouse: start, model choice, new run, stop, continue, fast run, settings,
// symbol type, the medieval picture, restart and end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

namespace {

// The start of each pass: the world picture waits for a key, the splash for
// another. Without a mouse the splash's key stays for the menu bar, so it is
// one the bar ignores.
std::string start(const std::string& dir, const std::string& name, bool mouse) {
  return "wait 500\nshot " + dir + "/" + name + "_world.png\nkey Space\nwait 1700\nkey " +
         (mouse ? "Enter" : "a") + "\nwait 300\nshot " + dir + "/" + name + ".png\n";
}

std::string shot(const std::string& dir, const std::string& name) {
  return "wait 400\nshot " + dir + "/" + name + ".png\n";
}

// Stops a run and, after a shot of the frozen picture, releases it.
std::string stop_run(const std::string& dir, const std::string& name, bool mouse) {
  const std::string act = mouse ? "click\n" : "key a\n";
  return "wait 3000\n" + act + shot(dir, name) + act + "wait 100\n";
}

std::string keyboard_session(const std::string& d) {
  return start(d, "app1", false) +
         // Datei, Reales System.
         "key Enter\nkey Down\nkey Enter\n" + shot(d, "real") +
         // The bar opens on Simulation: Simulation Neu.
         "key Enter\nkey Enter\n" + stop_run(d, "run", false) +
         // Simulation weiter, highlighted after the run.
         "key Enter\nkey Enter\n" + stop_run(d, "continued", false) +
         // Schnell-Lauf, the menu's last line.
         "key Enter\nkey PgDn\nkey Enter\n" + stop_run(d, "fast", false) +
         // Einstellung: Planeten-Symbole on, Gitternetz off, leave.
         "key Right\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n" +
         shot(d, "settings") +
         // Symbol-Art: Buchstaben.
         "key Right\nkey Enter\nkey Up\nkey Enter\n" + shot(d, "symbols") +
         // Datei, Welt im Mittelalter, a key for the page turn.
         "key Home\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n" +
         shot(d, "medieval") + "key Space\n" + shot(d, "after_medieval") +
         // Datei, Ende, Neustart.
         "key Enter\nkey PgDn\nkey Enter\nkey Enter\n" + start(d, "app2", false) +
         // Datei, Ende, Programm beenden.
         "key Enter\nkey PgDn\nkey Enter\nkey Down\nkey Enter\n";
}

// Pull-down rows are hit from y = 12 i to 12 i + 11; every menu puts the
// pointer on its highlighted line or title when it opens.
std::string mouse_session(const std::string& d) {
  const std::string go = "wait 150\n";
  const auto at = [&go](int x, int y) {
    return go + "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" + go;
  };
  const std::string click = "click\n";
  return start(d, "app1", true) +
         // The bar stands on Datei: Reales System.
         click + at(60, 30) + click + shot(d, "real") +
         // The bar stands on Simulation: Simulation Neu.
         click + at(150, 18) + click + stop_run(d, "run", true) +
         // Simulation weiter lies under the pointer when the menu opens.
         click + go + click + stop_run(d, "continued", true) +
         // Schnell-Lauf, the menu's seventh line.
         click + at(150, 90) + click + stop_run(d, "fast", true) +
         // Einstellung: Planeten-Symbole, Gitternetz, then up onto the bar.
         at(250, 5) + click + at(300, 18) + click + at(300, 54) + click + at(300, 3) +
         shot(d, "settings") +
         // Symbol-Art: Buchstaben.
         at(360, 5) + click + at(380, 18) + click + shot(d, "symbols") +
         // Datei, Welt im Mittelalter, a click for the page turn.
         at(50, 5) + click + at(60, 78) + click + shot(d, "medieval") + click +
         shot(d, "after_medieval") +
         // Datei, Ende, Neustart (under the pointer).
         click + at(60, 102) + click + go + click + start(d, "app2", true) +
         // Datei, Ende, Programm beenden.
         click + at(60, 102) + click + at(60, 30) + click;
}

int count_in(const Shot& s, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.at(x, y) == colour;
  return n;
}

int count_not_black_in(const Shot& s, int x1, int y1, int x2, int y2) {
  return (x2 - x1 + 1) * (y2 - y1 + 1) - count_in(s, x1, y1, x2, y2, 0);
}

// The menu-bar title `i` (1..6) is in inverse video: its bar begins 2
// pixels right of the title's box.
bool title_highlighted(const Shot& s, int i) {
  return s.at(107 * (i - 1) + 3, 3) == 15;
}

// The legend's second line: the Earth in light cyan in the simplified model,
// Venus in light green in the real one.
int legend_second_colour(const Shot& s) {
  return s.at(40, 422);
}

class Session : public ::testing::TestWithParam<bool> {};

TEST_P(Session, RunsFromStartToEnd) {
  const bool mouse = GetParam();
  ASSERT_TRUE(std::filesystem::exists(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic"))
      << "the world picture is built beside the binary";
  const std::string dir = make_temp_dir();
  const std::string script = mouse ? mouse_session(dir) : keyboard_session(dir);
  std::vector<std::string> args = {"--headless", "--mute", "--script",
                                   write_file(dir, "session.txt", script)};
  if (!mouse) args.push_back("--no-mouse");
  const RunResult r = run_orbisduo(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;

  Shot app1, real, run, continued, fast, settings, symbols, world, medieval, after_medieval, app2;
  ASSERT_TRUE(read_shot(dir + "/app1.png", app1));
  ASSERT_TRUE(read_shot(dir + "/real.png", real));
  ASSERT_TRUE(read_shot(dir + "/run.png", run));
  ASSERT_TRUE(read_shot(dir + "/continued.png", continued));
  ASSERT_TRUE(read_shot(dir + "/fast.png", fast));
  ASSERT_TRUE(read_shot(dir + "/settings.png", settings));
  ASSERT_TRUE(read_shot(dir + "/symbols.png", symbols));
  ASSERT_TRUE(read_shot(dir + "/app1_world.png", world));
  ASSERT_TRUE(read_shot(dir + "/medieval.png", medieval));
  ASSERT_TRUE(read_shot(dir + "/after_medieval.png", after_medieval));
  ASSERT_TRUE(read_shot(dir + "/app2.png", app2));

  // The application screen under the bar, which opens on Datei; the
  // simplified model, with the grid in the world windows.
  EXPECT_EQ(count_in(app1, 0, 14, 639, 14, 14), 640) << "the bar's yellow frame";
  EXPECT_TRUE(title_highlighted(app1, 1));
  EXPECT_FALSE(title_highlighted(app1, 2));
  EXPECT_EQ(legend_second_colour(app1), 11);
  EXPECT_GT(count_not_black_in(app1, 10, 60, 310, 360), 0);

  // The real model chosen: its legend, and the bar on Simulation.
  EXPECT_EQ(legend_second_colour(real), 10);
  EXPECT_TRUE(title_highlighted(real, 2));
  EXPECT_FALSE(title_highlighted(real, 1));

  // The run left the Earth's trace (light cyan) in the heliocentric window;
  // continuing added to it.
  const int trace = count_in(run, 5, 51, 317, 369, 11);
  EXPECT_GT(trace, 100);
  EXPECT_GE(count_in(continued, 5, 51, 317, 369, 11), trace);

  // The fast run drew the screen anew: no traces, only the symbols.
  EXPECT_LT(count_in(fast, 5, 51, 317, 369, 11), trace / 10) << trace;

  // Without the grid the world windows are drawn empty; the bar is back on
  // Einstellung.
  EXPECT_EQ(count_not_black_in(settings, 10, 60, 310, 360), 0);
  EXPECT_TRUE(title_highlighted(settings, 3));
  EXPECT_TRUE(title_highlighted(symbols, 4));

  // The file menu shows the picture as at the start, without the caption
  // that the start writes in the strip on the right.
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 586; ++x) differing += world.at(x, y) != medieval.at(x, y);
  EXPECT_EQ(differing, 0);
  int caption = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 586; x < 640; ++x) caption += world.at(x, y) == 12 && medieval.at(x, y) != 12;
  EXPECT_GT(caption, 0);

  // After it: the real model's legend, the bar on Datei.
  EXPECT_EQ(legend_second_colour(after_medieval), 10);
  EXPECT_TRUE(title_highlighted(after_medieval, 1));

  // The restart brings back the very screen of the first start.
  EXPECT_EQ(app1.pixels, app2.pixels);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ByKeyboardAndByMouse, Session, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mouse" : "keyboard_only"; });

}  // namespace
