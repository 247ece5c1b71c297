// The window back end as the user starts it: without a display it refuses
// with a hint, and on SDL's offscreen display it runs a script in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/run_program.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  // A value of nullopt means the variable is to be absent during the test, which differs from
  // setting it to an empty string.
  explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      // Copied into a string before set() runs, since setenv may invalidate the pointer getenv
      // returned; nullopt records that the variable was not set at all.
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
      set(name, value);
    }
  }
  // Runs on every way out of the test body, including the early return of GTEST_SKIP, so later
  // tests in this process see the old environment.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) set(name, value);
  }

 private:
  static void set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

// Judged by the program's error text, so it needs a finished run; a changed wording there would
// turn the skips into failures.
bool build_has_window(const RunResult& r) {
  return r.err.find("this build has no window") == std::string::npos;
}

TEST(SdlWindow, WithoutADisplayExits2WithOneLineAndTheHeadlessHint) {
  ScopedEnvironment env({{"DISPLAY", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"SDL_VIDEODRIVER", std::nullopt}});
  const std::string dir = make_temp_dir();
  RunResult r = run_orbisduo({"--script", write_file(dir, "q.txt", "quit\n")});
  // Comes before the checks, because a build without the window would fail them.
  if (!build_has_window(r)) GTEST_SKIP() << "built without the window back end";
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err,
            "orbisduo: cannot open a window: no display found (use --headless to run without a "
            "window)\n")
      << "one line, and nothing from the system's libraries";
  std::filesystem::remove_all(dir);
}

TEST(SdlWindow, RunsAScriptOnRealTimeAndQuitsWith0) {
  std::map<std::string, std::optional<std::string>> values = {{"SDL_VIDEODRIVER", "offscreen"},
                                                              {"SDL_AUDIODRIVER", "dummy"}};
  // Entries from window_environment() replace the two above where names coincide; one merged map
  // means each old value is saved once.
  for (const auto& [name, value] : window_environment()) values[name] = value;
  ScopedEnvironment env(values);
  const std::string dir = make_temp_dir();
  const std::string shot = dir + "/window.png";
  const std::string script =
      write_file(dir, "s.txt", "wait 300\nshot " + shot + "\nkey Enter\nwait 100\nquit\n");
  // The measured span includes the program's start and end, so only a lower bound is checked:
  // waits of 300 + 100 = 400 ms.
  const auto start = std::chrono::steady_clock::now();
  RunResult r = run_orbisduo({"--script", script});
  const auto elapsed = std::chrono::steady_clock::now() - start;
  if (!build_has_window(r)) GTEST_SKIP() << "built without the window back end";
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The script's waits are real milliseconds in the window.
  EXPECT_GE(elapsed, std::chrono::milliseconds(400));
  std::filesystem::remove_all(dir);
}

}  // namespace
