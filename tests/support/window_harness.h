// For the window tests: child processes with their own environment, and a
// virtual X server of the test's own that the test reads the screen of and
// gives host input to (XTest). Xlib stays inside window_harness.cpp; its
// macros would clash with GoogleTest's names.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

bool on_path(const std::string& name);

// A child process with some environment variables set, its standard output
// and error in files; killed when still running at the end.
class Process {
 public:
  Process(std::vector<std::string> argv, const std::map<std::string, std::string>& env,
          const std::string& cwd, const std::string& out_path, const std::string& err_path);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit code once the process has ended, without waiting.
  std::optional<int> exited();
  // The exit code, or nothing when it runs on past `timeout` (then it is
  // killed at the end as usual).
  std::optional<int> wait(std::chrono::milliseconds timeout);
  void terminate();

 private:
  pid_t pid_ = -1;
  std::optional<int> code_;
};

// A top-level window's place on the screen.
struct Place {
  unsigned long window = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// An Xvfb (1280 x 1024 unless asked, 24 bits) on a display number not in
// use, with a connection to it; stopped at the end.
class VirtualDisplay {
 public:
  // With `window_manager`, one that knows full screen runs on it (where
  // installed; ready() is false otherwise).
  explicit VirtualDisplay(int width = 1280, int height = 1024, bool window_manager = false);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False when the server did not start or has no XTest.
  bool ready() const;
  // ":<n>", for DISPLAY.
  const std::string& name() const { return name_; }

  // The viewable top-level window of this size.
  std::optional<Place> find_window(int width, int height) const;
  // What the screen shows in `place`, as 0xRRGGBB row by row; empty when it
  // cannot be read.
  std::vector<std::uint32_t> capture(const Place& place) const;
  // The window's title: the old property (WM_NAME) and the desktop's
  // UTF-8 one (_NET_WM_NAME), as their bytes.
  std::string title(const Place& place) const;
  std::string utf8_title(const Place& place) const;
  // The window's icon as the desktop reads it (_NET_WM_ICON): width,
  // height, then ARGB pixels; empty when it has none.
  std::vector<std::uint32_t> icon(const Place& place) const;

  // Host input: the pointer to a screen position, a click as a touchpad tap
  // gives it (press and release at once), a key given by its X name ("F12").
  void move_pointer(int x, int y) const;
  void tap() const;
  void press_key(const std::string& key_name) const;
  // The same with a modifier ("Control_L") held down.
  void press_key_with(const std::string& modifier, const std::string& key_name) const;
  // The close button of every window on the display (its own program's
  // only), as a window manager gives it (WM_DELETE_WINDOW): to each top-level
  // window and the windows in it, whichever of them the program has now.
  void close_windows() const;

 private:
  void start(int n, const std::string& size);

  struct Connection;
  std::string dir_;
  std::unique_ptr<Process> server_;
  std::unique_ptr<Process> window_manager_;
  std::unique_ptr<Connection> x_;
  std::string name_;
};
