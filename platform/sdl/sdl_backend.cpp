// The window back end: host input and output only; the shared pacer decides
// when to wait and when to present. Its pipelines:
//
// Present: the pacer's frame (the visible page through the afterglow, with
// the pointer drawn in), then one of two ways to the screen:
// - lean (where OpenGL is a software renderer or missing): our own scaler
//   (sharp or fit) paints the rows that changed straight into the window's
//   surface, and only those rows go to the display;
// - accelerated (a real GPU): a palette lookup of the changed rows into a
//   640 x 480 streaming texture, copied at a whole factor (sharp) or through a texture at the
//   next whole factor above, filtered down (fit); the renderer never waits
//   for vertical sync.
//
// Input: host events are taken at each of the pacer's turns for the host;
// on X11 a wait is one wait on the connection to the server (woken by it or
// at its time), and SDL pumps only when the server has sent something.
// Keys go through the one key route into the shared keyboard buffer or to
// the host's actions (Ctrl+F11 and Ctrl+F12 the speed, which the title
// shows while it is not 100 %; F12, Shift+F12 and Alt+F12 a screenshot, a
// worksheet picture and the last run's table, saved in the shot folder, the
// title says where; F11 and Alt+Enter full screen), the mouse through the
// picture's layout into the shared mouse state.
//
// Speaker: the sound device opens once the first picture is out, in the
// program's first long wait after it (or at its first tone); a silence of some
// seconds closes it, and the next tone opens it again (sdl_speaker.h).
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/host/backend.h"
#include "platform/interface/code_page_437.h"
#include "platform/sdl/library_noise.h"
#include "platform/sdl/sdl_gpu.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/window_icon.h"

namespace vpc {
namespace {

constexpr std::int64_t kTitleMessageUs = 3'000'000;
constexpr std::int64_t kFineSleepUs = 1500;
// The sound device opens in a wait at least this long (an idle program's,
// a pause), not in the short sleeps of a picture still being drawn.
constexpr std::int64_t kSpeakerOpeningWaitUs = 20000;
class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  bool open(const SdlOptions& options, std::string& error);

  HostFigures figures() const override { return window_figures(afterglow_); }
  std::int64_t now_us() override;
  bool wait_events(std::int64_t until_us) override;
  void present(const Picture& frame, const Rows& changed) override;
  void start_tone(unsigned hz) override;
  void stop_tone() override;
  void pointer_moved_by_program(int x, int y) override;
  SaveOutcome save(const HostFile& file) override { return save_in_shot_folder(file); }
  void toggle_full_screen() override;
  void show_speed(const std::string& title, const std::string& label) override;
  void show_message(const std::string& line) override;

 private:
  // Handles the events waiting; true when there were any.
  bool drain();
  // wait_events through SDL alone, where the connection is not X11's.
  bool wait_events_through_sdl(std::int64_t until_us);
  void handle(const SDL_Event& event);
  void handle_key_down(const SDL_KeyboardEvent& key);
  void mouse_at(int window_x, int window_y);
  void show_host_cursor(bool show);
  void present_to_surface(const Picture& frame, const Rows& changed);
  void present_to_renderer(const Picture& frame, const Rows& changed);
  bool open_renderer();
  Scaling scaling() const;
  void update_layout();
  // The title: a message while it stands, else the name and the speed.
  void update_title(std::int64_t now);
  // The speaker, opened at the first call; nullptr without a sound device
  // or with the sound off.
  SdlSpeaker* speaker();

  bool video_ = false;
  bool afterglow_ = true;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11Connection> connection_;
  // The accelerated way: a renderer, the picture's texture and, for fit,
  // the texture at the next whole factor.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  int enlarged_scale_ = 0;
  // The lean way: the window's surface, painted by our own scaler.
  bool lean_ = false;
  bool surface_stale_ = true;
  FramePainter painter_;
  // The sound device opens once the first picture is out, at the first
  // long wait that follows it (the program waits anyway), or at the first
  // tone if that comes sooner.
  bool speaker_wanted_ = false;
  bool picture_shown_ = false;
  std::unique_ptr<SdlSpeaker> speaker_;
  std::optional<Scaling> chosen_scaling_;
  std::int64_t title_until_us_ = -1;
  // The name and the speed, shown while no message stands.
  std::string title_ = "orbisduo";

  Uint64 counter_start_ = 0;
  Uint64 counter_hz_ = 1;

  int window_w_ = kScreenWidth;
  int window_h_ = kScreenHeight;
  int output_w_ = kScreenWidth;
  int output_h_ = kScreenHeight;
  PictureLayout layout_;
  std::vector<SDL_Rect> rects_;

