/*
 * Runs programs on a private X server and acts as their user and observer. Process owns one child
 * and reaps it; VirtualDisplay uses it for Xvfb and, on request, for a window manager, and keeps
 * its own Xlib connection to the server. Input goes in through the XTest extension, while pixels,
 * titles and icons are read back through that connection. The methods that look, type or click use
 * the connection unchecked, so a test has to see ready() return true first. A Place from
 * find_window is then what the reading methods take.
 */
#include "tests/support/window_harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/run_program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Tries the server's local socket, for display 213 /tmp/.X11-unix/X213. The socket file alone
// proves nothing, as it may be left from a server that has ended; only a successful connect
// counts.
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

// Windows come and go while the test looks at them (the program's own short
// lived ones at start): a request about one that is gone fails, and that
// only means it is not the window sought.
int ignore_error(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

// Without PATH the list is empty and the answer is false. Empty entries in PATH are skipped, not
// taken as the current folder.
bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
  return false;
}

Process::Process(std::vector<std::string> argv, const std::map<std::string, std::string>& env,
                 const std::string& cwd, const std::string& out_path, const std::string& err_path)
    : pid_(spawn_process(std::move(argv), env, cwd, out_path, err_path)) {}

// SIGKILL cannot be caught or ignored, so the wait after it ends, and no zombie stays behind. A
// child already reaped by exited() has pid_ -1 and is left alone.
Process::~Process() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::optional<int> Process::exited() {
  if (pid_ <= 0) return code_;
  int status = 0;
  // With WNOHANG the call returns 0 while the child runs, so this does not block.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  // Once reaped, the number may go to another process; forgetting it keeps terminate() and the
  // destructor from signalling a stranger. Later calls answer from code_.
  pid_ = -1;
  // A signal is reported the way a shell does it: SIGKILL, number 9, gives 137.
  code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return code_;
}

// Polls every 10 ms and leaves the child running when time is up. With a timeout of zero the loop
// is not entered, so even an ended child gives nullopt.
std::optional<int> Process::wait(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (auto code = exited()) return code;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return std::nullopt;
}

// Only asks the child to end; wait() or exited() must follow to collect its exit code.
void Process::terminate() {
  if (pid_ > 0) kill(pid_, SIGTERM);
}

// Has no destructor of its own, so the display must be closed with XCloseDisplay before x_ is
// reset.
struct VirtualDisplay::Connection {
  Display* display = nullptr;
};

VirtualDisplay::VirtualDisplay(int width, int height, bool window_manager) : dir_(make_temp_dir()) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The handler holds for the whole process. Xlib's default one would end the test at the first
  // failed request.
  XSetErrorHandler(ignore_error);
  // A number from the process id, so that tests running side by side do not
  // meet; numbers in use (their lock file or socket exists) are passed by.
  for (int attempt = 0; attempt < 20 && !x_; ++attempt) {
    // Stays within 200 to 899. Process 1000 gives 7000 % 700 = 0 and so 200, then 213 on the next
    // attempt; process 1001 begins at 207. A number passed by uses up an attempt too.
    const int n = 200 + (getpid() * 7 + attempt * 13) % 700;
    if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
        fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
      continue;
    start(n, size);
  }
  if (!x_ || !window_manager) return;
  if (!on_path("matchbox-window-manager")) {
    // Giving up the connection makes ready() false, so a test that asked for a window manager does
    // not go on without one.
    XCloseDisplay(x_->display);
    x_.reset();
    return;
  }
  window_manager_ = std::make_unique<Process>(
      std::vector<std::string>{"matchbox-window-manager", "-use_titlebar", "no"},
      std::map<std::string, std::string>{{"DISPLAY", name_}}, "", dir_ + "/wm.out",
      dir_ + "/wm.err");
  // Ready once it has taken over the root window's events.
  const auto deadline = Clock::now() + milliseconds(3000);
  while (Clock::now() < deadline && !window_manager_->exited()) {
    XWindowAttributes a{};
    XGetWindowAttributes(x_->display, DefaultRootWindow(x_->display), &a);
    // Only one client at a time may select this mask on a window, and this connection does not, so
    // seeing it set means the manager is in charge.
    if ((a.all_event_masks & SubstructureRedirectMask) != 0) return;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

VirtualDisplay::~VirtualDisplay() {
  // The manager goes first, while its server still runs; the server follows once this connection
  // is closed. A child that outlasts its three seconds is killed when its Process is destroyed,
  // after this body.
  if (window_manager_) {
    window_manager_->terminate();
    window_manager_->wait(milliseconds(3000));
  }
  if (x_) XCloseDisplay(x_->display);
  if (server_) {
    server_->terminate();
    server_->wait(milliseconds(3000));
  }
  fs::remove_all(dir_);
}

// Success sets x_ and name_ together. On failure x_ stays empty and the constructor's loop tries
// another number.
void VirtualDisplay::start(int n, const std::string& size) {
  const std::string name = std::string(":").append(std::to_string(n));
  // -terminate: the server ends with its last client, also when the test
  // itself dies and cannot stop it.
  server_ = std::make_unique<Process>(
      std::vector<std::string>{"Xvfb", name, "-screen", "0", size, "-nolisten", "tcp", "-ac",
                               "-terminate"},
      std::map<std::string, std::string>{}, "", dir_ + "/xvfb.out", dir_ + "/xvfb.err");
  const auto deadline = Clock::now() + milliseconds(5000);
  // A server that ends early, for instance because its number was taken meanwhile, stops the wait
  // at once.
  while (Clock::now() < deadline && !server_->exited()) {
    if (accepts_connections(n)) {
      if (Display* display = XOpenDisplay(name.c_str())) {
        x_ = std::make_unique<Connection>(Connection{display});
        name_ = name;
        return;
      }
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  // Destroying the Process kills and reaps a server that never became reachable.
  server_.reset();
}

bool VirtualDisplay::ready() const {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  return x_ && XTestQueryExtension(x_->display, &event, &error, &major, &minor);
}

// Looks at the root's direct children only, so a.x and a.y are screen coordinates, as capture()
// needs them. The first viewable window of exactly this size wins. The Place is a snapshot and
// does not follow a window that moves.
std::optional<Place> VirtualDisplay::find_window(int width, int height) const {
  Display* x = x_->display;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Place> found;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0) return found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, children[i], &a) != 0 && a.map_state == IsViewable &&
        a.width == width && a.height == height)
      found = Place{children[i], a.x, a.y, a.width, a.height};
  }
  XFree(children);
  return found;
}

