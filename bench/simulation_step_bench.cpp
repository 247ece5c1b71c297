// One step of a normal run with traces, quadrilateral and symbols all on, as
// the run makes it: positions, trace points, the quadrilateral and the
// symbols each drawn, held for their 10 ms flash and erased again, and the
// check whether the user wants to stop. At 100 % every operation's cost and
// both flashes are counted on the headless clock (which moves at once: the
// figure is the computer's own work for a step that takes 20 ms of the
// virtual PC's time); at speed max nothing is counted.
#include <benchmark/benchmark.h>

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/interaction.h"
#include "platform/interface/console.h"
#include "platform/machine/machine.h"
#include "platform/machine/speed.h"
#include "tests/support/application_start.h"
#include "tests/support/test_machine.h"

namespace {

constexpr int kFlashMs = 10;

void run_steps(benchmark::State& state, int speed) {
  // A long run passes more virtual time than a script may run on.
  vpc::RunOptions run = TestMachine::options(true, speed);
  run.bounded_by_script = false;
  TestMachine tm(std::move(run));
  tm.start_toolkits();
  start_application();
  BAHNEN = true;
  ECK = true;
  PLANETEN = true;
  ZENTRALKOERPER();
  for (auto _ : state) {
    BERECHNEKOORDINATEN();
    ZEICHNEBAHNPUNKTE();
    MOMENTAN = true;
    ZEICHNEECK();
    Delay(kFlashMs);
    ZEICHNEECK();
    MOMENTAN = false;
    ZEICHNESYMBOLE();
    Delay(kFlashMs);
    ZEICHNESYMBOLE();
    benchmark::DoNotOptimize(INTERAKTION());
    T = T + DT;
    benchmark::ClobberMemory();
  }
}

void BM_NormalRunStep(benchmark::State& state) {
  run_steps(state, 100);
}
BENCHMARK(BM_NormalRunStep)->Unit(benchmark::kMicrosecond);

void BM_NormalRunStepAtSpeedMax(benchmark::State& state) {
  run_steps(state, vpc::kMaxSpeed);
}
BENCHMARK(BM_NormalRunStepAtSpeedMax)->Unit(benchmark::kMicrosecond);

}  // namespace
