#!/usr/bin/env bash
# Wall times of the real window under Xvfb, read off the screen itself, each
# to the finished picture (the picture that then stays), with the floors
# measured in the same run:
# - start-up, from starting the process: to the window's first black frame
#   (the screen around it is grey), and to the first complete picture (the
#   world picture and its caption), at 100 % and at --speed max; the floors:
#   a minimal SDL program's black window (bench/floors/sdl_window.cpp) and
#   a raw Xlib one (bench/floors/xlib_window.cpp);
# - key to finished picture, the program idle for 300 ms before: the next
#   title of the menu bar (Right), a pull-down opened (Enter) and closed
#   (Esc), 20 times round the five titles with a pull-down, with the
#   afterglow and without; the worst of each with its title.
# Each of them three ways: as the program was first benchmarked (--no-mouse
# --mute), with a mouse, and as a class runs it, with a mouse and a sound
# device (SDL's dummy audio driver, which keeps a sound card's pace, where
# the machine has no card; SOUND_DRIVER names another, empty: the system's
# own). With a mouse the pointer stands in the middle of the window, where
# the pull-downs do not reach.
# Targets: black frame within 1.3 times the SDL floor, the complete picture
# at speed max within 60 ms, a key within one frame (16.7 ms) plus the
# program's own work (20 ms for a pull-down, every time). Needs Xvfb and
# python3 (Xlib and XTest through ctypes, no modules beyond the standard
# ones).
#
# Usage: bench/window_latency.sh [BINARY [FLOORS]]   (default: build/orbisduo,
#        build/bench/floors); EXTRA="--no-afterglow" adds options to the program;
#        WAYS="mouse,sound" measures only those of the three ways
#        (plain, mouse, sound).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/orbisduo}")
floors=$(realpath "${2:-$root/build/bench/floors}")
command -v Xvfb >/dev/null || { echo "window_latency: Xvfb is not installed" >&2; exit 2; }
command -v python3 >/dev/null || { echo "window_latency: python3 is not installed" >&2; exit 2; }
[ -x "$binary" ] || { echo "window_latency: $binary: no such program" >&2; exit 2; }
[ -x "$floors/floor_sdl_window" ] || { echo "window_latency: no floors in $floors" >&2; exit 2; }

exec python3 - "$binary" "$floors" "${EXTRA:-}" "${SOUND_DRIVER-dummy}" \
  "${WAYS:-plain,mouse,sound}" <<'EOF'
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BINARY, FLOORS, EXTRA = sys.argv[1], sys.argv[2], sys.argv[3].split()
SOUND_DRIVER, WAYS = sys.argv[4], sys.argv[5].split(",")
STARTS = 7
KEYS = 20
# A picture counts as finished once it has stayed this long.
SETTLE_S = 0.4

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
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XSetWindowBackground.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
x11.XClearWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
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


def is_black(picture):
    # Blue, green and red of every pixel; the fourth byte may be anything.
    n = len(picture) // 4
    return n > 0 and all(picture[b::4].count(0) == n for b in range(3))


def grab(x, y, w, h):
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, w, h, ALL_PLANES,
                          Z_PIXMAP)
    if not image:
        return b""
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
    x11.XDestroyImage(image)
    return data


def window_picture():
    return grab(WINDOW_X, WINDOW_Y, 640, 480)


def start_server():
    n = 300 + os.getpid() % 500
    while os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
        n += 1
    server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                               "-nolisten", "tcp", "-ac", "-terminate"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        d = x11.XOpenDisplay(f":{n}".encode())
        if d:
            # A grey screen, so that a window's black frame shows.
            root = x11.XDefaultRootWindow(d)
            x11.XSetWindowBackground(d, root, 0x808080)
            x11.XClearWindow(d, root)
            x11.XSync(d, 0)
            return server, d, f":{n}"
        time.sleep(0.025)
    sys.exit("window_latency: Xvfb did not start")


