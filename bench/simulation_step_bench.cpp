// One step of a normal run with traces, quadrilateral and symbols all on:
// positions, trace points, the quadrilateral and the symbols each drawn and
// erased again. The two 10 ms flashes of a real step are left out.
#include <benchmark/benchmark.h>

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "tests/support/application_start.h"
#include "tests/support/test_machine.h"

namespace {

void BM_NormalRunStep(benchmark::State& state) {
  TestMachine tm;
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
    ZEICHNEECK();
    MOMENTAN = false;
    ZEICHNESYMBOLE();
    ZEICHNESYMBOLE();
    T = T + DT;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NormalRunStep)->Unit(benchmark::kMicrosecond);

}  // namespace
