// The real window under a virtual X server: what the window shows against the
// headless shots of the same script, the host mouse at scale 2, the
// screenshot key, and the speaker's samples through SDL's disk audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "application/measurements.h"
#include "platform/pixels/scaling.h"
#ifdef ORBISDUO_HAS_WINDOW
#include "platform/sdl/window_icon.h"
#endif
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/window_harness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Window pixels that differ from the shot scaled by `scale`, colour numbers
// through the shot's palette; every pixel when the capture failed.
long differences(const std::vector<std::uint32_t>& rgb, const Place& place, int scale,
                 const Shot& shot) {
  if (rgb.size() != static_cast<std::size_t>(place.width) * place.height ||
      place.width != shot.width * scale || place.height != shot.height * scale)
    return static_cast<long>(place.width) * place.height;
  long count = 0;
  for (int y = 0; y < place.height; ++y) {
    for (int x = 0; x < place.width; ++x) {
      const auto& c = shot.palette.at(shot.at(x / scale, y / scale));
      const std::uint32_t want = (c[0] << 16) | (c[1] << 8) | c[2];
      if (rgb[static_cast<std::size_t>(y) * place.width + x] != want) ++count;
    }
  }
  return count;
}

// The deadline for something the program is about to show: long enough for
// a loaded host, and only ever reached by a test that fails.
Clock::time_point soon() {
  return Clock::now() + milliseconds(10'000);
}

// Polls `done` every 20 ms until it holds, at most until `deadline`; whether
// it held.
template <typename Done>
bool poll_until(Done done, Clock::time_point deadline) {
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

// Captures the window until it shows `shot`; the differences of the last
// capture (0 when it did).
long wait_for_picture(const VirtualDisplay& display, const Place& place, int scale,
                      const Shot& shot, Clock::time_point deadline) {
  long last = 0;
  do {
    last = differences(display.capture(place), place, scale, shot);
    if (last == 0) return 0;
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return last;
}

bool digits(const std::string& s, std::size_t from, std::size_t count) {
  if (s.size() < from + count) return false;
  return std::all_of(s.begin() + from, s.begin() + from + count,
                     [](char c) { return c >= '0' && c <= '9'; });
}

// orbisduo-YYYYMMDD-HHMMSS.png, or with a number -N before .png.
bool is_screenshot_name(const std::string& name) {
  const std::string stem = "orbisduo-";
  if (name.rfind(stem, 0) != 0 || !digits(name, 9, 8) || name.size() < 28 || name[17] != '-' ||
      !digits(name, 18, 6))
    return false;
  const std::string rest = name.substr(24);
  if (rest == ".png") return true;
  return rest.size() > 5 && rest[0] == '-' && digits(rest, 1, rest.size() - 5) &&
         rest.substr(rest.size() - 4) == ".png";
}

Shot load_shot(const std::string& path) {
  Shot shot;
  EXPECT_TRUE(read_shot(path, shot)) << path;
  return shot;
}

// The same script run headless, for its shots.
void run_headless(const std::string& script, bool mouse) {
  const std::string dir = make_temp_dir();
  std::vector<std::string> args = {"--headless", "--script", write_file(dir, "s.txt", script)};
  if (!mouse) args.push_back("--no-mouse");
  const RunResult r = run_orbisduo(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  fs::remove_all(dir);
}

// The program in the window on its own virtual display, muted.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->ready()) << "Xvfb did not start, or has no XTest";
    dir_ = make_temp_dir();
  }
  void TearDown() override {
    program_.reset();
    display_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts the program with `script` at `scale` and waits for its window;
  // skips when this build has no window. True when the window is there.
  bool started(const std::string& script, int scale, std::vector<std::string> extra = {},
               int width = 0, int height = 0) {
    start(script, scale, std::move(extra), width > 0 ? width : 640 * scale,
          height > 0 ? height : 480 * scale);
    return place_.window != 0;
  }

  // The program's environment: its display, and what a test adds.
  std::map<std::string, std::string> environment() const {
    std::map<std::string, std::string> env = with_window_environment(extra_env_);
    env["DISPLAY"] = display_->name();
    env["SDL_VIDEODRIVER"] = "x11";
    return env;
  }

  // A screen of this size instead, with a window manager that knows full
  // screen; false where none is installed.
  bool use_screen(int width, int height) {
    program_.reset();
    display_ = std::make_unique<VirtualDisplay>(width, height, true);
    return display_->ready();
  }

 private:
  void start(const std::string& script, int scale, std::vector<std::string> extra, int width,
             int height) {
    std::vector<std::string> args = launcher_;
    args.insert(args.end(), {ORBISDUO_BINARY, "--mute", "--scale", std::to_string(scale),
                             "--script", write_file(dir_, "window.txt", script)});
    args.insert(args.end(), extra.begin(), extra.end());
    program_ = std::make_unique<Process>(args, environment(), ORBISDUO_DATA_DIR, dir_ + "/out.txt",
                                         dir_ + "/err.txt");
    EXPECT_TRUE(program_->started());
    const auto deadline = soon();
    while (Clock::now() < deadline) {
      if (auto place = display_->find_window(width, height)) {
        place_ = *place;
        return;
      }
      if (program_->exited()) break;
      std::this_thread::sleep_for(milliseconds(10));
    }
    if (err().find("this build has no window") != std::string::npos) {
      GTEST_SKIP() << "built without the window back end";
    } else {
      ADD_FAILURE() << "no window appeared: " << err();
    }
  }

 protected:
  std::string out() const { return read_file(dir_ + "/out.txt"); }
  std::string err() const { return read_file(dir_ + "/err.txt"); }

  // Host keys, given by their X names, with the pointer over the middle of
  // the window (the keyboard's focus follows it). The program takes them in
  // their order whenever it comes to read them.
  void keys(std::initializer_list<const char*> names) const {
    screen().move_pointer(place_.x + place_.width / 2, place_.y + place_.height / 2);
    for (const char* name : names) screen().press_key(name);
  }

  // The window's close button, then the program's end.
  void expect_end_by_close(int expected_code = 0) {
    screen().close_windows();
    const std::optional<int> code = program_->wait(milliseconds(10'000));
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, expected_code) << err();
  }

  const VirtualDisplay& screen() const { return *display_; }

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<Process> program_;
  std::string dir_;
  Place place_;
  std::map<std::string, std::string> extra_env_;
  // The command the program is started through, when not directly.
  std::vector<std::string> launcher_;
};

// The script of a window whose keys the test gives as it sees the pictures:
// it only ends the program, a minute on, when a failing test has not.
const std::string kKeysFromTheTest = "wait 60000\nquit\n";

// Headless, without a mouse: the world picture, then through the title
// screen to the menu bar, and the Datei menu opened.
std::string world_and_menu(const std::string& dir) {
  return "wait 1500\nshot " + dir + "/world.png\nwait 1000\nkey Space\nwait 300\nkey a\n" +
         "wait 300\nkey Enter\nwait 300\nshot " + dir + "/menu.png\nwait 2600\nquit\n";
}

TEST_F(WindowTest, ShowsTheHeadlessPictureScaledPixelForPixel) {
  const std::string headless = make_temp_dir();
  run_headless(world_and_menu(headless), false);
  const Shot world = load_shot(headless + "/world.png");
  const Shot menu = load_shot(headless + "/menu.png");
  fs::remove_all(headless);

  // The lean way (Xvfb has no GPU), and SDL's renderer when asked for.
  for (const char* renderer : {"", "opengl"}) {
    SCOPED_TRACE(*renderer ? "through SDL's renderer" : "through the window's surface");
    if (*renderer) extra_env_["SDL_RENDER_DRIVER"] = renderer;
    if (!started(kKeysFromTheTest, 2, {"--no-mouse"})) return;
    EXPECT_EQ(place_.x, 0);
    EXPECT_EQ(place_.y, (1024 - 960) / 2);
    EXPECT_EQ(wait_for_picture(screen(), place_, 2, world, soon()), 0) << "the world picture";
    keys({"space", "a", "Return"});
    EXPECT_EQ(wait_for_picture(screen(), place_, 2, menu, soon()), 0) << "the Datei menu";
    expect_end_by_close();
  }
}

// With a mouse, through the world picture and the title screen to the menu
// bar: headless, where the pointer moves over the Hilfe title and clicks
// there.
constexpr int kHilfeX = 561;
constexpr int kHilfeY = 6;

std::string to_the_menu_bar(const std::string& mouse_part) {
  return "wait 300\nkey Space\nwait 300\nkey Space\n" + mouse_part + "wait 5000\nquit\n";
}

TEST_F(WindowTest, AHostClickAtScale2LandsOnTheScreenPixelUnderIt) {
  const std::string headless = make_temp_dir();
  run_headless(
      to_the_menu_bar("wait 1000\nshot " + headless + "/bar.png pointer\nmouse " +
                      std::to_string(kHilfeX) + " " + std::to_string(kHilfeY) +
                      "\nwait 100\nshot " + headless + "/over.png pointer\nclick\nwait 300\nshot " +
                      headless + "/open.png pointer\n"),
      true);
  const Shot bar = load_shot(headless + "/bar.png");
  const Shot over = load_shot(headless + "/over.png");
  const Shot open = load_shot(headless + "/open.png");
  fs::remove_all(headless);

  if (!started(kKeysFromTheTest, 2)) return;
  keys({"space", "space"});
  ASSERT_EQ(wait_for_picture(screen(), place_, 2, bar, soon()), 0) << "the menu bar";
  // Window pixel (2x+1, 2y+1) lies inside screen pixel (x, y): the pointer
  // drawn there shows where the mouse landed.
  screen().move_pointer(place_.x + 2 * kHilfeX + 1, place_.y + 2 * kHilfeY + 1);
  EXPECT_EQ(wait_for_picture(screen(), place_, 2, over, soon()), 0) << "the pointer over Hilfe";
  screen().tap();
  EXPECT_EQ(wait_for_picture(screen(), place_, 2, open, soon()), 0) << "the Hilfe menu";
  expect_end_by_close();
}

// Headless with a mouse: the menu bar with its pointer, without and with it
// drawn in.
std::string menu_bar_shots(const std::string& dir) {
  return "wait 300\nkey Space\nwait 300\nkey Space\nwait 500\nshot " + dir + "/bar.png\nshot " +
         dir + "/bar_pointer.png pointer\nquit\n";
}

TEST_F(WindowTest, F12SavesWhatTheWindowShowsWithoutThePointer) {
  const std::string headless = make_temp_dir();
  run_headless(menu_bar_shots(headless), true);
  const Shot bar = load_shot(headless + "/bar.png");
  const Shot bar_pointer = load_shot(headless + "/bar_pointer.png");
  fs::remove_all(headless);
  ASSERT_NE(bar.pixels, bar_pointer.pixels) << "the pointer must show for this test";

  const std::string shots = dir_ + "/shots";
  fs::create_directory(shots);
  if (!started(kKeysFromTheTest, 1, {"--shot-dir", shots})) return;
  // The pointer where the program has it, in the middle.
  keys({"space", "space"});
  ASSERT_EQ(wait_for_picture(screen(), place_, 1, bar_pointer, soon()), 0);
  // Taken twice, in the same second or not: two files, none overwritten.
  // (A press right after the release would count as the key's repeat.)
  screen().press_key("F12");
  std::this_thread::sleep_for(milliseconds(50));
  screen().press_key("F12");
  EXPECT_TRUE(poll_until(
      [&] {
        const std::string printed = out();
        return std::count(printed.begin(), printed.end(), '\n') >= 2;
      },
      soon()));
  expect_end_by_close();

  std::vector<std::string> lines;
  std::istringstream out_lines(out());
  for (std::string line; std::getline(out_lines, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << out();
  std::vector<std::string> printed;
  for (const std::string& line : lines) {
    const std::string prefix = "orbisduo: Bildschirmfoto gespeichert unter ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    printed.push_back(line.substr(prefix.size()));
  }
  EXPECT_NE(printed[0], printed[1]);
  for (const std::string& path : printed) {
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(shots));
    EXPECT_TRUE(is_screenshot_name(fs::path(path).filename().string())) << path;
    Shot saved;
    ASSERT_TRUE(read_shot(path, saved)) << path;
    EXPECT_EQ(saved.palette, bar.palette);
    EXPECT_EQ(saved.pixels, bar.pixels) << path;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 2);
}

TEST_F(WindowTest, F12IntoAFolderThatCannotBeWrittenSaysSoOnceGoesOnAndEndsWith4) {
  const std::string headless = make_temp_dir();
  run_headless(menu_bar_shots(headless), true);
  const Shot bar_pointer = load_shot(headless + "/bar_pointer.png");
  fs::remove_all(headless);

  // Below a plain file: no user can write there, root neither.
  const std::string blocked = write_file(dir_, "plain", "") + "/shots";
  if (!started(kKeysFromTheTest, 1, {"--shot-dir", blocked})) return;
  keys({"space", "space"});
  ASSERT_EQ(wait_for_picture(screen(), place_, 1, bar_pointer, soon()), 0);
  screen().press_key("F12");
  EXPECT_TRUE(poll_until([&] { return !err().empty(); }, soon()));
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(differences(screen().capture(place_), place_, 1, bar_pointer), 0)
      << "the picture stays as it was";
  expect_end_by_close(4);
  EXPECT_EQ(out(), "");
  const std::string message = err();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find(blocked), std::string::npos) << message;
}

// Full screen on the screens of projectors: the fit picture fills the
// height, and a page pixel lands on its screen area; what the window shows
// is the headless picture through the fit filter, pixel for pixel.
TEST_F(WindowTest, FullScreenOnAProjectorFillsItsHeightWithTheFitPicture) {
  const std::string headless = make_temp_dir();
  run_headless(world_and_menu(headless), false);
  const Shot world = load_shot(headless + "/world.png");
  fs::remove_all(headless);
  static vpc::Picture page;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) page[y][x] = world.at(x, y);

  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1366, 768}, Size{1280, 720}, Size{1024, 768}}) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    if (!use_screen(size.width, size.height))
      GTEST_SKIP() << "no window manager (matchbox-window-manager) for full screen";
    if (!started(kKeysFromTheTest, 1, {"--no-mouse", "--fullscreen"}, size.width, size.height))
      return;
    const vpc::PictureLayout layout = vpc::layout_for(size.width, size.height, vpc::Scaling::Fit);
    EXPECT_GE(layout.height * 100, size.height * 95);
    vpc::FramePainter painter;
    painter.set_output(size.width, size.height, vpc::Scaling::Fit);
    std::vector<std::uint32_t> want(static_cast<std::size_t>(size.width) * size.height);
    painter.paint(page, vpc::Rows::all(), want.data(), size.width);
    for (std::uint32_t& p : want) p &= 0xFFFFFF;
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(poll_until(
        [&] {
          shown = screen().capture(place_);
          return shown == want;
        },
        soon()))
        << "the window is not the fit picture";
    // A few page pixels at their places: the corners and the middle.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}}) {
      const vpc::ScreenPoint p = vpc::output_point(layout, x, y);
      const auto& c = world.palette.at(world.at(x, y));
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[static_cast<std::size_t>(p.y) * size.width + p.x],
                (c[0] << 16) | (c[1] << 8) | c[2])
          << x << "," << y;
    }
    expect_end_by_close();
  }
}

