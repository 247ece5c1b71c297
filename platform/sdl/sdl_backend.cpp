// The window back end. Its pipelines:
//
// Present: compose_visible (the visible page with the pointer drawn in) ->
// 16-entry palette lookup into a 640 x 480 streaming texture -> copied at a
// whole scale factor, centred on black -> shown. A changed picture is shown
// at the latest 15 ms later while the program polls, and within every delay
// of 8 ms or more, so that a mark that stays for a 10 ms delay is seen. The
// renderer never waits for vertical sync.
//
// Input: host events are pumped at most once a millisecond of polling (and
// while the program sleeps or waits); keys go through the key table into the
// shared keyboard buffer, the mouse through the picture's layout into the
// shared mouse state.
//
// Idle: a program that polls without drawing and without input for 50 ms
// sleeps 2 ms at each poll and sees host events every 10 ms, so a menu that
// busy-polls the keyboard costs a few percent of a core at most; the first
// input ends it, and anything that draws runs at full speed.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "platform/machine.h"
#include "platform/present.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/signals.h"

namespace vpc {
namespace {

constexpr std::int64_t kPumpIntervalUs = 1000;
constexpr std::int64_t kPollFrameUs = 15000;
constexpr std::int64_t kDelayFrameUs = 8000;
constexpr std::int64_t kIdleAfterUs = 50000;
// Idle polls sleep this long each and look at host events less often:
// pumping them is what costs.
constexpr auto kIdleSleep = std::chrono::milliseconds(2);
constexpr std::int64_t kIdlePumpIntervalUs = 10000;
constexpr int kEventWaitMs = 1;
// Below this much of a delay left, sleep exactly instead of waiting for
// events (which has millisecond steps).
constexpr std::int64_t kFineSleepUs = 1500;
constexpr std::int64_t kWaitSliceUs = 10000;
// A delay that overran makes the next one shorter by at most this, so that
// a run of short delays keeps its pace.
constexpr std::int64_t kMostOvershootCreditUs = 1000;

namespace fs = std::filesystem;

// The user's pictures folder (the desktop's setting, else ~/Pictures), else
// the home folder, else the working folder.
fs::path default_shot_dir() {
  const char* home_env = std::getenv("HOME");
  if (home_env == nullptr) home_env = std::getenv("USERPROFILE");
  if (home_env == nullptr) return ".";
  const fs::path home = home_env;
  std::error_code ec;
  const char* config_env = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = config_env != nullptr ? fs::path(config_env) : home / ".config";
  std::ifstream dirs(config / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (fs::is_directory(value, ec)) return value;
  }
  if (fs::is_directory(home / "Pictures", ec)) return home / "Pictures";
  return home;
}

// orbisduo-YYYYMMDD-HHMMSS, the name of a screenshot taken now.
std::string shot_stem() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return std::string("orbisduo-") + stamp;
}

// SDL_Init for video. The system's libraries print their own complaint
// when they find no display; standard error is closed to them meanwhile,
// since the caller prints the one line that says what happened.
bool init_video_quietly() {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool redirected = saved >= 0 && quiet >= 0 && ::dup2(quiet, STDERR_FILENO) >= 0;
  const bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  std::fflush(stderr);
  if (redirected) ::dup2(saved, STDERR_FILENO);
  if (saved >= 0) ::close(saved);
  if (quiet >= 0) ::close(quiet);
  return ok;
}

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  bool open(const SdlOptions& options, std::string& error);

  std::int64_t now_us() override;
  void sleep_us(std::int64_t us) override;
  void on_poll() override;
  void wait_for_input(std::int64_t until_us) override;
  void start_tone(unsigned hz) override;
  void stop_tone() override;
  void pointer_moved_by_program(int x, int y) override;

 private:
  void pump(std::int64_t now);
  void drain();
  // Waits up to `timeout_ms` for a host event; true when one came.
  bool wait_event(int timeout_ms);
  void handle(const SDL_Event& event);
  void handle_key_down(const SDL_KeyboardEvent& key);
  void mouse_at(int window_x, int window_y);
  void show_host_cursor(bool show);
  void note_drawing(std::int64_t now);
  void present_if_due(std::int64_t now, std::int64_t frame_us);
  void present(std::int64_t now);
  void update_layout();
  void toggle_full_screen();
  void take_screenshot();

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SdlSpeaker> speaker_;

  Uint64 counter_start_ = 0;
  Uint64 counter_hz_ = 1;

  int window_w_ = kScreenWidth;
  int window_h_ = kScreenHeight;
  int output_w_ = kScreenWidth;
  int output_h_ = kScreenHeight;
  PictureLayout layout_;
  Picture picture_{};

