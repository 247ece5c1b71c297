// Preloaded into a window run (LD_PRELOAD) to record what it presents: each
// update of the window's surface, with the time since the process started
// and the rows it sent, into the file PRESENT_RECORD_FILE names. The floor
// `floor_present_replay` shows the same rows at the same times.
//
// The file: "ODPR", the surface's width and height (int32), then per update
// its time in microseconds (int64), its number of rectangles (int32) and per
// rectangle x, y, w, h (int32) followed by its pixels, row by row.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::FILE* file = nullptr;
std::int64_t start_us = 0;
bool header_written = false;

std::int64_t now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

__attribute__((constructor)) void open_record() {
  start_us = now_us();
  if (const char* path = std::getenv("PRESENT_RECORD_FILE")) file = std::fopen(path, "wb");
}

void put32(std::int32_t v) {
  std::fwrite(&v, sizeof v, 1, file);
}

void record(SDL_Window* window, const SDL_Rect* rects, int count) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (file == nullptr || surface == nullptr || surface->format->BytesPerPixel != 4) return;
  if (!header_written) {
    std::fwrite("ODPR", 4, 1, file);
    put32(surface->w);
    put32(surface->h);
    header_written = true;
  }
  const std::int64_t t = now_us() - start_us;
  std::fwrite(&t, sizeof t, 1, file);
  put32(count);
  for (int i = 0; i < count; ++i) {
    SDL_Rect r = rects[i];
    if (r.x < 0) r.x = 0;
    if (r.y < 0) r.y = 0;
    if (r.x + r.w > surface->w) r.w = surface->w - r.x;
    if (r.y + r.h > surface->h) r.h = surface->h - r.y;
    if (r.w < 0) r.w = 0;
    if (r.h < 0) r.h = 0;
    put32(r.x);
    put32(r.y);
    put32(r.w);
    put32(r.h);
    for (int y = r.y; y < r.y + r.h; ++y)
      std::fwrite(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + r.x * 4,
                  4, static_cast<std::size_t>(r.w), file);
  }
  std::fflush(file);
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                            int numrects) {
  static const auto real =
      next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  record(window, rects, numrects);
  return real(window, rects, numrects);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
    const SDL_Rect all{0, 0, surface->w, surface->h};
    record(window, &all, 1);
  }
  return real(window);
}