// Without a mouse: through the title screens, the symbols and the
// quadrilateral switched on, a new run that goes on for half a minute; with
// `shots`, kRunShots shots 4 ms apart three seconds into the run, over more
// than one step.
constexpr int kRunShots = 12;
std::string run_with_symbols(const std::string& shots) {
  std::string script =
      "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\nkey Right\nkey Right\nkey Enter\n"
      "key Enter\nkey Down\nkey Down\nkey Enter\nkey Esc\nwait 200\nkey Left\nkey Enter\n"
      "key Enter\nwait 3000\n";
  for (int i = 0; i < kRunShots && !shots.empty(); ++i)
    script += "shot " + shots + "/" + std::to_string(i) + ".png\nwait 4\n";
  return script + "wait 30000\nquit\n";
}

// The heliocentric window: the Earth's light blue symbol, and the white
// lines of the quadrilateral over the white that always stands there.
constexpr int kHelioX0 = 5, kHelioY0 = 51, kHelioX1 = 317, kHelioY1 = 369;

struct RunLook {
  int earth = 0;
  int white = 0;
};

RunLook look_at_run(const std::vector<std::uint8_t>& colours) {
  RunLook look;
  for (int y = kHelioY0; y <= kHelioY1; ++y)
    for (int x = kHelioX0; x <= kHelioX1; ++x) {
      const std::uint8_t c = colours[static_cast<std::size_t>(y) * 640 + x];
      look.earth += c == 9;
      look.white += c == 15;
    }
  return look;
}

