// The floor of a window run: a trivial SDL program that shows what a run
// presented (recorded by present_recorder) at the same times since its
// start, copying the recorded rows into its surface and sending them, and
// waits for events in between. What a run costs beyond this is the
// program's own: its drawing, pacing, afterglow and conversion.
//
// Usage: floor_present_replay RECORDING [FROM_S TO_S]: with a span of
// seconds, prints how many updates and output rows fell within it.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

std::int64_t now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

std::FILE* file = nullptr;

template <typename T>
bool take(T& v) {
  return std::fread(&v, sizeof v, 1, file) == 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t start = now_us();
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: floor_present_replay RECORDING [FROM_S TO_S]\n");
    return 2;
  }
  const auto from_us = static_cast<std::int64_t>(argc == 4 ? std::atof(argv[2]) * 1e6 : 0);
  const auto to_us = static_cast<std::int64_t>(argc == 4 ? std::atof(argv[3]) * 1e6 : 0);
  long updates = 0;
  long rows = 0;
  file = std::fopen(argv[1], "rb");
  char magic[4] = {};
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (file == nullptr || std::fread(magic, 4, 1, file) != 1 || std::memcmp(magic, "ODPR", 4) != 0 ||
      !take(w) || !take(h))
    return 2;
  // The window's own surface, as the program paints it, never a texture
  // behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr || surface->w != w || surface->h != h) return 1;
  std::vector<SDL_Rect> rects;
  bool quit = false;
  std::int64_t due = 0;
  std::int32_t count = 0;
  while (!quit && take(due) && take(count)) {
    for (std::int64_t left = due - (now_us() - start); left > 0 && !quit;
         left = due - (now_us() - start)) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>((left + 999) / 1000)) &&
          event.type == SDL_QUIT)
        quit = true;
    }
    rects.clear();
    for (int i = 0; i < count; ++i) {
      std::int32_t box[4];
      if (std::fread(box, sizeof box, 1, file) != 1) return 2;
      const SDL_Rect r{box[0], box[1], box[2], box[3]};
      if (r.x < 0 || r.y < 0 || r.w < 0 || r.h < 0 || r.x + r.w > w || r.y + r.h > h) return 2;
      for (int y = r.y; y < r.y + r.h; ++y)
        if (std::fread(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + r.x * 4,
                       4, static_cast<std::size_t>(r.w), file) != static_cast<std::size_t>(r.w))
          return 2;
      rects.push_back(r);
      if (due >= from_us && due < to_us) rows += r.h;
    }
    if (due >= from_us && due < to_us) ++updates;
    SDL_UpdateWindowSurfaceRects(window, rects.data(), count);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (argc == 4) std::printf("%ld updates, %ld rows\n", updates, rows);
  std::fclose(file);
  return 0;
}
