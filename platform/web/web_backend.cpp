// The browser back end: host input and output only; the shared pacer decides
// when to wait and when to present. Its pipelines:
//
// Present: the pacer's frame (the visible page through the afterglow, with
// the pointer drawn in) -> 16-entry palette lookup into ImageData's byte order R, G, B, A ->
// put on a 640 x 480 canvas of its own -> drawn sharp onto the page's
// canvas, whose backing store is the next whole factor above its size on
// the screen, so that the browser filters it down smoothly (scaling as the
// window's fit). The browser shows the canvas once the program yields to
// it, which the pacer does right after a frame shown at a poll and within
// its least sleep (browser_figures, platform/host/backend.h) after any other. The page's title and
// its speed buttons show the speed.
//
// Buttons beside the canvas are host actions, as the keys are: save the
// picture (the page without the pointer) or a worksheet picture, save the
// last run's table, switch full screen, set the speed. The shared handler
// names and makes what is saved; the page only encodes a picture through
// the browser's own PNG encoder and offers the file as a download. The
// canvas is placed again on every change of the page's size or of its
// button bar, full screen included.
//
// Yielding: the program's waits return to the browser through ASYNCIFY. A
// wait of a few milliseconds or more sleeps on a timer, woken by input; a
// shorter one is one turn of the event loop through a message (which, unlike
// a timer, is not held back to 4 ms when repeated), and the pacer asks again
// until its time has come. The clock is read only when the pacer needs it.
//
// Input: the page's key, mouse and touch events arrive through html5
// callbacks while the program is suspended in one of those yields, the same
// points at which the window pumps its events; keys go through the key
// table into the shared keyboard buffer, positions through the canvas's
// place on the page into the shared mouse state. A release is applied after
// the program's next read of the buttons, so that a quick tap or click is
// never missed. Keys go through the one key route: Ctrl+F11 and Ctrl+F12
// change the speed, Alt+Enter switches full screen.
//
// Speaker: one square-wave oscillator in Web Audio behind a gain that ramps
// over 1.5 ms; browsers let it sound only after the first key or click.
#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/backend.h"
#include "platform/web/web_input.h"

// The page's side, in JavaScript, with its state in Module.orbisduo (kept out
// of the formatter, which takes JavaScript's operators apart). Resumptions go
// through `call`, which lets the program's own end (an ExitStatus) pass
// quietly.
// clang-format off
EM_JS(void, web_setup, (), {
  var od = {};
  Module.orbisduo = od;
  od.canvas = document.getElementById("canvas");
  od.context = od.canvas.getContext("2d", {alpha: false});
  od.source = document.createElement("canvas");
  od.source.width = 640;
  od.source.height = 480;
  od.sourceContext = od.source.getContext("2d", {alpha: false});
  od.bar = document.getElementById("bar");
  // The page's own area for the canvas: all of it in full screen, else
  // above the buttons.
  od.barHeight = function() {
    return od.bar && !document.fullscreenElement ? od.bar.offsetHeight : 0;
  };
  // Rows `first` to `first + count` of the picture (all of it without
  // them) onto the page's canvas.
  od.draw = function(first, count) {
    if (first === undefined) {
      first = 0;
      count = 480;
    }
    var scale = od.canvas.width / 640;
    od.context.imageSmoothingEnabled = false;
    od.context.drawImage(od.source, 0, first, 640, count, 0, first * scale, od.canvas.width,
                         count * scale);
  };
  od.image = null;
  od.wake = null;
  od.resume = null;
  od.token = 0;
  od.channel = new MessageChannel();
  od.channel.port1.onmessage = function(e) {
    if (e.data !== od.token || !od.resume) return;
    var f = od.resume;
    od.resume = null;
    f();
  };
  od.post = function(f) {
    od.resume = f;
    od.token += 1;
    od.channel.port2.postMessage(od.token);
  };
  od.call = function(f, value) {
    try {
      f(value);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  };
  od.canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
  // The page's text once the program waits for the first time (shell.html).
  setTimeout(pageStarted, 0);
});

// One turn of the browser's event loop.
EM_JS(void, web_yield, (), {
  Asyncify.handleSleep(function(wakeUp) {
    var od = Module.orbisduo;
    od.post(function() { od.call(wakeUp, 0); });
  });
});

// Sleeps `ms` milliseconds or until input arrives (then 1). A timer set from
// a timer is held back to at least 4 ms once such a chain grows long, so a
// shorter one is set from a message instead.
EM_JS(int, web_wait, (int ms), {
  return Asyncify.handleSleep(function(wakeUp) {
    var od = Module.orbisduo;
    var timer = 0;
    var finish = function(woken) {
      if (od.wake !== finish) return;
      od.wake = null;
      clearTimeout(timer);
      od.call(wakeUp, woken);
    };
    var start = function() { timer = setTimeout(function() { finish(0); }, ms); };
    od.wake = finish;
    if (ms >= 4) {
      start();
    } else {
      od.post(start);
    }
  });
});

// Ends a pending wait, once the event handler that calls this has returned.
EM_JS(void, web_wake, (), {
  var f = Module.orbisduo.wake;
  if (f) Promise.resolve().then(function() { f(1); });
});

// Shows rows `first` to `first + count` of the picture's pixels at `rgba`.
EM_JS(void, web_show, (const void* rgba, int first, int count), {
  var od = Module.orbisduo;
  if (!od.image || od.image.data.buffer !== HEAPU8.buffer || od.imageAt !== rgba) {
    od.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    od.imageAt = rgba;
  }
  od.sourceContext.putImageData(od.image, 0, 0, 0, first, 640, count);
  od.draw(first, count);
});

// The page's buttons, each a host action (HostAction's numbers), and its
// downloads.
EM_JS(void, web_setup_buttons, (), {
  var od = Module.orbisduo;
  var on = function(id, action) {
    var button = document.getElementById(id);
    if (!button) return;
    button.addEventListener("click", function(e) {
      Module._orbisduo_host_action(action);
      e.currentTarget.blur();
    });
  };
  on("slower", 0);
  on("faster", 1);
  on("shot", 2);
  on("worksheet", 3);
  on("table", 4);
  on("fullscreen", 5);
  od.download = function(blob, name) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  };
});