// A capture of the window at scale 1 as colour numbers, in the
// heliocentric window only (255: a colour outside the palette).
std::vector<std::uint8_t> colours_of(const std::vector<std::uint32_t>& rgb, const Shot& shot) {
  std::vector<std::uint8_t> colours(rgb.size(), 255);
  std::map<std::uint32_t, std::uint8_t> number;
  for (std::size_t n = 0; n < shot.palette.size(); ++n) {
    const auto& c = shot.palette[n];
    number[static_cast<std::uint32_t>((c[0] << 16) | (c[1] << 8) | c[2])] =
        static_cast<std::uint8_t>(n);
  }
  for (int y = kHelioY0; y <= kHelioY1 && rgb.size() == 640u * 480u; ++y)
    for (int x = kHelioX0; x <= kHelioX1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
      if (const auto found = number.find(rgb[i]); found != number.end()) colours[i] = found->second;
    }
  return colours;
}

TEST_F(WindowTest, AfterglowShowsARunsSymbolsAndQuadrilateralTogether) {
  // Headless: the run's two states, symbols or quadrilateral, and the white
  // that both have.
  const std::string headless = make_temp_dir();
  run_headless(run_with_symbols(headless), false);
  // One shot with the symbols, and the one without them that shows the
  // most of the quadrilateral.
  Shot a;
  Shot b;
  int b_white = -1;
  for (int i = 0; i < kRunShots; ++i) {
    Shot shot = load_shot(headless + "/" + std::to_string(i) + ".png");
    const RunLook look = look_at_run(shot.pixels);
    if (look.earth > 0 && a.pixels.empty()) a = std::move(shot);
    if (look.earth == 0 && look.white > b_white) {
      b_white = look.white;
      b = std::move(shot);
    }
  }
  fs::remove_all(headless);
  ASSERT_FALSE(a.pixels.empty()) << "no shot with the symbols";
  ASSERT_FALSE(b.pixels.empty()) << "no shot without the symbols";
  const RunLook look_a = look_at_run(a.pixels);
  const RunLook look_b = look_at_run(b.pixels);
  int steady_white = 0;
  for (int y = kHelioY0; y <= kHelioY1; ++y)
    for (int x = kHelioX0; x <= kHelioX1; ++x) steady_white += a.at(x, y) == 15 && b.at(x, y) == 15;
  const int figure_white = std::max(look_a.white, look_b.white) - steady_white;
  ASSERT_GT(figure_white, 100) << "the quadrilateral's lines";

  for (const bool afterglow : {true, false}) {
    SCOPED_TRACE(afterglow ? "with afterglow" : "--no-afterglow");
    std::vector<std::string> extra = {"--no-mouse"};
    if (!afterglow) extra.push_back("--no-afterglow");
    if (!started(run_with_symbols(""), 1, extra)) return;
    // The captures begin once the run shows its figure on the application
    // screen (its menu bar and the windows' titles as in the headless shot):
    // a new run's figure starts as a line along the x axis, which XOR draws
    // twice and so erases.
    const auto figure_shown = [&] {
      const std::vector<std::uint32_t> rgb = screen().capture(place_);
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 640; ++x) {
          const auto& c = a.palette.at(a.at(x, y));
          if (rgb.size() != 640u * 480u ||
              rgb[static_cast<std::size_t>(y) * 640 + x] !=
                  static_cast<std::uint32_t>((c[0] << 16) | (c[1] << 8) | c[2]))
            return false;
        }
      return look_at_run(colours_of(rgb, a)).white >= steady_white + figure_white / 2;
    };
    ASSERT_TRUE(poll_until(figure_shown, soon())) << "the run's figure";
    int both = 0;
    std::ostringstream looks;
    constexpr int kCaptures = 20;
    for (int i = 0; i < kCaptures; ++i) {
      const RunLook look = look_at_run(colours_of(screen().capture(place_), a));
      both += look.earth >= 10 && look.white >= steady_white + figure_white / 2;
      looks << " " << look.earth << "/" << look.white - steady_white;
      std::this_thread::sleep_for(milliseconds(37 + 11 * (i % 3)));
    }
    // The page never holds both at once: without the afterglow no frame
    // shows them together. With it, a host that keeps the program from the
    // processor for longer than the pacer waits for it (50 ms while it draws
    // between its delays) may show one frame of what was drawn meanwhile;
    // the next frame joins both again (the pacer's tests check its rules on
    // a host under load).
    const std::string shown = "symbol pixels / figure pixels of each capture:" + looks.str() +
                              " (figure " + std::to_string(figure_white) + ")";
    if (afterglow)
      EXPECT_GE(both, kCaptures - 1) << shown;
    else
      EXPECT_EQ(both, 0) << shown;
    program_->terminate();
    program_->wait(milliseconds(3000));
  }
}

