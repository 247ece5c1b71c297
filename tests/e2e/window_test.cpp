// The real window under a virtual X server: what the window shows against the
// headless shots of the same script, the host mouse at scale 2, the
// screenshot key, and the speaker's samples through SDL's disk audio driver.
// The host's input comes through XTest, the window's picture is read back
// from the server with XGetImage.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
  return false;
}

// A child process with some environment variables set, its standard output
// and error in files; killed when still running at the end.
class Process {
 public:
  Process(std::vector<std::string> argv, const std::map<std::string, std::string>& env,
          const std::string& cwd, const std::string& out_path, const std::string& err_path) {
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (env.count(entry.substr(0, entry.find('='))) == 0) env_strings.push_back(entry);
    }
    for (const auto& [name, value] : env) env_strings.push_back(name + "=" + value);
    std::vector<char*> args;
    for (std::string& s : argv) args.push_back(s.data());
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return pid_ > 0; }

  // The exit code once the process has ended, without waiting.
  std::optional<int> exited() {
    if (pid_ <= 0) return code_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return code_;
  }

  // The exit code, or nothing when it runs on past `timeout` (it is killed).
  std::optional<int> wait(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      if (auto code = exited()) return code;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return std::nullopt;
  }

  void terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> code_;
};

bool accepts_connections(int display) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", display);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// An Xvfb of its own on a display number not in use, with a connection to it.
class VirtualDisplay {
 public:
  VirtualDisplay() : dir_(make_temp_dir()) {
    for (int attempt = 0; attempt < 20 && x_ == nullptr; ++attempt) {
      const int n = 200 + (getpid() * 7 + attempt * 13) % 700;
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
          fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        continue;
      start(n);
    }
  }
  ~VirtualDisplay() {
    if (x_ != nullptr) XCloseDisplay(x_);
    if (server_) {
      server_->terminate();
      server_->wait(milliseconds(3000));
    }
    fs::remove_all(dir_);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  Display* x() const { return x_; }
  const std::string& name() const { return name_; }

 private:
  void start(int n) {
    const std::string name = ":" + std::to_string(n);
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                 "-ac"},
        std::map<std::string, std::string>{}, "", dir_ + "/xvfb.out", dir_ + "/xvfb.err");
    const auto deadline = Clock::now() + milliseconds(5000);
    while (Clock::now() < deadline && !server_->exited()) {
      if (accepts_connections(n)) {
        x_ = XOpenDisplay(name.c_str());
        if (x_ != nullptr) {
          name_ = name;
          return;
        }
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    server_.reset();
  }

  std::string dir_;
  std::unique_ptr<Process> server_;
  Display* x_ = nullptr;
  std::string name_;
};

// A top-level window: its place on the root window.
struct Place {
  Window window = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The program's window: the viewable top-level window of the given size.
std::optional<Place> find_window(Display* x, int width, int height) {
  Window root_return = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Place> found;
  if (XQueryTree(x, DefaultRootWindow(x), &root_return, &parent, &children, &count) == 0)
    return found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, children[i], &a) != 0 && a.map_state == IsViewable &&
        a.width == width && a.height == height)
      found = Place{children[i], a.x, a.y, a.width, a.height};
  }
  XFree(children);
  return found;
}

// What the screen shows in `place`, as 0xRRGGBB row by row.
std::vector<std::uint32_t> capture(Display* x, const Place& place) {
  std::vector<std::uint32_t> rgb;
  XSync(x, False);
  XImage* image = XGetImage(x, DefaultRootWindow(x), place.x, place.y, place.width, place.height,
                            AllPlanes, ZPixmap);
  if (image == nullptr) return rgb;
  if (image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
    rgb.reserve(static_cast<std::size_t>(place.width) * place.height);
    for (int y = 0; y < place.height; ++y)
      for (int px = 0; px < place.width; ++px)
        rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, px, y)) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return rgb;
}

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

