// Speed of the virtual PC's hot paths: converting a page to pixels, a whole
// present of the window's lean way (the pacer's afterglow, pointer, compare
// and copy, and the scaler, for every row changed and for a run's 10 rows),
// a 12 x 12 XOR image and a keyboard check on the headless machine. The
// display server's part of a present is measured by bench/window_run.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/machine/pacing.h"
#include "platform/pixels/afterglow.h"
#include "platform/pixels/present.h"
#include "platform/pixels/scaling.h"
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

// A host that paints each present as the window's lean way does (our own
// scaler into a surface of `width` x `height`, sharp at `scale` or fit), on a
// clock that a wait moves to its end at once.
class PaintingHost final : public vpc::Backend {
 public:
  PaintingHost(int width, int height, vpc::Scaling scaling)
      : width_(width), pixels_(static_cast<std::size_t>(width) * height) {
    painter_.set_output(width, height, scaling);
  }
  vpc::HostFigures figures() const override { return vpc::window_figures(true); }
  std::int64_t now_us() override { return now_; }
  bool wait_events(std::int64_t until_us) override {
    now_ = std::max(now_, until_us);
    return false;
  }
  void present(const vpc::Picture& frame, const vpc::Rows& changed) override {
    benchmark::DoNotOptimize(painter_.paint(frame, changed, pixels_.data(), width_).size());
    ++presents;
  }
  void start_tone(unsigned) override {}
  void stop_tone() override {}
  vpc::SaveOutcome save(const vpc::HostFile&) override { return {}; }

  std::int64_t presents = 0;

 private:
  std::int64_t now_ = 0;
  int width_;
  vpc::FramePainter painter_;
  std::vector<std::uint32_t> pixels_;
};

// A whole present as a run's step makes it: the device draws `rows` rows
// (all 480, or the 10 of a run's step), the program holds them for 10 ms
// and checks for a key, and when it draws again the pacer presents through
// the afterglow, composes the pointer, compares and copies the changed rows
// and hands them to the host's painter, into an output of `width` x
// `height` (0: sharp at the factor given as the fourth argument). The clock
// is the host's: a wait costs nothing but the pacer's own work.
void BM_PresentThroughPacerAndPainter(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool fit = state.range(1) > 0;
  const int scale = static_cast<int>(state.range(3));
  const int width = fit ? static_cast<int>(state.range(1)) : kScreenWidth * scale;
  const int height = fit ? static_cast<int>(state.range(2)) : kScreenHeight * scale;
  // The host outlives the machine, which detaches it at the end.
  PaintingHost host(width, height, fit ? vpc::Scaling::Fit : vpc::Scaling::Sharp);
  // A run of many delays passes more time than a script may run on.
  vpc::RunOptions run = TestMachine::options(true, 100);
  run.bounded_by_script = false;
  TestMachine tm(std::move(run), &host);
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  vpc::machine().mouse.show_count = 0;
  int colour = 1;
  for (auto _ : state) {
    // Every colour in every row drawn, so that no row is left alike.
    for (int x = 0; x < kScreenWidth; x += 40) {
      SetFillStyle(SolidFill, (colour + x / 40) % 16);
      Bar(x, 0, x + 39, rows - 1);
    }
    colour = colour % 15 + 1;
    // Held as a run holds its marks, and the step's check for a key.
    Delay(10);
    benchmark::DoNotOptimize(KeyPressed());
  }
  state.counters["presents"] =
      benchmark::Counter(static_cast<double>(host.presents), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentThroughPacerAndPainter)
    ->Args({480, 0, 0, 1})
    ->Args({480, 0, 0, 2})
    ->Args({480, 1366, 768, 0})
    ->Args({10, 0, 0, 1})
    ->Args({10, 0, 0, 2})
    ->Args({10, 1366, 768, 0})
    ->Unit(benchmark::kMicrosecond);

// The afterglow's part of a run's frame: the step's two holds taken in,
// then joined with the page, for `rows` rows changed at each (all, or a
// run's 10).
void BM_AfterglowFrame(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  static vpc::Page pages[2];
  static vpc::Picture picture;
  fill_with_colours(pages[0], 0);
  fill_with_colours(pages[1], 1);
  vpc::Rows changed;
  changed.add(0, rows - 1);
  vpc::Afterglow afterglow;
  for (auto _ : state) {
    afterglow.take_in(pages[0], changed);
    afterglow.take_in(pages[1], changed);
    vpc::Rows written = changed;
    benchmark::DoNotOptimize(afterglow.join(pages[0], changed, written, picture));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AfterglowFrame)->Arg(480)->Arg(10)->Unit(benchmark::kMicrosecond);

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
  // Millions of checks pass more virtual time than a script may run on.
  vpc::RunOptions run = TestMachine::options();
  run.bounded_by_script = false;
  TestMachine tm(std::move(run));
  for (auto _ : state) benchmark::DoNotOptimize(KeyPressed());
}
BENCHMARK(BM_KeyPressedHeadless)->Unit(benchmark::kNanosecond);

}  // namespace