// Without a mouse, to the menu bar: from about 1100 ms on it waits there.
const std::string kToTheBarByKeys = "wait 500\nkey Space\nwait 300\nkey a\nwait 300\n";

// A teacher's look at pull-downs: 20 times the Datei menu opened and closed
// by its keys, the window captured every few milliseconds meanwhile. Every
// capture shows the bar or the whole pull-down (as the headless shots show
// them), never a frame between: not with the afterglow and not without.
TEST_F(WindowTest, APullDownOpensAndClosesWithoutAFrameBetween) {
  const std::string headless = make_temp_dir();
  run_headless(kToTheBarByKeys + "shot " + headless + "/bar.png\nkey Enter\nwait 300\nshot " +
                   headless + "/menu.png\nquit\n",
               false);
  const Shot bar = load_shot(headless + "/bar.png");
  const Shot menu = load_shot(headless + "/menu.png");
  fs::remove_all(headless);

  // Both as the window shows them, 0xRRGGBB row by row.
  const auto as_shown = [](const Shot& shot) {
    std::vector<std::uint32_t> rgb;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const auto& c = shot.palette.at(shot.at(x, y));
        rgb.push_back((c[0] << 16) | (c[1] << 8) | c[2]);
      }
    return rgb;
  };
  const std::vector<std::uint32_t> bar_shown = as_shown(bar);
  const std::vector<std::uint32_t> menu_shown = as_shown(menu);

  for (const bool afterglow : {true, false}) {
    SCOPED_TRACE(afterglow ? "with afterglow" : "--no-afterglow");
    std::vector<std::string> extra = {"--no-mouse"};
    if (!afterglow) extra.push_back("--no-afterglow");
    if (!started(kToTheBarByKeys + "wait 60000\nquit\n", 1, extra)) return;
    screen().move_pointer(place_.x + 320, place_.y + 240);
    ASSERT_EQ(wait_for_picture(screen(), place_, 1, bar, soon()), 0) << "the menu bar";
    int captures = 0;
    int between = 0;
    // Captures for 150 ms after a key, and on until `then` shows: how many
    // showed neither picture.
    const auto watch = [&](const std::string& key, const std::vector<std::uint32_t>& then,
                           const std::vector<std::uint32_t>& before) {
      screen().press_key(key);
      const auto watched = Clock::now() + milliseconds(150);
      const auto deadline = soon();
      bool shown = false;
      while ((Clock::now() < watched || !shown) && Clock::now() < deadline) {
        const std::vector<std::uint32_t> rgb = screen().capture(place_);
        ++captures;
        shown = rgb == then;
        if (!shown && rgb != before) ++between;
      }
      EXPECT_TRUE(shown) << key << ": the picture after it";
    };
    for (int i = 0; i < 20; ++i) {
      watch("Return", menu_shown, bar_shown);
      watch("Escape", bar_shown, menu_shown);
      std::this_thread::sleep_for(milliseconds(7 * (i % 5)));
    }
    EXPECT_EQ(between, 0) << "of " << captures << " captures";
    // Some 6 ms apart here, the sanitizers' build included; a loaded host
    // must still give one at least every 50 ms.
    EXPECT_GE(captures, 20 * 2 * 3) << "captures every few milliseconds";
    program_->terminate();
    program_->wait(milliseconds(3000));
  }
}