// Captures the window until it shows `shot`; the differences of the last
// capture (0 when it did).
long wait_for_picture(Display* x, const Place& place, int scale, const Shot& shot,
                      Clock::time_point deadline) {
  long last = 0;
  do {
    last = differences(capture(x, place), place, scale, shot);
    if (last == 0) return 0;
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return last;
}

void move_pointer(Display* x, int root_x, int root_y) {
  XTestFakeMotionEvent(x, DefaultScreen(x), root_x, root_y, CurrentTime);
  XSync(x, False);
}

// A click as a touchpad tap gives it: press and release at once.
void tap(Display* x) {
  XTestFakeButtonEvent(x, 1, True, CurrentTime);
  XSync(x, False);
  std::this_thread::sleep_for(milliseconds(std::atoi(std::getenv("TAPMS"))));
  XTestFakeButtonEvent(x, 1, False, CurrentTime);
  XSync(x, False);
}

void press_key(Display* x, KeySym key) {
  const KeyCode code = XKeysymToKeycode(x, key);
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  XSync(x, False);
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
    ASSERT_NE(display_->x(), nullptr) << "Xvfb did not start";
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display_->x(), &event, &error, &major, &minor));
    dir_ = make_temp_dir();
  }
  void TearDown() override {
    program_.reset();
    display_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts the program with `script` at `scale` and waits for its window;
  // skips when this build has no window. True when the window is there.
  bool started(const std::string& script, int scale, std::vector<std::string> extra = {}) {
    start(script, scale, std::move(extra));
    return place_.window != 0;
  }

  void start(const std::string& script, int scale, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {ORBISDUO_BINARY, "--mute", "--scale", std::to_string(scale),
                                     "--script", write_file(dir_, "window.txt", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    program_ = std::make_unique<Process>(args,
                                         std::map<std::string, std::string>{
                                             {"DISPLAY", display_->name()},
                                             {"SDL_VIDEODRIVER", "x11"},
                                             {"ASAN_OPTIONS", "detect_leaks=0"},
                                         },
                                         ORBISDUO_DATA_DIR, dir_ + "/out.txt", dir_ + "/err.txt");
    EXPECT_TRUE(program_->started());
    const auto deadline = Clock::now() + milliseconds(5000);
    while (Clock::now() < deadline) {
      if (auto place = find_window(display_->x(), 640 * scale, 480 * scale)) {
        place_ = *place;
        started_at_ = Clock::now();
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

  // A time on the program's clock (nearly: counted from its window).
  Clock::time_point at(int ms) const { return started_at_ + milliseconds(ms); }

  std::string out() const { return read_file(dir_ + "/out.txt"); }
  std::string err() const { return read_file(dir_ + "/err.txt"); }

  // Waits for the script's `quit`.
  void expect_clean_end() {
    const std::optional<int> code = program_->wait(milliseconds(8000));
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0) << err();
  }

  Display* x() const { return display_->x(); }

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<Process> program_;
  std::string dir_;
  Place place_;
  Clock::time_point started_at_;
};

// Without a mouse: the world picture (waits for a key until 2500 ms), then
// through the title screen to the menu bar, with the Datei menu open from
// about 3100 ms until 6000 ms.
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

  if (!started(world_and_menu(dir_), 2, {"--no-mouse"})) return;
  EXPECT_EQ(place_.x, 0);
  EXPECT_EQ(place_.y, (1024 - 960) / 2);
  EXPECT_EQ(wait_for_picture(x(), place_, 2, world, at(2400)), 0) << "the world picture";
  EXPECT_EQ(wait_for_picture(x(), place_, 2, menu, at(5800)), 0) << "the Datei menu";
  expect_clean_end();
}

// With a mouse, the menu bar from about 600 ms; headless, the pointer moves
// over the Hilfe title and clicks there.
constexpr int kHilfeX = 561;
constexpr int kHilfeY = 6;

std::string to_the_menu_bar(const std::string& mouse_part) {
  return "wait 300\nkey Space\nwait 300\nkey Space\n" + mouse_part + "wait 5000\nquit\n";
}

TEST_F(WindowTest, AHostClickAtScale2LandsOnTheScreenPixelUnderIt) {
  const std::string headless = make_temp_dir();
  run_headless(to_the_menu_bar("wait 1000\nmouse " + std::to_string(kHilfeX) + " " +
                               std::to_string(kHilfeY) + "\nwait 100\nshot " + headless +
                               "/over.png pointer\nclick\nwait 300\nshot " + headless +
                               "/open.png pointer\n"),
               true);
  const Shot over = load_shot(headless + "/over.png");
  const Shot open = load_shot(headless + "/open.png");
  fs::remove_all(headless);

  if (!started(to_the_menu_bar(""), 2)) return;
  std::this_thread::sleep_until(at(1300));
  // Window pixel (2x+1, 2y+1) lies inside screen pixel (x, y): the pointer
  // drawn there shows where the mouse landed.
  move_pointer(x(), place_.x + 2 * kHilfeX + 1, place_.y + 2 * kHilfeY + 1);
  EXPECT_EQ(wait_for_picture(x(), place_, 2, over, at(2300)), 0) << "the pointer over Hilfe";
  tap(x());
  EXPECT_EQ(wait_for_picture(x(), place_, 2, open, at(3300)), 0) << "the Hilfe menu";
  expect_clean_end();
}

// With a mouse, in the menu bar (its pointer shown) from about 600 ms to
// 3000 ms.
std::string menu_bar_shots(const std::string& dir) {
  return "wait 300\nkey Space\nwait 300\nkey Space\nwait 500\nshot " + dir + "/bar.png\nshot " +
         dir + "/bar_pointer.png pointer\nwait 1900\nquit\n";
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
  if (!started(menu_bar_shots(dir_), 1, {"--shot-dir", shots})) return;
  ASSERT_EQ(wait_for_picture(x(), place_, 1, bar_pointer, at(2500)), 0);
  // Taken twice, in the same second or not: two files, none overwritten.
  press_key(x(), XK_F12);
  press_key(x(), XK_F12);
  expect_clean_end();

  std::vector<std::string> lines;
  std::istringstream out_lines(out());
  for (std::string line; std::getline(out_lines, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << out();
  const std::regex name(R"(orbisduo-\d{8}-\d{6}(-\d+)?\.png)");
  std::vector<std::string> printed;
  for (const std::string& line : lines) {
    const std::string prefix = "orbisduo: screenshot ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    printed.push_back(line.substr(prefix.size()));
  }
  EXPECT_NE(printed[0], printed[1]);
  for (const std::string& path : printed) {
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(shots));
    EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), name)) << path;
    Shot saved;
    ASSERT_TRUE(read_shot(path, saved)) << path;
    EXPECT_EQ(saved.palette, bar.palette);
    EXPECT_EQ(saved.pixels, bar.pixels) << path;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 2);
}

TEST_F(WindowTest, F12IntoAFolderThatCannotBeWrittenSaysSoOnceAndGoesOn) {
  const std::string headless = make_temp_dir();
  run_headless(menu_bar_shots(headless), true);
  const Shot bar_pointer = load_shot(headless + "/bar_pointer.png");
  fs::remove_all(headless);

  // Below a plain file: no user can write there, root neither.
  const std::string blocked = write_file(dir_, "plain", "") + "/shots";
  if (!started(menu_bar_shots(dir_), 1, {"--shot-dir", blocked})) return;
  ASSERT_EQ(wait_for_picture(x(), place_, 1, bar_pointer, at(2000)), 0);
  press_key(x(), XK_F12);
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(wait_for_picture(x(), place_, 1, bar_pointer, at(2500)), 0)
      << "the picture stays as it was";
  expect_clean_end();
  EXPECT_EQ(out(), "");
  const std::string message = err();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find(blocked), std::string::npos) << message;
}