// Offers `size` bytes at `bytes` as the file `name` of type `type`.
EM_JS(void, web_download, (const char* name, const void* bytes, int size, const char* type), {
  Module.orbisduo.download(new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)}),
                           UTF8ToString(name));
});

// Encodes `width` x `height` pixels at `rgba` (R, G, B, A) as a PNG through
// the browser and offers it as the file `name`.
EM_JS(void, web_download_picture, (const char* name, const void* rgba, int width, int height), {
  var file = UTF8ToString(name);
  var out = document.createElement("canvas");
  out.width = width;
  out.height = height;
  out.getContext("2d").putImageData(
      new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer),
                    width, height), 0, 0);
  out.toBlob(function(blob) {
    if (blob) Module.orbisduo.download(blob, file);
  }, "image/png");
});

// The speed in the page's title and beside its buttons.
EM_JS(void, web_show_speed, (const char* title, const char* label), {
  document.title = UTF8ToString(title);
  var shown = document.getElementById("speed");
  if (shown) shown.textContent = UTF8ToString(label);
});

// Places the canvas again whenever the page's area changes: the page's size,
// the button bar's (shown, hidden in full screen, wrapped), full screen.
EM_JS(void, web_watch_page_size, (), {
  var od = Module.orbisduo;
  var place = function() { Module._orbisduo_place_canvas(); };
  if (window.ResizeObserver) {
    var observer = new ResizeObserver(place);
    observer.observe(document.documentElement);
    if (od.bar) observer.observe(od.bar);
  }
  window.addEventListener("resize", place);
  document.addEventListener("fullscreenchange", place);
});

EM_JS(void, web_page_size, (double* size), {
  HEAPF64[size >> 3] = window.innerWidth;
  HEAPF64[(size >> 3) + 1] = Math.max(0, window.innerHeight - Module.orbisduo.barHeight());
  HEAPF64[(size >> 3) + 2] = window.devicePixelRatio || 1;
});

EM_JS(void, web_place_canvas, (double left, double top, double width, double height, int scale), {
  var od = Module.orbisduo;
  var style = od.canvas.style;
  style.left = left + "px";
  style.top = top + "px";
  style.width = width + "px";
  style.height = height + "px";
  if (od.canvas.width !== 640 * scale) {
    od.canvas.width = 640 * scale;
    od.canvas.height = 480 * scale;
    od.draw();
  }
});