#ifdef ORBISDUO_HAS_WINDOW
TEST_F(WindowTest, TheWindowHasTheProgramsIcon) {
  if (!started(kKeysFromTheTest, 1)) return;
  std::vector<std::uint32_t> icon;
  poll_until(
      [&] {
        icon = screen().icon(place_);
        return !icon.empty();
      },
      soon());
  ASSERT_EQ(icon.size(), 2u + 64 * 64);
  EXPECT_EQ(icon[0], 64u);
  EXPECT_EQ(icon[1], 64u);
  EXPECT_TRUE(std::equal(icon.begin() + 2, icon.end(), vpc::kWindowIcon))
      << "the pixels drawn from application/install/orbisduo.svg";
  program_->terminate();
}
#endif

// The title says where F12 saved, for three seconds, in the program's
// language; Shift+F12 right after it saves the worksheet picture under the
// same time, so that the two pair by name.
TEST_F(WindowTest, F12AndShiftF12SayWhereTheySavedAndPairByName) {
  struct Language {
    const char* code;
    const char* saved;
    const char* worksheet_saved;
    const char* suffix;
  };
  for (const Language& language :
       {Language{"de", "orbisduo: Bildschirmfoto gespeichert unter ",
                 "orbisduo: Arbeitsblatt gespeichert unter ", "-arbeitsblatt.png"},
        Language{"en", "orbisduo: screenshot saved as ", "orbisduo: worksheet saved as ",
                 "-worksheet.png"}}) {
    SCOPED_TRACE(language.code);
    const std::string shots = dir_ + "/shots-" + language.code;
    fs::create_directory(shots);
    if (!started(kKeysFromTheTest, 1, {"--shot-dir", shots, "--lang", language.code})) return;
    screen().move_pointer(place_.x + 320, place_.y + 240);
    const auto title_with = [&](const std::string& start) {
      std::string title;
      poll_until(
          [&] {
            title = screen().title(place_);
            return title.rfind(start, 0) == 0;
          },
          soon());
      return title;
    };
    EXPECT_EQ(title_with("orbisduo"), "orbisduo");
    screen().press_key("F12");
    const std::string shot_title = title_with(language.saved);
    EXPECT_EQ(shot_title.rfind(language.saved + shots + "/orbisduo-", 0), 0u) << shot_title;
    screen().press_key_with("Shift_L", "F12");
    const std::string sheet_title = title_with(language.worksheet_saved);
    ASSERT_EQ(sheet_title.rfind(language.worksheet_saved, 0), 0u) << sheet_title;
    // The worksheet picture's name is the shot's, with the suffix.
    const std::string shot = shot_title.substr(std::string(language.saved).size());
    const std::string sheet = sheet_title.substr(std::string(language.worksheet_saved).size());
    EXPECT_EQ(sheet, shot.substr(0, shot.size() - 4) + language.suffix);
    EXPECT_TRUE(fs::is_regular_file(shot)) << shot;
    EXPECT_TRUE(fs::is_regular_file(sheet)) << sheet;
    // Shown for three seconds: still there after half of them, gone after.
    std::this_thread::sleep_for(milliseconds(1500));
    EXPECT_EQ(screen().title(place_), sheet_title);
    EXPECT_TRUE(poll_until([&] { return screen().title(place_) == "orbisduo"; }, soon()))
        << screen().title(place_);
    program_->terminate();
    program_->wait(milliseconds(3000));
  }
}

