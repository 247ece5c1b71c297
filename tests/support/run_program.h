// Runs the real binary for end-to-end tests.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

struct RunResult {
  int exit_code = -1;
  // The process ended by a signal instead of exiting.
  bool signalled = false;
  std::string out;
  std::string err;
  // The largest resident memory the process had, in kilobytes.
  long max_rss_kb = 0;
};

// The environment for runs of the window: the leak check stays on, with
// the window's system libraries kept loaded and named in tests/lsan.supp.
std::map<std::string, std::string> window_environment();
// `env` and the window's environment.
std::map<std::string, std::string> with_window_environment(std::map<std::string, std::string> env);

// A fresh temporary folder for one test's files; whatever of it is left
// when the test process ends is removed then.
std::string make_temp_dir();

// Writes `text` to `dir`/`name` and returns the path.
std::string write_file(const std::string& dir, const std::string& name, const std::string& text);

// Runs orbisduo with `args` in the folder `cwd` (the build folder, where the
// picture file lies, when empty).
RunResult run_orbisduo(const std::vector<std::string>& args, const std::string& cwd = "");

// Runs `argv` (looked up on PATH) in `cwd` (unchanged when empty) with its
// standard output into `out_path` (kept in `out` when empty).
RunResult run_command(std::vector<std::string> argv, const std::string& cwd,
                      const std::string& out_path = "");

// What the child process takes on before it starts the command: a limit on
// the size of the files it writes (as on a full disk; -1 for none), and, for
// root, no power to replace the files of another user in a sticky folder
// (CAP_FOWNER left out). Where the child cannot take them on, the command
// does not start and its exit code is kChildNotSetUp.
struct ChildLimits {
  long file_bytes = -1;
  bool without_owner_override = false;
};
inline constexpr int kChildNotSetUp = 125;

// run_command with the limits taken on in the child.
RunResult run_limited(const std::vector<std::string>& argv, const std::string& cwd,
                      const std::string& out_path, const ChildLimits& limits);

std::string read_file(const std::string& path);

// Starts `argv` (looked up on PATH) in `cwd` (unchanged when empty) with the
// environment plus `env`, standard input from /dev/null and the outputs into
// the two files. Returns the process id, or -1 when it could not start.
pid_t spawn_process(std::vector<std::string> argv, const std::map<std::string, std::string>& env,
                    const std::string& cwd, const std::string& out_path,
                    const std::string& err_path);
