#!/usr/bin/env bash
# Wall times of the real window under Xvfb, read off the screen itself:
# - start-up: from starting the program to the first picture on the screen
#   (the world picture; the program has no delay before it);
# - key to picture: from a key press (XTest) in the menu bar, the program
#   idle for 300 ms before, to the changed title on the screen;
# - key to pull-down: from Enter in the menu bar to the Datei menu complete
#   on the screen (as it stands 300 ms later), with the afterglow and without.
# Targets: start-up at most 100 ms, a key at most one frame (16.7 ms) plus
# the program's own work, a pull-down within 20 ms. Needs Xvfb and python3
# (Xlib and XTest through ctypes, no modules beyond the standard ones).
#
# Usage: bench/window_latency.sh [BINARY]   (default: build/orbisduo)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/orbisduo}")
command -v Xvfb >/dev/null || { echo "window_latency: Xvfb is not installed" >&2; exit 2; }
command -v python3 >/dev/null || { echo "window_latency: python3 is not installed" >&2; exit 2; }
[ -x "$binary" ] || { echo "window_latency: $binary: no such program" >&2; exit 2; }

exec python3 - "$binary" <<'EOF'
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time

BINARY = sys.argv[1]
STARTS = 5
KEYS = 20

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to what is read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]

ALL_PLANES = ctypes.c_ulong(-1).value
Z_PIXMAP = 2
SCREEN_W, SCREEN_H = 1280, 1024
# The window at scale 1 sits in the middle of the screen.
WINDOW_X, WINDOW_Y = (SCREEN_W - 640) // 2, (SCREEN_H - 480) // 2


def grab(display, x, y, w, h):
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, w, h, ALL_PLANES,
                          Z_PIXMAP)
    if not image:
        return b""
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
    x11.XDestroyImage(image)
    return data


def start_server():
    n = 300 + os.getpid() % 500
    while os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
        n += 1
    server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                               "-nolisten", "tcp", "-ac", "-terminate"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        display = x11.XOpenDisplay(f":{n}".encode())
        if display:
            return server, display, f":{n}"
        time.sleep(0.025)
    sys.exit("window_latency: Xvfb did not start")


def run(name, script, extra):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(script)
    env = dict(os.environ, DISPLAY=display_name, SDL_VIDEODRIVER="x11",
               ASAN_OPTIONS="detect_leaks=0")
    return subprocess.Popen([BINARY, "--mute", "--scale", "1", "--script", path] + extra,
                            cwd=os.path.dirname(BINARY), env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def end(program):
    program.kill()
    program.wait()


def wait_until(condition, timeout):
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        if condition():
            return time.perf_counter()
    return None


def window_picture():
    return grab(display, WINDOW_X, WINDOW_Y, 640, 480)


def start_up():
    # The screen outside any window is black, and so is the window's first
    # frame: the world picture is the first with anything on it.
    black = window_picture()
    began = time.perf_counter()
    program = run("start.txt", "wait 5000\nquit\n", ["--no-mouse"])
    shown = wait_until(lambda: window_picture() != black, 5)
    end(program)
    return None if shown is None else (shown - began) * 1000


def key_latencies():
    program = run("keys.txt", "wait 300\nkey Space\nwait 300\nkey a\nwait 60000\nquit\n",
                  ["--no-mouse"])
    time.sleep(1.5)
    # The keyboard goes to the window under the pointer.
    xtst.XTestFakeMotionEvent(display, 0, WINDOW_X + 320, WINDOW_Y + 240, 0)
    right = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"Right"))
    bar = lambda: grab(display, WINDOW_X, WINDOW_Y, 640, 12)
    times = []
    for _ in range(KEYS):
        time.sleep(0.3)
        before = bar()
        xtst.XTestFakeKeyEvent(display, right, 1, 0)
        xtst.XTestFakeKeyEvent(display, right, 0, 0)
        x11.XSync(display, 0)
        pressed = time.perf_counter()
        shown = wait_until(lambda: bar() != before, 2)
        if shown is not None:
            times.append((shown - pressed) * 1000)
    end(program)
    return times


def pull_down_latencies(extra):
    program = run("menu.txt", "wait 300\nkey Space\nwait 300\nkey a\nwait 60000\nquit\n",
                  ["--no-mouse"] + extra)
    time.sleep(1.5)
    xtst.XTestFakeMotionEvent(display, 0, WINDOW_X + 320, WINDOW_Y + 240, 0)
    keys = {name: x11.XKeysymToKeycode(display, x11.XStringToKeysym(name))
            for name in (b"Return", b"Escape")}

    def press(name):
        xtst.XTestFakeKeyEvent(display, keys[name], 1, 0)
        xtst.XTestFakeKeyEvent(display, keys[name], 0, 0)
        x11.XSync(display, 0)
        return time.perf_counter()

    press(b"Return")
    time.sleep(0.3)
    menu = window_picture()
    press(b"Escape")
    time.sleep(0.3)
    bar = window_picture()
    times = []
    for _ in range(KEYS):
        time.sleep(0.3)
        pressed = press(b"Return")
        shown = wait_until(lambda: window_picture() == menu, 2)
        if shown is not None:
            times.append((shown - pressed) * 1000)
        time.sleep(0.1)
        press(b"Escape")
        wait_until(lambda: window_picture() == bar, 2)
    end(program)
    return times


def summary(values):
    if not values:
        return "no picture seen"
    return (f"median {statistics.median(values):6.1f} ms, min {min(values):6.1f} ms, "
            f"max {max(values):6.1f} ms ({len(values)} runs)")


work = tempfile.mkdtemp()
server, display, display_name = start_server()
try:
    starts = [t for t in (start_up() for _ in range(STARTS)) if t is not None]
    keys = key_latencies()
    pull_downs = pull_down_latencies([])
    pull_downs_plain = pull_down_latencies(["--no-afterglow"])
finally:
    x11.XCloseDisplay(display)
    server.terminate()
    server.wait()
print(f"window latency of {BINARY} (Xvfb, scale 1)")
print(f"start-up to the first picture: {summary(starts)}")
print(f"key press to changed picture:  {summary(keys)}")
print(f"Enter to the whole pull-down:  {summary(pull_downs)}")
print(f"  the same, --no-afterglow:    {summary(pull_downs_plain)}")
EOF
