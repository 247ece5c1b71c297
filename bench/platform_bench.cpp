// Speed of the virtual PC's hot paths: presenting a page, a small XOR image
// and a keyboard check on the headless machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/console.h"
#include "platform/graphics_device.h"
#include "platform/present.h"
#include "tests/support/test_machine.h"

namespace {

void BM_ConvertPageToArgb(benchmark::State& state) {
  TestMachine tm;
  static vpc::Picture picture;
  std::vector<std::uint32_t> pixels(kScreenWidth * kScreenHeight);
  for (auto _ : state) {
    vpc::compose_visible(picture, true);
    vpc::convert_to_argb(picture, pixels.data(), kScreenWidth);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_ConvertPageToArgb)->Unit(benchmark::kMillisecond);

void BM_PutImageXor12x12(benchmark::State& state) {
  TestMachine tm;
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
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