// F12 from an awkward start: a shot folder whose name is not UTF-8, and
// standard output closed. The title shows the path, its bad byte written
// out as \xFF, on both of its properties; the line for standard output lands in no
// file, not even in the sound log that took its place before.
TEST_F(WindowTest, F12FromAFolderNotInUtf8WithStandardOutputClosed) {
  const std::string shots = dir_ + "/shots-\xff";
  const std::string log = dir_ + "/sound.log";
  fs::create_directory(shots);
  launcher_ = {"sh", "-c", "exec \"$0\" \"$@\" >&-"};
  if (!started(kKeysFromTheTest, 1, {"--shot-dir", shots, "--sound-log", log})) return;
  keys({"F12"});
  const std::string shown =
      "orbisduo: Bildschirmfoto gespeichert unter " + dir_ + "/shots-\\xFF/orbisduo-";
  std::string title;
  poll_until(
      [&] {
        title = screen().utf8_title(place_);
        return title.rfind(shown, 0) == 0;
      },
      soon());
  EXPECT_EQ(title.rfind(shown, 0), 0u) << title;
  EXPECT_EQ(screen().title(place_).rfind(shown, 0), 0u) << screen().title(place_);
  int saved = 0;
  for (const auto& entry : fs::directory_iterator(shots))
    saved += is_screenshot_name(entry.path().filename()) ? 1 : 0;
  EXPECT_EQ(saved, 1);
  program_->terminate();
  EXPECT_EQ(program_->wait(milliseconds(3000)), 128 + 15);
  EXPECT_EQ(read_file(log), "");
}

// Alt+F12 saves the last run's table beside the screenshots, the title and
// standard output say where; the rows are the run's steps, as the table
// makes them.
TEST_F(WindowTest, AltF12SavesTheLastRunsTableAndSaysWhere) {
  const std::string headless = make_temp_dir();
  run_headless(menu_bar_shots(headless), true);
  const Shot bar_pointer = load_shot(headless + "/bar_pointer.png");
  fs::remove_all(headless);

  const std::string shots = dir_ + "/shots";
  fs::create_directory(shots);
  // With a mouse, from the menu bar: a new run, stopped once the Earth's
  // trace has 20 points in the heliocentric window (some 70 steps), and
  // then seen standing.
  if (!started(kKeysFromTheTest, 1, {"--shot-dir", shots})) return;
  keys({"space", "space"});
  ASSERT_EQ(wait_for_picture(screen(), place_, 1, bar_pointer, soon()), 0) << "the menu bar";
  keys({"Right", "Return", "Return"});
  const auto earth_trace = [&] {
    const std::vector<std::uint32_t> rgb = screen().capture(place_);
    int points = 0;
    for (int y = kHelioY0; y <= kHelioY1 && rgb.size() == 640u * 480u; ++y)
      for (int x = kHelioX0; x <= kHelioX1; ++x)
        points += rgb[static_cast<std::size_t>(y) * 640 + x] == 0x55FFFF;
    return points;
  };
  ASSERT_TRUE(poll_until([&] { return earth_trace() >= 20; }, soon())) << "the run";
  keys({"space"});
  const auto changing = [&] {
    const std::vector<std::uint32_t> before = screen().capture(place_);
    std::this_thread::sleep_for(milliseconds(300));
    return screen().capture(place_) != before;
  };
  ASSERT_TRUE(poll_until([&] { return !changing(); }, soon())) << "stopped";
  screen().press_key_with("Alt_L", "F12");
  std::string title;
  poll_until(
      [&] {
        title = screen().title(place_);
        return title.find("Tabelle") != std::string::npos;
      },
      soon());
  keys({"space"});
  expect_end_by_close();
  const std::string prefix = "orbisduo: Tabelle gespeichert unter ";
  const std::string line = out().substr(0, out().find('\n'));
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << out();
  const std::string path = line.substr(prefix.size());
  EXPECT_EQ(title, line);
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(shots));
  const std::string name = fs::path(path).filename().string();
  EXPECT_TRUE(is_screenshot_name(name.substr(0, name.size() - 4) + ".png")) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".csv");

  std::istringstream table(read_file(path));
  std::string header, model;
  std::getline(table, header);
  std::getline(table, model);
  EXPECT_EQ(header, table_header(PlanetChoice{}));
  EXPECT_EQ(model, "# Vereinfachtes System");
  DATEIART = 1;
  INITKOORDINATEN();
  const OrbitSetup setup = orbit_setup();
  REAL t = 0;
  std::optional<REAL> since;
  int rows = 0;
  for (std::string row; std::getline(table, row); ++rows, since = t, t = t + 1.0 / 1461.0)
    ASSERT_EQ(row, table_row(setup, t, since)) << "step " << rows;
  EXPECT_GT(rows, 20) << "the steps up to the Earth's 20 trace points";
}

