// Figures of the virtual PC's pace, for the record (not a test): a default
// run (simplified model, time step 0.25 day, traces only) and a run of the
// Earth alone (Planet A and B switched off), each for 10 s and 60 s; the
// default run with the clock shown, and with the clock and the measurements;
// a run with the planet symbols at 100 % and at 400 %; each on the headless
// clock and in the window (real time; needs a display), and runs at speed
// max, one of them writing the table. The window's figures beside the
// headless ones give the drift: how far the real clock's run fell behind the
// virtual one's.
//
// Usage: pace_figures [SECONDS [max]]   (default 30: the length of the clock
// and symbols runs; with `max` only the runs at speed max). SDL_VIDEODRIVER
// and DISPLAY choose the window's display.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/session/run.h"
#include "platform/session/session.h"
#include "tests/support/application_start.h"

namespace {

constexpr double kDaysPerYear = 365.25;

struct RunCase {
  const char* name;
  int speed;
  double seconds;
  bool clock = false;
  bool symbols = false;
  bool earth_only = false;
  bool measurements = false;
  // The table streamed to this file.
  const char* table = nullptr;
};

struct Result {
  double steps = 0;
  double days = 0;
  // The run's length on the back end's clock (real in the window, virtual
  // headless) and on the wall clock.
  double seconds = 0;
  double wall_seconds = 0;
};

// A normal run from a fresh application screen, stopped by a key after
// `seconds` of the back end's clock.
Result run_on(vpc::Backend& backend, const RunCase& run) {
  vpc::RunOptions options;
  options.program = {&reset_program, nullptr, &last_run_table};
  options.speed = run.speed;
  if (run.table != nullptr) options.table = run.table;
  const vpc::Run machine(backend, std::move(options));
  LEHRMAUS_START();
  INITGRAPHIK();
  INITMOUSE();
  start_application(1);
  UHR = run.clock;
  PLANETEN = run.symbols;
  measurements_shown = run.measurements;
  if (run.earth_only) VENUS_ = MARS_ = false;
  if (run.clock || run.measurements || run.earth_only) INITANWENDUNG();
  const auto ms = static_cast<long long>(run.seconds * 1000);
  vpc::plan_input("wait " + std::to_string(ms) + "\nkey Space\nwait 20\nkey Space\n");
  const double start = T;
  const auto wall = std::chrono::steady_clock::now();
  const std::int64_t began_us = backend.now_us();
  SIMULATIONSLAUF();
  Result result;
  result.seconds = static_cast<double>(backend.now_us() - began_us) / 1e6;
  result.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  result.steps = (T - start) / DT;
  result.days = (T - start) * kDaysPerYear;
  return result;
}

// The rates over the run's measured length (from its start to the key that
// ends it, which the script gives after the run's nominal seconds).
void print(const char* where, const RunCase& run, const Result& r, const Result* reference) {
  std::printf("%-8s %-28s %6.2f s %10.1f days/s %10.1f steps/s", where, run.name, r.seconds,
              r.days / r.seconds, r.steps / r.seconds);
  if (reference != nullptr && reference->steps > 0)
    std::printf("   drift %+.2f %%", 100.0 * (r.steps / reference->steps - 1.0));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: pace_figures [SECONDS [max]]\n");
    return 2;
  }
  const bool only_max = argc > 2 && std::string(argv[2]) == "max";
  std::vector<RunCase> runs = {
      {"default run", 100, 10},
      {"Earth only", 100, 10, false, false, true},
      {"default run", 100, 60},
      {"Earth only", 100, 60, false, false, true},
      {"default run, clock shown", 100, seconds, true},
      {"clock and measurements", 100, seconds, true, false, false, true},
      {"symbols run", 100, seconds, false, true},
      {"symbols run at 400 %", 400, seconds, false, true},
  };
  if (only_max) runs.clear();
  std::vector<Result> headless;
  for (const RunCase& run : runs) {
    vpc::HeadlessBackend backend;
    headless.push_back(run_on(backend, run));
    print("headless", run, headless.back(), nullptr);
  }
  // At speed max the headless clock moves 10 us a poll: its wall time is
  // what the host computes.
  const RunCase max_run{"speed max (wall clock)", vpc::kMaxSpeed, 10};
  {
    vpc::HeadlessBackend backend;
    const Result r = run_on(backend, max_run);
    std::printf("headless %-28s %17.0f steps/s of wall time\n", max_run.name,
                r.steps / r.wall_seconds);
  }
  // The table streamed at speed max: rows a second the host writes.
  const std::string table = "/tmp/pace_figures-" + std::to_string(::getpid()) + ".csv";
  RunCase table_run{"speed max, table written", vpc::kMaxSpeed, 2};
  table_run.table = table.c_str();
  {
    vpc::HeadlessBackend backend;
    const Result r = run_on(backend, table_run);
    std::FILE* written = std::fopen(table.c_str(), "rb");
    long bytes = 0;
    if (written != nullptr && std::fseek(written, 0, SEEK_END) == 0) bytes = std::ftell(written);
    if (written != nullptr) std::fclose(written);
    std::remove(table.c_str());
    std::printf("headless %-28s %17.0f rows/s of wall time, %.1f MB/s\n", table_run.name,
                r.steps / r.wall_seconds, static_cast<double>(bytes) / 1e6 / r.wall_seconds);
  }

  vpc::SdlOptions options;
  options.sound = false;
  std::string error;
  const std::unique_ptr<vpc::Backend> window = vpc::make_sdl_backend(options, error);
  if (!window) {
    std::printf("window: %s\n", error.c_str());
    return 0;
  }
  for (std::size_t i = 0; i < runs.size(); ++i)
    print("window", runs[i], run_on(*window, runs[i]), &headless[i]);
  const RunCase window_max{"speed max", vpc::kMaxSpeed, 10};
  print("window", window_max, run_on(*window, window_max), nullptr);
  const RunCase window_max_clock{"speed max, clock shown", vpc::kMaxSpeed, 10, true};
  print("window", window_max_clock, run_on(*window, window_max_clock), nullptr);
  RunCase window_max_measured{"speed max, clock, measured", vpc::kMaxSpeed, 10, true};
  window_max_measured.measurements = true;
  print("window", window_max_measured, run_on(*window, window_max_measured), nullptr);
  return 0;
}