// The speaker. The context is suspended after two seconds of silence, so
// that a page that does not sound costs no audio processing.
EM_JS(void, web_setup_speaker, (), {
  var od = Module.orbisduo;
  od.toneHz = 0;
  od.audio = null;
  od.applyTone = function() {
    var a = od.audio;
    if (!a) return;
    var t = a.context.currentTime;
    var g = a.gain.gain;
    clearTimeout(a.idle);
    if (od.toneHz > 0) {
      if (a.context.state === "suspended") a.context.resume();
      a.oscillator.frequency.setValueAtTime(od.toneHz, t);
    } else {
      a.idle = setTimeout(function() { a.context.suspend(); }, 2000);
    }
    g.cancelScheduledValues(t);
    g.setValueAtTime(g.value, t);
    g.linearRampToValueAtTime(od.toneHz > 0 ? 0.15 : 0, t + 0.0015);
  };
});

// Sets the tone (0: silence).
EM_JS(void, web_tone, (int hz), {
  var od = Module.orbisduo;
  od.toneHz = hz;
  od.applyTone();
});

// Called in the handlers of keys, clicks and touches: browsers let sound
// start only from such a user gesture. A tone asked for before starts then.
EM_JS(void, web_unlock_audio, (), {
  var od = Module.orbisduo;
  if (od.audio) return;
  var AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextClass) return;
  var context = new AudioContextClass();
  var oscillator = context.createOscillator();
  oscillator.type = "square";
  var gain = context.createGain();
  gain.gain.value = 0;
  oscillator.connect(gain);
  gain.connect(context.destination);
  oscillator.start();
  od.audio = {context: context, oscillator: oscillator, gain: gain, idle: 0};
  od.applyTone();
});

EM_JS(void, web_setup_full_screen, (), {
  Module.orbisduo.toggleFullScreen = function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function(){});
    }
  };
});

EM_JS(void, web_toggle_full_screen, (), {
  Module.orbisduo.toggleFullScreen();
});

EM_JS(void, web_show_ended, (), {
  var ended = document.getElementById("ended");
  if (ended) ended.hidden = false;
});

// clang-format on

namespace vpc {
namespace {

// How long a touch's press waits after the finger has put the pointer in place.
constexpr std::int64_t kTouchPressDelayUs = 40000;
// Timers fire up to about a millisecond late: the last part of a wait is
// spun instead, in turns of the event loop.
constexpr std::int64_t kTimerSlackUs = 1500;

constexpr const char* kCanvas = "#canvas";

// A colour as ImageData's bytes R, G, B, A, read as one little-endian word.
std::uint32_t rgba_word(Rgb c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.r;
}

// The screen's 16 colours so.
std::array<std::uint32_t, 16> rgba_palette() {
  std::array<std::uint32_t, 16> rgba{};
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = rgba_word(kPalette[i]);
  return rgba;
}

std::uint16_t button_bit(unsigned short dom_button) {
  switch (dom_button) {
    case 0:
      return kLeftButton;
    case 1:
      return kMiddleButton;
    case 2:
      return kRightButton;
    default:
      return 0;
  }
}

class WebBackend;
// The page's one back end, for the page's own calls.
WebBackend* g_page = nullptr;

class WebBackend final : public Backend {
 public:
  WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  HostFigures figures() const override;
  std::int64_t now_us() override;
  bool wait_events(std::int64_t until_us) override;
  void present(const Picture& frame, const Rows& changed) override;
  void start_tone(unsigned hz) override;
  void stop_tone() override;
  void end_program(int code) override;
  SaveOutcome save(const HostFile& file) override;
  void toggle_full_screen() override { web_toggle_full_screen(); }
  void show_speed(const std::string& title, const std::string& label) override {
    web_show_speed(title.c_str(), label.c_str());
  }

  void place_canvas();

 private:
  static EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL on_key_up(int, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* self);

  void note_input();
  void mouse_at(double client_x, double client_y);
  void forget_host_point() { host_x_ = host_y_ = -1; }
  void press(std::uint16_t bit);
  void release(std::uint16_t bit);
  // A touch's press whose moment has come.
  void press_touch_when_due(std::int64_t now);

  double start_ms_ = 0;
  const std::array<std::uint32_t, 16> palette_ = rgba_palette();
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight);
  PagePlace place_;
  // The page's area for the canvas, above the buttons.
  double area_height_ = 1e9;