// Ctrl+F11 and Ctrl+F12 step the speed, shown in the title while it is not
// 100 %; the program never sees them.
TEST_F(WindowTest, CtrlF11AndCtrlF12ChangeTheSpeedShownInTheTitle) {
  const std::string headless = make_temp_dir();
  run_headless(menu_bar_shots(headless), true);
  const Shot bar_pointer = load_shot(headless + "/bar_pointer.png");
  fs::remove_all(headless);

  if (!started(kKeysFromTheTest, 1)) return;
  keys({"space", "space"});
  ASSERT_EQ(wait_for_picture(screen(), place_, 1, bar_pointer, soon()), 0) << "the menu bar";
  ASSERT_EQ(screen().title(place_), "orbisduo");
  const std::vector<std::uint32_t> before = screen().capture(place_);
  const auto title_after = [&](const std::string& key, const std::string& expected) {
    screen().press_key_with("Control_L", key);
    std::string title;
    poll_until(
        [&] {
          title = screen().title(place_);
          return title == expected;
        },
        soon());
    return title;
  };
  EXPECT_EQ(title_after("F11", "orbisduo - Tempo 50 %"), "orbisduo - Tempo 50 %");
  EXPECT_EQ(title_after("F12", "orbisduo"), "orbisduo");
  EXPECT_EQ(title_after("F12", "orbisduo - Tempo 200 %"), "orbisduo - Tempo 200 %");
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(screen().capture(place_), before) << "the keys reached the program";
  program_->terminate();
}