  // The window needs a fresh picture whatever the program did (exposed,
  // resized, full screen switched).
  PresentPacer pacer_;
  std::int64_t last_pump_us_ = -kPumpIntervalUs;
  std::int64_t last_activity_us_ = 0;
  std::uint64_t seen_generation_ = 0;
  std::int64_t overshoot_us_ = 0;

  // A key-down that was handled here: the text input it may cause is not
  // for the program.
  bool swallow_text_ = false;
  bool host_cursor_shown_ = true;
  // The screen pixel under the host cursor.
  ScreenPoint host_point_;
};

SdlBackend::~SdlBackend() {
  speaker_.reset();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (video_) SDL_Quit();
}

bool SdlBackend::open(const SdlOptions& options, std::string& error) {
  // The program's own handlers end it on Ctrl+C and the like.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_APP_NAME, "orbisduo");
  if (!init_video_quietly()) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  video_ = true;
  // Without a display SDL falls back to drivers that show nothing; those
  // only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "cannot open a window: no display found";
    return false;
  }

  int scale = options.scale;
  if (scale == 0) {
    SDL_Rect usable{};
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                ? std::min(kLargestScale, fitting_scale(usable.w, usable.h))
                : 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("orbisduo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_StartTextInput();
  if (options.sound) speaker_ = std::make_unique<SdlSpeaker>();

  counter_hz_ = SDL_GetPerformanceFrequency();
  counter_start_ = SDL_GetPerformanceCounter();
  update_layout();
  present(0);
  return true;
}

std::int64_t SdlBackend::now_us() {
  // In two parts, so that a nanosecond counter does not overflow.
  const Uint64 ticks = SDL_GetPerformanceCounter() - counter_start_;
  return static_cast<std::int64_t>(ticks / counter_hz_) * 1'000'000 +
         static_cast<std::int64_t>((ticks % counter_hz_) * 1'000'000 / counter_hz_);
}

void SdlBackend::sleep_us(std::int64_t us) {
  const std::int64_t start = now_us();
  const std::int64_t deadline = start + us - std::min(overshoot_us_, us);
  note_drawing(start);
  std::int64_t now = start;
  for (;;) {
    end_if_signalled();
    if (now - last_pump_us_ >= kPumpIntervalUs) pump(now);
    present_if_due(now, kDelayFrameUs);
    now = now_us();
    const std::int64_t left = deadline - now;
    if (left <= 0) break;
    if (left > kFineSleepUs) {
      // Events end the wait early; the last part is slept exactly.
      std::int64_t wait_us = std::min(left - kFineSleepUs, kWaitSliceUs);
      wait_us = pacer_.cut_wait(now, kDelayFrameUs, wait_us);
      wait_event(static_cast<int>(std::max<std::int64_t>(kEventWaitMs, wait_us / 1000)));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(left));
    }
    now = now_us();
  }
  overshoot_us_ = std::min(now - deadline, kMostOvershootCreditUs);
}

void SdlBackend::on_poll() {
  const std::int64_t now = now_us();
  note_drawing(now);
  const bool idle = now - last_activity_us_ > kIdleAfterUs;
  if (now - last_pump_us_ >= (idle ? kIdlePumpIntervalUs : kPumpIntervalUs)) pump(now);
  present_if_due(now, kPollFrameUs);
  if (idle) std::this_thread::sleep_for(kIdleSleep);
}

void SdlBackend::wait_for_input(std::int64_t until_us) {
  std::int64_t now = now_us();
  note_drawing(now);
  const std::int64_t deadline = until_us < 0 ? now + kWaitSliceUs : until_us;
  pump(now);
  for (;;) {
    end_if_signalled();
    present_if_due(now, kDelayFrameUs);
    if (now >= deadline) return;
    std::int64_t wait_us = std::min(deadline - now, kWaitSliceUs);
    wait_us = pacer_.cut_wait(now, kDelayFrameUs, wait_us);
    // Whole milliseconds, at least one: the event wait has no finer steps.
    if (wait_event(static_cast<int>(std::max<std::int64_t>(1, (wait_us + 999) / 1000)))) return;
    now = now_us();
  }
}

void SdlBackend::start_tone(unsigned hz) {
  if (speaker_) speaker_->set_tone(hz);
}

void SdlBackend::stop_tone() {
  if (speaker_) speaker_->set_tone(0);
}