// The speaker's samples: SDL's disk audio driver writes what the sound card
// would play, 32-bit floats, mono, 44.1 kHz. It keeps its own pace (a buffer
// each 11 ms for 11.6 ms of sound), so durations in samples are known to a
// few percent only; the sound log gives the program's timing.
constexpr int kRate = 44100;
constexpr float kVolume = 0.25f;

TEST(WindowSpeaker, ARejectedTimeStepBeepsTwiceAt600HzFor200Ms) {
  const std::string dir = make_temp_dir();
  const std::string samples_path = dir + "/speaker.raw";
  const std::string log_path = dir + "/sound.log";
  // Through the title screens to the Timing title, a step of 99 days.
  const std::string script =
      "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\nkey Right\nkey Right\n"
      "key Right\nkey Enter\nwait 300\ntype 99\nkey Enter\nwait 800\nquit\n";
  {
    Process program({ORBISDUO_BINARY, "--no-mouse", "--script", write_file(dir, "s.txt", script),
                     "--sound-log", log_path},
                    {{"SDL_VIDEODRIVER", "offscreen"},
                     {"SDL_AUDIODRIVER", "disk"},
                     {"SDL_DISKAUDIOFILE", samples_path},
                     {"ASAN_OPTIONS", "detect_leaks=0"}},
                    ORBISDUO_DATA_DIR, dir + "/out.txt", dir + "/err.txt");
    const std::optional<int> code = program.wait(milliseconds(8000));
    const std::string err = read_file(dir + "/err.txt");
    if (err.find("this build has no window") != std::string::npos)
      GTEST_SKIP() << "built without the window back end";
    ASSERT_EQ(code, 0) << err;
  }

  // The program's timing: two beeps of 200 ms, back to back.
  std::ifstream log(log_path);
  std::vector<std::pair<double, std::string>> changes;
  for (std::string line; std::getline(log, line);) {
    std::istringstream fields(line);
    double ms = 0;
    std::string what;
    unsigned hz = 0;
    fields >> ms >> what >> hz;
    changes.emplace_back(ms, what + (what == "sound" ? " " + std::to_string(hz) : ""));
  }
  ASSERT_EQ(changes.size(), 4u) << read_file(log_path);
  for (int beep = 0; beep < 2; ++beep) {
    EXPECT_EQ(changes[2 * beep].second, "sound 600");
    EXPECT_EQ(changes[2 * beep + 1].second, "nosound");
    EXPECT_NEAR(changes[2 * beep + 1].first - changes[2 * beep].first, 200, 5);
  }

  std::ifstream raw(samples_path, std::ios::binary);
  std::vector<float> wave;
  for (float s = 0; raw.read(reinterpret_cast<char*>(&s), sizeof s);) wave.push_back(s);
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
  EXPECT_NEAR(seconds, 0.4, 0.04);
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

}  // namespace