// The sound library, asked for a card this machine may lack, says nothing of
// its own: at most the program's one line that the speaker stays silent.
TEST(WindowSpeaker, WithoutASoundCardStandardErrorHoldsOneLineAtMost) {
  const std::string dir = make_temp_dir();
  Process program(
      {ORBISDUO_BINARY, "--no-mouse", "--script", write_file(dir, "s.txt", "wait 500\nquit\n")},
      with_window_environment({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "alsa"}}),
      ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
  const std::optional<int> code = program.wait(milliseconds(8000));
  const std::string err = read_file(dir + "/err.txt");
  fs::remove_all(dir);
  if (err.find("this build has no window") != std::string::npos)
    GTEST_SKIP() << "built without the window back end";
  EXPECT_EQ(code, 0) << err;
  if (!err.empty()) {
    EXPECT_EQ(err.rfind("orbisduo: no sound", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("the speaker stays silent\n"), std::string::npos) << err;
  }
}

// In English the title says Speed.
TEST_F(WindowTest, TheTitleShowsTheSpeedInTheProgramsLanguage) {
  if (!started(kKeysFromTheTest, 1, {"--lang", "en"})) return;
  screen().move_pointer(place_.x + 320, place_.y + 240);
  ASSERT_TRUE(poll_until([&] { return screen().title(place_) == "orbisduo"; }, soon()));
  screen().press_key_with("Control_L", "F11");
  std::string title;
  poll_until(
      [&] {
        title = screen().title(place_);
        return title == "orbisduo - Speed 50 %";
      },
      soon());
  EXPECT_EQ(title, "orbisduo - Speed 50 %");
  program_->terminate();
}

// The speaker's samples: SDL's disk audio driver writes what the sound card
// would play, 32-bit floats, mono, 44.1 kHz. It keeps its own pace (a buffer
// each 11 ms for 11.6 ms of sound), so durations in samples are known to a
// few percent only; the sound log gives the program's timing.
constexpr int kRate = 44100;
constexpr float kVolume = 0.25f;

// Through the title screens to the Timing title, a step of 99 days: two
// beeps.
const std::string kRejectedStep =
    "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
    "key Right\nkey Enter\nwait 300\ntype 99\nkey Enter\n";

// A run of `script` without a mouse on the offscreen video driver, its
// speaker on the disk audio driver and its sound log in dir/sound.log: the
// samples written; `windowless` when the build has no window back end.
struct SpeakerRun {
  bool windowless = false;
  std::optional<int> code;
  std::string err;
  std::vector<float> wave;
};

SpeakerRun run_speaker(const std::string& dir, const std::string& script, milliseconds limit) {
  SpeakerRun run;
  {
    Process program({ORBISDUO_BINARY, "--no-mouse", "--script", write_file(dir, "s.txt", script),
                     "--sound-log", dir + "/sound.log"},
                    with_window_environment({{"SDL_VIDEODRIVER", "offscreen"},
                                             {"SDL_AUDIODRIVER", "disk"},
                                             {"SDL_DISKAUDIOFILE", dir + "/speaker.raw"}}),
                    ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
    run.code = program.wait(limit);
  }
  run.err = read_file(dir + "/err.txt");
  run.windowless = run.err.find("this build has no window") != std::string::npos;
  std::ifstream raw(dir + "/speaker.raw", std::ios::binary);
  for (float s = 0; raw.read(reinterpret_cast<char*>(&s), sizeof s);) run.wave.push_back(s);
  return run;
}

TEST(WindowSpeaker, ARejectedTimeStepBeepsTwiceAt600HzFor200Ms) {
  const std::string dir = make_temp_dir();
  const std::string log_path = dir + "/sound.log";
  const SpeakerRun run = run_speaker(dir, kRejectedStep + "wait 2000\nquit\n", milliseconds(8000));
  if (run.windowless) {
    fs::remove_all(dir);
    GTEST_SKIP() << "built without the window back end";
  }
  ASSERT_EQ(run.code, 0) << run.err;

  // The program's timing: two beeps of 200 ms, back to back. A delay may end
  // up to 1 ms early (the credit of an overrun before it) and later by what a
  // busy host takes to wake the program.
  std::ifstream log(log_path);
  std::vector<std::pair<double, std::string>> changes;
  for (std::string line; std::getline(log, line);) {
    std::istringstream fields(line);
    double ms = 0;
    std::string what;
    unsigned hz = 0;
    fields >> ms >> what >> hz;
    changes.emplace_back(ms, what == "sound" ? what + " " + std::to_string(hz) : what);
  }
  ASSERT_EQ(changes.size(), 4u) << read_file(log_path);
  for (int beep = 0; beep < 2; ++beep) {
    EXPECT_EQ(changes[2 * beep].second, "sound 600");
    EXPECT_EQ(changes[2 * beep + 1].second, "nosound");
    const double beep_ms = changes[2 * beep + 1].first - changes[2 * beep].first;
    EXPECT_GE(beep_ms, 198);
    EXPECT_LE(beep_ms, 230);
  }

  const std::vector<float>& wave = run.wave;
  std::size_t first = 0;
  while (first < wave.size() && wave[first] == 0.0f) ++first;
  std::size_t last = wave.size();
  while (last > first && wave[last - 1] == 0.0f) --last;
  ASSERT_LT(first, last) << "no sound in " << wave.size() << " samples";

  // One tone of 2 x 200 ms: at the same frequency the speaker does not stop
  // between the beeps (unless an audio buffer began just between them).
  int tone_samples = 0;
  int sign_changes = 0;
  int ramp_samples = 0;
  int too_loud = 0;
  for (std::size_t i = first; i < last; ++i) {
    const float magnitude = std::fabs(wave[i]);
    if (magnitude == 0.0f) continue;
    ++tone_samples;
    if (magnitude > kVolume) ++too_loud;
    if (magnitude < kVolume) ++ramp_samples;
    if (wave[i - 1] != 0.0f && (wave[i] < 0) != (wave[i - 1] < 0)) ++sign_changes;
  }
  const double seconds = static_cast<double>(tone_samples) / kRate;
  EXPECT_GE(seconds, 0.36);
  EXPECT_LE(seconds, 0.47);
  EXPECT_NEAR(sign_changes / 2.0 / seconds, 600, 3);
  // A square wave at one level: only the fades in and out (1.5 ms each) lie
  // between.
  EXPECT_EQ(too_loud, 0);
  EXPECT_LE(ramp_samples, 4 * kRate * 15 / 10000);
  // No click: the tone starts and ends at a small level.
  EXPECT_LT(std::fabs(wave[first]), kVolume / 10);
  EXPECT_LT(std::fabs(wave[last - 1]), kVolume / 10);
  fs::remove_all(dir);
}

// A silence of some seconds closes the sound device, so that silence costs
// nothing, and the next tone opens it again: the disk driver then starts
// its file anew, which holds the second rejection's beeps alone, from the
// first buffer on (the tone was set before the device played).
TEST(WindowSpeaker, ATonePastASilenceBeginsTheReopenedDevicesFirstBuffer) {
  const std::string dir = make_temp_dir();
  const std::string log_path = dir + "/sound.log";
  const SpeakerRun run = run_speaker(
      dir, kRejectedStep + "wait 5000\ntype 99\nkey Enter\nwait 1000\nquit\n", milliseconds(15000));
  if (run.windowless) {
    fs::remove_all(dir);
    GTEST_SKIP() << "built without the window back end";
  }
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream log(log_path);
  int changes = 0;
  for (std::string line; std::getline(log, line);) ++changes;
  EXPECT_EQ(changes, 8) << read_file(log_path);

  const std::vector<float>& wave = run.wave;
  std::size_t first = 0;
  while (first < wave.size() && wave[first] == 0.0f) ++first;
  ASSERT_LT(first, wave.size()) << "no sound in " << wave.size() << " samples";
  EXPECT_LT(first, 512u) << "the tone began " << first << " samples into the device";
  int tone_samples = 0;
  for (std::size_t i = first; i < wave.size(); ++i)
    if (wave[i] != 0.0f) ++tone_samples;
  // One rejection's two beeps of 200 ms, not both rejections' four.
  const double seconds = static_cast<double>(tone_samples) / kRate;
  EXPECT_GE(seconds, 0.36);
  EXPECT_LE(seconds, 0.47);
  fs::remove_all(dir);
}

}  // namespace