  // A key-down that was handled here: the text input it may cause is not
  // for the program.
  bool swallow_text_ = false;
  bool host_cursor_shown_ = true;
  // The screen pixel under the host cursor.
  ScreenPoint host_point_;
};

SdlBackend::~SdlBackend() {
  speaker_.reset();
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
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
  // The window's surface is ours to paint, never a texture behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!without_library_noise([] { return SDL_Init(SDL_INIT_VIDEO) == 0; })) {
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
  chosen_scaling_ = options.scaling;
  afterglow_ = options.afterglow;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("orbisduo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  lean_ = !gpu_is_real(window_) || !open_renderer();
  if (lean_ && SDL_GetWindowSurface(window_) == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<std::uint32_t*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
          kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  if (!lean_ && !options.fullscreen) {
    // On a high-density display the scale counts real pixels.
    int pixels_w = 0;
    int pixels_h = 0;
    SDL_GetRendererOutputSize(renderer_, &pixels_w, &pixels_h);
    SDL_GetWindowSize(window_, &window_w_, &window_h_);
    if (pixels_w > window_w_ && window_w_ > 0) {
      const int w = kScreenWidth * scale * window_w_ / pixels_w;
      const int h = kScreenHeight * scale * window_h_ / pixels_h;
      SDL_SetWindowMinimumSize(window_, kScreenWidth * window_w_ / pixels_w,
                               kScreenHeight * window_h_ / pixels_h);
      SDL_SetWindowSize(window_, w, h);
    }
  }
  SDL_StartTextInput();
  connection_ = std::make_unique<X11Connection>(window_);
  speaker_wanted_ = options.sound;

  counter_hz_ = SDL_GetPerformanceFrequency();
  counter_start_ = SDL_GetPerformanceCounter();
  update_layout();
  static const Picture black{};
  present(black, Rows::all());
  picture_shown_ = false;
  return true;
}

std::int64_t SdlBackend::now_us() {
  // In two parts, so that a nanosecond counter does not overflow.
  const Uint64 ticks = SDL_GetPerformanceCounter() - counter_start_;
  return static_cast<std::int64_t>(ticks / counter_hz_) * 1'000'000 +
         static_cast<std::int64_t>((ticks % counter_hz_) * 1'000'000 / counter_hz_);
}

bool SdlBackend::wait_events(std::int64_t until_us) {
  if (speaker_wanted_ && picture_shown_ && until_us - now_us() >= kSpeakerOpeningWaitUs) speaker();
  if (speaker_ != nullptr) speaker_->rest_if_silent();
  if (!connection_->available()) return wait_events_through_sdl(until_us);
  // One wait on the connection, to the time or the first event; SDL pumps
  // only when the server has sent something.
  for (;;) {
    const std::int64_t now = now_us();
    update_title(now);
    const std::int64_t left = std::max<std::int64_t>(0, until_us - now);
    if (!connection_->wait(left)) return false;
    SDL_PumpEvents();
    if (drain()) return true;
    if (left == 0) return false;
  }
}

bool SdlBackend::wait_events_through_sdl(std::int64_t until_us) {
  SDL_PumpEvents();
  bool arrived = drain();
  for (;;) {
    const std::int64_t now = now_us();
    update_title(now);
    const std::int64_t left = until_us - now;
    if (arrived || left <= 0) return arrived;
    if (left > kFineSleepUs) {
      // Events end the wait early; the last part is slept exactly.
      const int ms = static_cast<int>(std::max<std::int64_t>(1, (left - kFineSleepUs) / 1000));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, ms) != 0) {
        handle(event);
        drain();
        arrived = true;
      }
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(left));
    }
  }
}

void SdlBackend::present(const Picture& frame, const Rows& changed) {
  picture_shown_ = true;
  if (lean_) {
    present_to_surface(frame, changed);
  } else {
    present_to_renderer(frame, changed);
  }
}

void SdlBackend::start_tone(unsigned hz) {
  if (SdlSpeaker* open = speaker()) open->set_tone(hz);
}

void SdlBackend::stop_tone() {
  if (SdlSpeaker* open = speaker()) open->set_tone(0);
}

SdlSpeaker* SdlBackend::speaker() {
  if (speaker_wanted_) {
    speaker_wanted_ = false;
    speaker_ = std::make_unique<SdlSpeaker>();
  }
  return speaker_.get();
}

void SdlBackend::pointer_moved_by_program(int x, int y) {
  // Move the hidden host cursor along, so that the next host movement goes
  // on from where the program put the pointer. A cursor outside the picture
  // or the window stays where the user has it.
  if (host_cursor_shown_ || SDL_GetMouseFocus() != window_) return;
  if (x == host_point_.x && y == host_point_.y) return;
  const ScreenPoint p = output_point(layout_, x, y);
  SDL_WarpMouseInWindow(window_, p.x * window_w_ / std::max(1, output_w_),
                        p.y * window_h_ / std::max(1, output_h_));
}

