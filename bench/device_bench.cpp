// Speed of the graphics device's fast paths on the headless machine: a
// full-screen Bar, one PutPixel, the run's clock as text, drawing the whole application screen and
// writing one shot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "application/orbisduo.h"
#include "platform/interface/graphics_device.h"
#include "platform/machine/machine.h"
#include "platform/machine/speed.h"
#include "platform/session/shots.h"
#include "tests/support/application_start.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

namespace {

void BM_BarFullScreen(benchmark::State& state) {
  TestMachine tm;
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  int colour = 1;
  for (auto _ : state) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    colour = colour % 15 + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BarFullScreen)->Unit(benchmark::kMicrosecond);

// At speed max (0) the device alone; at 100 % with the pacer counting each
// pixel's cost on the headless clock.
void BM_PutPixel(benchmark::State& state) {
  TestMachine tm("", true, static_cast<int>(state.range(0)));
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  int x = 0;
  for (auto _ : state) {
    PutPixel(x, 200, 14);
    x = (x + 1) & 511;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutPixel)->Arg(vpc::kMaxSpeed)->Arg(100)->Unit(benchmark::kNanosecond);

// The run's clock: seven characters of the default font, once a step.
void BM_ClockText(benchmark::State& state) {
  TestMachine tm;
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  SetColor(15);
  for (auto _ : state) {
    OutTextXY(345, 422, "  12.34");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClockText)->Unit(benchmark::kNanosecond);

// What the benchmark's own loop costs, to read the figures above against.
void BM_LoopAlone(benchmark::State& state) {
  int x = 0;
  for (auto _ : state) {
    x = (x + 1) & 511;
    benchmark::DoNotOptimize(x);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoopAlone)->Unit(benchmark::kNanosecond);

void BM_InitAnwendung(benchmark::State& state) {
  TestMachine tm;
  tm.start_toolkits();
  start_application();
  for (auto _ : state) {
    INITANWENDUNG();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InitAnwendung)->Unit(benchmark::kMicrosecond);

void BM_Shot(benchmark::State& state) {
  TestMachine tm;
  tm.start_toolkits();
  start_application();
  const std::string dir = make_temp_dir();
  const std::string path = dir + "/shot.png";
  for (auto _ : state) vpc::take_shot(path);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Shot)->Unit(benchmark::kMillisecond);

}  // namespace