def spawn(argv, sound=False):
    env = dict(os.environ, DISPLAY=display_name, SDL_VIDEODRIVER="x11",
               ASAN_OPTIONS="detect_leaks=0")
    if sound and SOUND_DRIVER:
        env["SDL_AUDIODRIVER"] = SOUND_DRIVER
        env["SDL_DISKAUDIOFILE"] = os.path.join(work, "speaker.raw")
    return subprocess.Popen(argv, cwd=os.path.dirname(argv[0]), env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# The three ways the program is run: its options, and whether it has a
# sound device.
WAY_OPTIONS = {"plain": (["--no-mouse", "--mute"], False), "mouse": (["--mute"], False),
               "sound": ([], True)}
WAY_NAMES = {"plain": "no mouse, muted", "mouse": "mouse, muted",
             "sound": "mouse and sound device"}


def program(name, script, way, extra):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(script)
    options, sound = WAY_OPTIONS[way]
    return spawn([BINARY, "--scale", "1", "--script", path] + options + EXTRA + extra, sound)


def end(process):
    process.kill()
    process.wait()


def watch(began, timeout, before=None):
    """The window's pictures from `began` on until one other than `before`
    has stayed SETTLE_S: (first black frame, first sight of the finished
    picture), in ms. Each look is one grab and one compare with the last
    (about 1 ms), so a picture is seen within about 1 ms of its showing."""
    black = None
    last, first_at = None, None
    deadline = began + timeout
    while time.perf_counter() < deadline:
        picture = window_picture()
        now = time.perf_counter()
        if picture != last:
            last, first_at = picture, now
            if black is None and is_black(picture):
                black = now
        elif picture != before and now - first_at >= SETTLE_S and not is_black(picture):
            break
    ms = lambda t: None if t is None else (t - began) * 1000
    return ms(black), ms(first_at)


def start_up(way, extra):
    blacks, pictures = [], []
    for _ in range(STARTS):
        time.sleep(0.3)
        began = time.perf_counter()
        process = program("start.txt", "wait 5000\nquit\n", way, extra)
        black, finished = watch(began, 5)
        end(process)
        if black is not None:
            blacks.append(black)
        if finished is not None:
            pictures.append(finished)
    return blacks, pictures


def floor_black(name):
    times = []
    for _ in range(STARTS):
        time.sleep(0.3)
        began = time.perf_counter()
        process = spawn([os.path.join(FLOORS, name), "1", "2"])
        shown = None
        while time.perf_counter() < began + 2:
            if is_black(window_picture()):
                shown = time.perf_counter()
                break
        end(process)
        if shown is not None:
            times.append((shown - began) * 1000)
    return times


def key_latencies(way, extra):
    # Without a mouse the key that ends the title screen stays for the menu
    # bar, which ignores a letter.
    end_title = "a" if way == "plain" else "Space"
    process = program("keys.txt", f"wait 300\nkey Space\nwait 300\nkey {end_title}\n"
                      "wait 60000\nquit\n", way, extra)
    # The title screens and the application screen, drawn at the pace of
    # their time, are over by then.
    time.sleep(3)
    # The keyboard goes to the window under the pointer.
    xtst.XTestFakeMotionEvent(display, 0, WINDOW_X + 320, WINDOW_Y + 240, 0)
    x11.XSync(display, 0)
    code = lambda name: x11.XKeysymToKeycode(display, x11.XStringToKeysym(name))
    results = {"bar title (Right)": [], "pull-down open (Enter)": [],
               "pull-down closed (Esc)": []}
    keys = [("bar title (Right)", b"Right"), ("pull-down open (Enter)", b"Return"),
            ("pull-down closed (Esc)", b"Escape")]
    def press(key):
        xtst.XTestFakeKeyEvent(display, code(key), 1, 0)
        xtst.XTestFakeKeyEvent(display, code(key), 0, 0)
        x11.XSync(display, 0)

    title = 1
    for i in range(KEYS):
        # Right goes on to the next title that has a pull-down: Timing (5)
        # opens a dialogue, which Escape does not close.
        if title == 4:
            press(b"Right")
            time.sleep(0.3)
            title = 5
        title = title % 6 + 1
        for name, key in keys:
            time.sleep(0.3)
            before = window_picture()
            press(key)
            pressed = time.perf_counter()
            _, finished = watch(pressed, 2, before)
            if finished is not None:
                results[name].append((finished, title))
    end(process)
    return results


def summary(values):
    if not values:
        return "no picture seen"
    return (f"median {statistics.median(values):6.1f} ms, min {min(values):6.1f} ms, "
            f"max {max(values):6.1f} ms ({len(values)} runs)")


def key_summary(values):
    """A key's figures, with the bar title of its worst time."""
    if not values:
        return "no picture seen"
    worst, title = max(values)
    return f"{summary([ms for ms, _ in values])}, worst at title {title}"


work = tempfile.mkdtemp()
server, display, display_name = start_server()
try:
    xlib = floor_black("floor_xlib_window")
    sdl = floor_black("floor_sdl_window")
    ways = {}
    for way in WAYS:
        ways[way] = (start_up(way, []), start_up(way, ["--speed", "max"]), key_latencies(way, []),
                     key_latencies(way, ["--no-afterglow"]))
finally:
    x11.XCloseDisplay(display)
    server.terminate()
    server.wait()
    shutil.rmtree(work)
print(f"window latency of {BINARY} {' '.join(EXTRA)} (Xvfb, scale 1), to the finished picture")
print(f"floor, raw Xlib, black window:      {summary(xlib)}")
print(f"floor, minimal SDL, black window:   {summary(sdl)}")
for way, (normal, fastest, keys, keys_plain) in ways.items():
    print(f"{WAY_NAMES[way]}:")
    print(f"  start-up to the black frame:      {summary(normal[0])}")
    print(f"  start-up to the complete picture: {summary(normal[1])}")
    print(f"  --speed max, black frame:         {summary(fastest[0])}")
    print(f"  --speed max, complete picture:    {summary(fastest[1])}")
    if sdl and normal[0]:
        print(f"  black frame / SDL floor (medians): "
              f"{statistics.median(normal[0]) / statistics.median(sdl):.2f}")
    for name, values in keys.items():
        print(f"  key: {name + ':':26s}{key_summary(values)}")
    for name, values in keys_plain.items():
        print(f"  key, --no-afterglow: {name + ':':26s}{key_summary(values)}")
EOF