// Reads the root window, so whatever covers the place is in the picture too. Pixels come row by
// row: at width 640, x = 5 and y = 2 lie at index 1285. The result is empty when the image cannot
// be had, as for a place reaching off the screen, or has another colour layout.
std::vector<std::uint32_t> VirtualDisplay::capture(const Place& place) const {
  Display* x = x_->display;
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

std::string VirtualDisplay::title(const Place& place) const {
  char* name = nullptr;
  if (XFetchName(x_->display, place.window, &name) == 0 || name == nullptr) return "";
  std::string text = name;
  XFree(name);
  return text;
}

namespace {

// Hands a window property's items to `use` (format 8 as bytes, format 32 as
// longs) with their format and count; nothing when the window has none.
template <typename Use>
void with_property(Display* display, Window window, const char* name, Atom type, Use use) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                         type, &actual, &format, &count, &after, &data) != Success ||
      data == nullptr)
    return;
  // The data is freed right after this call, so `use` has to copy what it keeps.
  use(data, format, count);
  XFree(data);
}

}  // namespace

std::string VirtualDisplay::utf8_title(const Place& place) const {
  std::string text;
  with_property(x_->display, place.window, "_NET_WM_NAME",
                XInternAtom(x_->display, "UTF8_STRING", False),
                [&](const unsigned char* data, int format, unsigned long count) {
                  if (format == 8) text.assign(reinterpret_cast<const char*>(data), count);
                });
  return text;
}

std::vector<std::uint32_t> VirtualDisplay::icon(const Place& place) const {
  std::vector<std::uint32_t> words;
  with_property(x_->display, place.window, "_NET_WM_ICON", AnyPropertyType,
                [&](const unsigned char* data, int format, unsigned long count) {
                  if (format != 32) return;
                  // Xlib hands out format 32 items as longs, eight bytes each on 64-bit Linux, so
                  // they are stepped through as longs and then narrowed. An icon of 16 by 16 gives
                  // 258 words: width, height and 256 pixels.
                  const auto* longs = reinterpret_cast<const unsigned long*>(data);
                  for (unsigned long i = 0; i < count; ++i)
                    words.push_back(static_cast<std::uint32_t>(longs[i]));
                });
  return words;
}

// Takes screen coordinates; for a point in a window, add its Place's x and y. XSync waits until
// the server has handled the motion, not until the program has reacted to it.
void VirtualDisplay::move_pointer(int x, int y) const {
  XTestFakeMotionEvent(x_->display, DefaultScreen(x_->display), x, y, CurrentTime);
  XSync(x_->display, False);
}

// Clicks wherever the pointer stands, so move_pointer() comes first.
void VirtualDisplay::tap() const {
  XTestFakeButtonEvent(x_->display, 1, True, CurrentTime);
  XTestFakeButtonEvent(x_->display, 1, False, CurrentTime);
  XSync(x_->display, False);
}

void VirtualDisplay::press_key_with(const std::string& modifier,
                                    const std::string& key_name) const {
  const KeyCode held = XKeysymToKeycode(x_->display, XStringToKeysym(modifier.c_str()));
  XTestFakeKeyEvent(x_->display, held, True, CurrentTime);
  // The press and release fall between the modifier's own, so the program sees it held.
  press_key(key_name);
  XTestFakeKeyEvent(x_->display, held, False, CurrentTime);
  XSync(x_->display, False);
}

// Takes an X key name such as "Return" and presses the physical key. "A" and "a" are the same key,
// so a capital needs press_key_with("Shift_L", "a").
void VirtualDisplay::press_key(const std::string& key_name) const {
  const KeyCode code = XKeysymToKeycode(x_->display, XStringToKeysym(key_name.c_str()));
  XTestFakeKeyEvent(x_->display, code, True, CurrentTime);
  XTestFakeKeyEvent(x_->display, code, False, CurrentTime);
  XSync(x_->display, False);
}

void VirtualDisplay::close_windows() const {
  Display* x = x_->display;
  // The windows below `parent`, none when it is gone.
  const auto children_of = [x](Window parent) {
    std::vector<Window> found;
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, parent, &root, &up, &children, &count) != 0 && children != nullptr) {
      found.assign(children, children + count);
      XFree(children);
    }
    return found;
  };
  // Two levels are gathered, since a window manager may put a program's window inside a frame of
  // its own.
  std::vector<Window> windows;
  for (const Window top : children_of(DefaultRootWindow(x))) {
    windows.push_back(top);
    for (const Window inner : children_of(top)) windows.push_back(inner);
  }
  for (const Window window : windows) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. It is a
    // request, like a click on a close button, and the program itself decides how to end.
    XSendEvent(x, window, False, NoEventMask, &event);
  }
  XSync(x, False);
}