void SdlBackend::pointer_moved_by_program(int x, int y) {
  // Move the hidden host cursor along, so that the next host movement goes
  // on from where the program put the pointer. A cursor outside the picture
  // or the window stays where the user has it.
  if (host_cursor_shown_ || SDL_GetMouseFocus() != window_) return;
  if (x == host_point_.x && y == host_point_.y) return;
  const int px = layout_.x + x * layout_.scale + layout_.scale / 2;
  const int py = layout_.y + y * layout_.scale + layout_.scale / 2;
  SDL_WarpMouseInWindow(window_, px * window_w_ / std::max(1, output_w_),
                        py * window_h_ / std::max(1, output_h_));
}

void SdlBackend::pump(std::int64_t now) {
  SDL_PumpEvents();
  drain();
  last_pump_us_ = now;
}

void SdlBackend::drain() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

bool SdlBackend::wait_event(int timeout_ms) {
  SDL_Event event;
  const bool arrived = SDL_WaitEventTimeout(&event, timeout_ms) != 0;
  if (arrived) {
    handle(event);
    drain();
  }
  last_pump_us_ = now_us();
  return arrived;
}

void SdlBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      end_program(0);
      break;
    case SDL_KEYDOWN:
      handle_key_down(event.key);
      break;
    case SDL_TEXTINPUT:
      last_activity_us_ = now_us();
      if (swallow_text_) {
        swallow_text_ = false;
        break;
      }
      for (const KeyPress& press : keys::from_text(event.text.text)) push_key(press);
      break;
    case SDL_MOUSEMOTION:
      mouse_at(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      mouse_at(event.button.x, event.button.y);
      const std::uint16_t bit = event.button.button == SDL_BUTTON_LEFT     ? kLeftButton
                                : event.button.button == SDL_BUTTON_RIGHT  ? kRightButton
                                : event.button.button == SDL_BUTTON_MIDDLE ? kMiddleButton
                                                                           : 0;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        host_mouse_press(bit);
      } else {
        host_mouse_release(bit);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      last_activity_us_ = now_us();
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          update_layout();
          pacer_.request();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          pacer_.request();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          show_host_cursor(true);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlBackend::handle_key_down(const SDL_KeyboardEvent& key) {
  last_activity_us_ = now_us();
  const KeyDown down = key_from_sdl(key.keysym);
  swallow_text_ = down.route != KeyRoute::Text;
  switch (down.route) {
    case KeyRoute::Press:
      push_key(down.press);
      break;
    case KeyRoute::ToggleFullScreen:
      if (key.repeat == 0) toggle_full_screen();
      break;
    case KeyRoute::Screenshot:
      if (key.repeat == 0) take_screenshot();
      break;
    case KeyRoute::Text:
    case KeyRoute::Ignore:
      break;
  }
}

void SdlBackend::mouse_at(int window_x, int window_y) {
  last_activity_us_ = now_us();
  // Window coordinates to drawable pixels (they differ on high-density
  // displays), then to the screen pixel.
  const int px = window_x * output_w_ / std::max(1, window_w_);
  const int py = window_y * output_h_ / std::max(1, window_h_);
  host_point_ = screen_point(layout_, px, py);
  show_host_cursor(!host_point_.inside);
  host_mouse_move(host_point_.x, host_point_.y);
}

void SdlBackend::show_host_cursor(bool show) {
  if (show == host_cursor_shown_) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  host_cursor_shown_ = show;
}

void SdlBackend::note_drawing(std::int64_t now) {
  if (machine().generation == seen_generation_) return;
  seen_generation_ = machine().generation;
  last_activity_us_ = now;
}

void SdlBackend::present_if_due(std::int64_t now, std::int64_t frame_us) {
  if (pacer_.due_at(now, frame_us)) present(now);
}

void SdlBackend::present(std::int64_t now) {
  pacer_.presented(now);
  compose_visible(picture_, true);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    convert_to_argb(picture_, static_cast<std::uint32_t*>(pixels),
                    pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{layout_.x, layout_.y, kScreenWidth * layout_.scale,
                        kScreenHeight * layout_.scale};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::update_layout() {
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  if (SDL_GetRendererOutputSize(renderer_, &output_w_, &output_h_) != 0) {
    output_w_ = window_w_;
    output_h_ = window_h_;
  }
  layout_ = layout_for(output_w_, output_h_);
}

void SdlBackend::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  update_layout();
  pacer_.request();
}

void SdlBackend::take_screenshot() {
  // The folder chosen on the command line, else the user's pictures folder.
  const std::string& chosen = session().shot_dir;
  const fs::path dir = chosen.empty() ? default_shot_dir() : fs::path(chosen);
  const std::string path = take_new_shot(dir.string(), shot_stem());
  if (!path.empty()) std::cout << "orbisduo: screenshot " << path << std::endl;
}

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->open(options, error)) return nullptr;
  return backend;
}

}  // namespace vpc
