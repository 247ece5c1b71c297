// Speed of the virtual PC's hot paths: converting a page to pixels, a whole
// present of the window's lean way (afterglow, pointer, scaler, every row
// changed), a 12 x 12 XOR image and a keyboard check on the headless
// machine. The display server's part of a present is measured by
// bench/window_run.sh.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/afterglow.h"
#include "platform/console.h"
#include "platform/graphics_device.h"
#include "platform/present.h"
#include "platform/scaling.h"
#include "tests/support/test_machine.h"

namespace {

// A page with every colour in every row, so that no shortcut applies.
void fill_with_colours(vpc::Page& page, int shift) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      page[y][x] = static_cast<std::uint8_t>((x / 3 + y + shift) & 15);
}

void BM_ConvertPage(benchmark::State& state) {
  static vpc::Picture picture;
  fill_with_colours(picture, 0);
  std::vector<std::uint32_t> pixels(kScreenWidth * kScreenHeight);
  for (auto _ : state) {
    vpc::convert_picture(picture, pixels.data(), kScreenWidth);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertPage)->Unit(benchmark::kMillisecond);

// A whole present into an output of `width` x `height` (0: sharp at the
// factor given as the third argument): the pointer composed onto the page
// and the scaler painting every row, which changes each time.
void BM_PresentEveryRowChanged(benchmark::State& state) {
  TestMachine tm;
  vpc::machine().mouse.show_count = 0;
  const bool fit = state.range(0) > 0;
  const int scale = static_cast<int>(state.range(2));
  const int width = fit ? static_cast<int>(state.range(0)) : kScreenWidth * scale;
  const int height = fit ? static_cast<int>(state.range(1)) : kScreenHeight * scale;
  vpc::FramePainter painter;
  painter.set_output(width, height, fit ? vpc::Scaling::Fit : vpc::Scaling::Sharp);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  static vpc::Picture picture;
  static vpc::Page pages[2];
  fill_with_colours(pages[0], 0);
  fill_with_colours(pages[1], 1);
  int turn = 0;
  for (auto _ : state) {
    vpc::machine().pages[0] = pages[turn ^= 1];
    picture = vpc::visible_page();
    vpc::compose_pointer(picture);
    benchmark::DoNotOptimize(painter.paint(picture, pixels.data(), width).size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentEveryRowChanged)
    ->Args({0, 0, 1})
    ->Args({0, 0, 2})
    ->Args({1366, 768, 0})
    ->Unit(benchmark::kMillisecond);

// The afterglow's part of a run's frame: the step's two holds taken in, then
// joined with the page.
void BM_AfterglowFrame(benchmark::State& state) {
  static vpc::Page pages[2];
  static vpc::Picture picture;
  fill_with_colours(pages[0], 0);
  fill_with_colours(pages[1], 1);
  vpc::Afterglow afterglow;
  std::uint64_t generation = 0;
  for (auto _ : state) {
    afterglow.take_in(pages[0], ++generation);
    afterglow.take_in(pages[1], ++generation);
    benchmark::DoNotOptimize(afterglow.join(pages[0], picture));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AfterglowFrame)->Unit(benchmark::kMillisecond);

// A run's symbol: a non-black image put in XOR mode, drawn and erased.
void BM_PutImageXor12x12(benchmark::State& state) {
  TestMachine tm;
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  for (int i = 0; i < 12; ++i) {
    SetColor(static_cast<int>(1 + i % 15));
    Line(0, i, 11, 11 - i);
  }
  std::vector<std::uint8_t> image(ImageSize(0, 0, 11, 11));
  GetImage(0, 0, 11, 11, image.data());
  for (auto _ : state) {
    PutImage(100, 100, image.data(), XORPut);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutImageXor12x12)->Unit(benchmark::kNanosecond);

void BM_KeyPressedHeadless(benchmark::State& state) {
  TestMachine tm;
  // Millions of checks pass more virtual time than a script may run on.
  vpc::session().bounded_by_script = false;
  for (auto _ : state) benchmark::DoNotOptimize(KeyPressed());
}
BENCHMARK(BM_KeyPressedHeadless)->Unit(benchmark::kNanosecond);

}  // namespace