  // Input arrived since the last wait began.
  bool input_ = false;
  // A saved picture's pixels, R, G, B, A.
  std::vector<std::uint32_t> saved_;

  // A touch's press waiting for its moment, and its release behind it.
  std::int64_t touch_press_due_us_ = -1;
  bool touch_release_waits_ = false;
  bool left_alt_down_ = false;
  bool ended_ = false;
  int host_x_ = -1;
  int host_y_ = -1;
};

WebBackend::WebBackend() {
  web_setup();
  web_setup_speaker();
  web_setup_full_screen();
  web_setup_buttons();
  start_ms_ = emscripten_get_now();
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, true, on_key_down);
  emscripten_set_keyup_callback(window, this, true, on_key_up);
  emscripten_set_mousemove_callback(window, this, true, on_mouse);
  emscripten_set_mousedown_callback(window, this, true, on_mouse);
  emscripten_set_mouseup_callback(window, this, true, on_mouse);
  emscripten_set_touchstart_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchmove_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchend_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, on_touch);
  emscripten_set_blur_callback(window, this, true, on_blur);
  g_page = this;
  place_canvas();
  web_watch_page_size();
}

std::int64_t WebBackend::now_us() {
  return static_cast<std::int64_t>((emscripten_get_now() - start_ms_) * 1000.0);
}

HostFigures WebBackend::figures() const {
  return browser_figures();
}

bool WebBackend::wait_events(std::int64_t until_us) {
  input_ = false;
  const std::int64_t now = now_us();
  press_touch_when_due(now);
  if (touch_press_due_us_ >= 0) until_us = std::min(until_us, touch_press_due_us_);
  const std::int64_t left = until_us - now;
  if (left >= kTimerSlackUs + 1000) {
    web_wait(static_cast<int>(std::min<std::int64_t>((left - kTimerSlackUs) / 1000, 1000)));
  } else {
    web_yield();
  }
  press_touch_when_due(now_us());
  const bool arrived = input_;
  input_ = false;
  return arrived;
}

void WebBackend::present(const Picture& frame, const Rows& changed) {
  // The rows that changed converted, then the band from the first to the
  // last put in one.
  changed.for_each_span([&](int first, int end) {
    for (int y = first; y < end; ++y)
      convert_row(frame[y].data(), pixels_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth,
                  kScreenWidth, palette_);
  });
  const auto [first, end] = changed.band();
  if (first < end) web_show(pixels_.data(), first, end - first);
}

SaveOutcome WebBackend::save(const HostFile& file) {
  const std::string name = file.stem + std::string(file.extension);
  if (!file.is_picture()) {
    web_download(name.c_str(), file.bytes.data(), static_cast<int>(file.bytes.size()), "text/csv");
    return {};
  }
  // The colour numbers through the picture's palette, as ImageData's bytes.
  std::array<std::uint32_t, 256> colours{};
  for (std::size_t i = 0; i < file.palette.size() && i < colours.size(); ++i)
    colours[i] = rgba_word(file.palette[i]);
  saved_.resize(static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height));
  for (std::size_t i = 0; i < saved_.size(); ++i) saved_[i] = colours[file.pixels[i]];
  web_download_picture(name.c_str(), saved_.data(), file.width, file.height);
  return {};
}

void WebBackend::start_tone(unsigned hz) {
  web_tone(static_cast<int>(hz));
}

void WebBackend::stop_tone() {
  web_tone(0);
}

void WebBackend::end_program(int code) {
  ended_ = true;
  web_tone(0);
  host_present_now();
  web_show_ended();
  emscripten_force_exit(code);
}

EM_BOOL WebBackend::on_key_down(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (backend.ended_) return EM_FALSE;
  backend.note_input();
  web_unlock_audio();
  if (std::strcmp(event->code, "AltLeft") == 0) backend.left_alt_down_ = true;
  WebModifiers mods;
  mods.ctrl = event->ctrlKey;
  mods.alt = event->altKey;
  mods.left_alt = event->altKey && backend.left_alt_down_;
  mods.meta = event->metaKey;
  mods.shift = event->shiftKey;
  const KeyDown down = key_from_dom(event->key, event->code, mods);
  if (down.route == KeyRoute::Press) push_key(down.press);
  if (down.route == KeyRoute::Action) host_action(down.action, event->repeat);
  return down.route == KeyRoute::Host ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebBackend::on_key_up(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (std::strcmp(event->code, "AltLeft") == 0) backend.left_alt_down_ = false;
  return EM_FALSE;
}

EM_BOOL WebBackend::on_mouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (backend.ended_) return EM_FALSE;
  // The buttons below the picture's area are the page's.
  if (event->clientY >= backend.area_height_) return EM_FALSE;
  backend.note_input();
  backend.mouse_at(event->clientX, event->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    web_unlock_audio();
    backend.press(button_bit(event->button));
    return EM_TRUE;
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) backend.release(button_bit(event->button));
  return EM_FALSE;
}

