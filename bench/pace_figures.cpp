// Figures of the virtual PC's pace, for the record (not a test): a default
// run (simplified model, time step 0.25 day, traces only), the same with the
// clock shown, with the clock and the measurements, and a run with the
// planet symbols, each on the headless clock and in the window (real time;
// needs a display), and runs at speed max, one of them writing the table.
// The window's figures beside the headless ones give the drift: how far the
// real clock's run fell behind the virtual one's.
//
// Usage: pace_figures [SECONDS]   (default 30; the symbols run takes twice as
// long). SDL_VIDEODRIVER and DISPLAY choose the window's display.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/pacing.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/table_output.h"
#include "tests/support/application_start.h"

namespace {

constexpr double kDaysPerYear = 365.25;

struct Run {
  const char* name;
  int speed;
  bool clock;
  bool symbols;
  double seconds;
  bool measurements = false;
  // The table streamed to this file.
  const char* table = nullptr;
};

struct Result {
  double steps = 0;
  double days = 0;
  double wall_seconds = 0;
};

// A normal run from a fresh application screen, stopped by a key after
// `seconds` of the back end's clock.
Result run_on(vpc::Backend& backend, const Run& run) {
  vpc::reset_machine();
  vpc::reset_session();
  vpc::attach_backend(&backend);
  vpc::pacer().set_speed(run.speed);
  LEHRMAUS_START();
  INITGRAPHIK();
  INITMOUSE();
  start_application(1);
  UHR = run.clock;
  PLANETEN = run.symbols;
  measurements_shown = run.measurements;
  if (run.clock || run.measurements) INITANWENDUNG();
  vpc::Refusal refusal;
  std::string error;
  if (run.table != nullptr && (!vpc::open_table(run.table, refusal) || !vpc::place_table(error)))
    std::fprintf(stderr, "table %s: %s%s\n", run.table, refusal.reason.c_str(), error.c_str());
  const auto ms = static_cast<long long>(run.seconds * 1000);
  vpc::session().script = vpc::parse_script(
      "wait " + std::to_string(ms) + "\nkey Space\nwait 20\nkey Space\n", backend.now_us());
  const double start = T;
  const auto wall = std::chrono::steady_clock::now();
  SIMULATIONSLAUF();
  Result result;
  result.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  result.steps = (T - start) / DT;
  result.days = (T - start) * kDaysPerYear;
  if (run.table != nullptr) vpc::close_table();
  vpc::attach_backend(nullptr);
  return result;
}

void print(const char* where, const Run& run, const Result& r, const Result* reference) {
  std::printf("%-8s %-24s %8.1f days/s %8.1f steps/s", where, run.name, r.days / run.seconds,
              r.steps / run.seconds);
  if (reference != nullptr && reference->steps > 0)
    std::printf("   drift %+.2f %%", 100.0 * (r.steps / reference->steps - 1.0));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: pace_figures [SECONDS]\n");
    return 2;
  }
  const Run runs[] = {
      {"default run", 100, false, false, seconds},
      {"default run, clock shown", 100, true, false, seconds},
      {"clock and measurements", 100, true, false, seconds, true},
      {"symbols run", 100, false, true, 2 * seconds},
  };
  constexpr int kRuns = sizeof runs / sizeof runs[0];
  Result headless[kRuns];
  for (int i = 0; i < kRuns; ++i) {
    vpc::HeadlessBackend backend;
    headless[i] = run_on(backend, runs[i]);
    print("headless", runs[i], headless[i], nullptr);
  }
  // At speed max the headless clock moves 10 us a poll: its wall time is
  // what the host computes.
  const Run max_run{"speed max (wall clock)", vpc::kMaxSpeed, false, false, 10};
  {
    vpc::HeadlessBackend backend;
    const Result r = run_on(backend, max_run);
    std::printf("headless %-24s %8.0f steps/s of wall time\n", max_run.name,
                r.steps / r.wall_seconds);
  }
  // The table streamed at speed max: rows a second the host writes.
  const std::string table = "/tmp/pace_figures-" + std::to_string(::getpid()) + ".csv";
  const Run table_run{
      "speed max, table written", vpc::kMaxSpeed, false, false, 2, false, table.c_str()};
  {
    vpc::HeadlessBackend backend;
    const Result r = run_on(backend, table_run);
    std::FILE* written = std::fopen(table.c_str(), "rb");
    long bytes = 0;
    if (written != nullptr && std::fseek(written, 0, SEEK_END) == 0) bytes = std::ftell(written);
    if (written != nullptr) std::fclose(written);
    std::remove(table.c_str());
    std::printf("headless %-24s %8.0f rows/s of wall time, %.1f MB/s\n", table_run.name,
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
  for (int i = 0; i < kRuns; ++i) print("window", runs[i], run_on(*window, runs[i]), &headless[i]);
  const Run window_max{"speed max", vpc::kMaxSpeed, false, false, 10};
  print("window", window_max, run_on(*window, window_max), nullptr);
  const Run window_max_clock{"speed max, clock shown", vpc::kMaxSpeed, true, false, 10};
  print("window", window_max_clock, run_on(*window, window_max_clock), nullptr);
  const Run window_max_measured{
      "speed max, clock, measured", vpc::kMaxSpeed, true, false, 10, true};
  print("window", window_max_measured, run_on(*window, window_max_measured), nullptr);
  return 0;
}