bool SdlBackend::drain() {
  bool any = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handle(event);
    any = true;
  }
  return any;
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
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          surface_stale_ = true;
          update_layout();
          host_picture_lost();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          painter_.invalidate();
          host_picture_lost();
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
  const KeyDown down = key_from_sdl(key.keysym);
  swallow_text_ = down.route != KeyRoute::Host;
  if (down.route == KeyRoute::Press) push_key(down.press);
  if (down.route == KeyRoute::Action) host_action(down.action, key.repeat != 0);
}

void SdlBackend::mouse_at(int window_x, int window_y) {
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

void SdlBackend::present_to_surface(const Picture& frame, const Rows& changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  if (surface_stale_) {
    surface_stale_ = false;
    PixelPalette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
      palette[i] = SDL_MapRGB(surface->format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
    painter_.set_output(surface->w, surface->h, scaling());
    painter_.set_palette(palette);
    layout_ = painter_.layout();
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const auto& spans = painter_.paint(frame, changed, static_cast<std::uint32_t*>(surface->pixels),
                                     surface->pitch / 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (spans.empty()) return;
  rects_.clear();
  for (const FramePainter::Span& span : spans)
    rects_.push_back({0, span.first, surface->w, span.end - span.first});
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

bool SdlBackend::open_renderer() {
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const std::string name = info.name != nullptr ? info.name : "";
  const bool software =
      (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
      (chosen_render_driver().empty() && name.rfind("opengl", 0) == 0 && opengl_is_software());
  if (!software)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  if (texture_ != nullptr) return true;
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  return false;
}

void SdlBackend::present_to_renderer(const Picture& frame, const Rows& changed) {
  // The band from the first changed row to the last: a locked texture's
  // pixels are for writing only, so every row in it is written.
  const auto [first, end] = changed.band();
  void* pixels = nullptr;
  int pitch = 0;
  const SDL_Rect band{0, first, kScreenWidth, end - first};
  if (first < end && SDL_LockTexture(texture_, &band, &pixels, &pitch) == 0) {
    for (int y = first; y < end; ++y)
      convert_row(frame[y].data(),
                  reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(y - first) * pitch),
                  kScreenWidth, kArgbPalette);
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{layout_.x, layout_.y, layout_.width, layout_.height};
  SDL_Texture* source = texture_;
  if (scaling() == Scaling::Fit && layout_.width != kScreenWidth * layout_.scale) {
    // Nearest to the next whole factor above, then filtered down.
    if (enlarged_scale_ != layout_.scale) {
      if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
      enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kScreenWidth * layout_.scale, kScreenHeight * layout_.scale);
      if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
      enlarged_scale_ = layout_.scale;
    }
    if (enlarged_ != nullptr && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = enlarged_;
    }
  }
  SDL_RenderCopy(renderer_, source, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

Scaling SdlBackend::scaling() const {
  if (chosen_scaling_) return *chosen_scaling_;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0 ? Scaling::Fit : Scaling::Sharp;
}

void SdlBackend::update_layout() {
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  if (lean_ || SDL_GetRendererOutputSize(renderer_, &output_w_, &output_h_) != 0) {
    output_w_ = window_w_;
    output_h_ = window_h_;
  }
  layout_ = layout_for(output_w_, output_h_, scaling());
}

void SdlBackend::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  surface_stale_ = true;
  update_layout();
}

void SdlBackend::show_speed(const std::string& title, const std::string& /*label*/) {
  title_ = title;
  if (title_until_us_ < 0) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlBackend::show_message(const std::string& line) {
  // A path need not be UTF-8, a title must: else the desktop shows the
  // title it had.
  SDL_SetWindowTitle(window_, valid_utf8("orbisduo: " + line).c_str());
  title_until_us_ = now_us() + kTitleMessageUs;
}

void SdlBackend::update_title(std::int64_t now) {
  if (title_until_us_ < 0 || now < title_until_us_) return;
  title_until_us_ = -1;
  SDL_SetWindowTitle(window_, title_.c_str());
}

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->open(options, error)) return nullptr;
  return backend;
}

}  // namespace vpc

// The module's entry (platform/sdl/sdl_module.h): the back end, or nullptr
// with the reason in `error`.
extern "C" __attribute__((visibility("default"))) vpc::Backend* orbisduo_open_window(
    const vpc::SdlOptions* options, std::string* error) {
  return vpc::make_sdl_backend(*options, *error).release();
}