EM_BOOL WebBackend::on_touch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  if (backend.ended_ || event->numTouches < 1) return EM_FALSE;
  backend.note_input();
  // The first finger is the mouse with its left button.
  const EmscriptenTouchPoint& touch = event->touches[0];
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    // A finger lands where it touches, wherever the program put its pointer
    // since the last touch; lifting it moves nothing. The press follows a
    // moment later: a mouse reaches its place before it clicks, and the
    // menus take the item under the pointer as they last saw it.
    backend.forget_host_point();
    backend.mouse_at(touch.clientX, touch.clientY);
    web_unlock_audio();
    backend.touch_press_due_us_ = backend.now_us() + kTouchPressDelayUs;
    backend.touch_release_waits_ = false;
  } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
    backend.mouse_at(touch.clientX, touch.clientY);
  } else if (backend.touch_press_due_us_ >= 0) {
    backend.touch_release_waits_ = true;
  } else {
    backend.release(kLeftButton);
  }
  return EM_TRUE;
}

EM_BOOL WebBackend::on_blur(int, const EmscriptenFocusEvent*, void* self) {
  // Keys and buttons let go outside the page are never reported.
  auto& backend = *static_cast<WebBackend*>(self);
  backend.left_alt_down_ = false;
  backend.release(kLeftButton | kRightButton | kMiddleButton);
  return EM_FALSE;
}

void WebBackend::note_input() {
  input_ = true;
  web_wake();
}

void WebBackend::mouse_at(double client_x, double client_y) {
  const ScreenPoint point = place_.screen_point(client_x, client_y);
  const int x = point.x;
  const int y = point.y;
  if (x == host_x_ && y == host_y_) return;
  host_x_ = x;
  host_y_ = y;
  host_mouse_move(x, y);
}

void WebBackend::press(std::uint16_t bit) {
  host_mouse_press(bit);
}

void WebBackend::release(std::uint16_t bit) {
  host_mouse_release(bit);
}

void WebBackend::place_canvas() {
  double page[3] = {0, 0, 1};
  web_page_size(page);
  area_height_ = page[1];
  place_ = page_place(page[0], page[1], page[2]);
  web_place_canvas(place_.left(), place_.top(), place_.width(), place_.height(),
                   place_.device.scale);
}

void WebBackend::press_touch_when_due(std::int64_t now) {
  if (touch_press_due_us_ < 0 || now < touch_press_due_us_) return;
  touch_press_due_us_ = -1;
  press(kLeftButton);
  if (touch_release_waits_) release(kLeftButton);
  touch_release_waits_ = false;
  input_ = true;
}

}  // namespace

std::unique_ptr<Backend> make_web_backend() {
  return std::make_unique<WebBackend>();
}

}  // namespace vpc

// The page's buttons: a host action by its number (web_setup_buttons).
static_assert(static_cast<int>(vpc::HostAction::SlowerSpeed) == 0 &&
              static_cast<int>(vpc::HostAction::FasterSpeed) == 1 &&
              static_cast<int>(vpc::HostAction::Screenshot) == 2 &&
              static_cast<int>(vpc::HostAction::Worksheet) == 3 &&
              static_cast<int>(vpc::HostAction::Table) == 4 &&
              static_cast<int>(vpc::HostAction::ToggleFullScreen) == 5);
extern "C" EMSCRIPTEN_KEEPALIVE void orbisduo_host_action(int action) {
  if (action < 0 || action > static_cast<int>(vpc::HostAction::ToggleFullScreen)) return;
  vpc::host_action(static_cast<vpc::HostAction>(action));
  web_wake();
}

// The page's area changed.
extern "C" EMSCRIPTEN_KEEPALIVE void orbisduo_place_canvas() {
  if (vpc::g_page != nullptr) vpc::g_page->place_canvas();
}
