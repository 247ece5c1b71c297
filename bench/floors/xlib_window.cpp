// A floor below SDL: a black 640 x 480 window straight through Xlib, shown
// as soon as the server has mapped it, then idle until its time is up.
//
// Usage: floor_xlib_window [SCALE [SECONDS]]   (default 1, 5)
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdlib>
#include <ctime>

namespace {

double seconds_now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
  Display* display = XOpenDisplay(nullptr);
  if (scale < 1 || seconds <= 0 || display == nullptr) return 2;
  const int screen = DefaultScreen(display);
  const unsigned w = 640u * static_cast<unsigned>(scale);
  const unsigned h = 480u * static_cast<unsigned>(scale);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen),
                          (DisplayWidth(display, screen) - static_cast<int>(w)) / 2,
                          (DisplayHeight(display, screen) - static_cast<int>(h)) / 2, w, h, 0,
                          BlackPixel(display, screen), BlackPixel(display, screen));
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  XFlush(display);
  const double end = seconds_now() + seconds;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  for (double now = seconds_now(); now < end; now = seconds_now()) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    poll(&fd, 1, static_cast<int>((end - now) * 1000) + 1);
  }
  XCloseDisplay(display);
  return 0;
}
