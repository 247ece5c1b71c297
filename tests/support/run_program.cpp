/*
 * Starts child processes for the tests and gathers their output, exit status and peak memory. Both
 * ways of starting a child, the plain spawn and the fork that sets limits first, are passed as a
 * callable to one shared runner, which makes a temporary folder for the output, waits for the
 * child and only then reads the files. Temporary folders are also noted in one process-wide list
 * that is cleared from disk at exit.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

extern char** environ;

std::map<std::string, std::string> window_environment() {
  // The preloaded library comes before the sanitizer's runtime, which it
  // does not need.
  return {{"LD_PRELOAD", ORBISDUO_KEEP_LOADED},
          {"ASAN_OPTIONS", "verify_asan_link_order=0"},
          {"LSAN_OPTIONS",
           std::string("print_suppressions=0:suppressions=") + ORBISDUO_LSAN_SUPPRESSIONS}};
}

std::map<std::string, std::string> with_window_environment(std::map<std::string, std::string> env) {
  // merge leaves names already in `env` untouched, so a caller's own LSAN_OPTIONS, for example,
  // wins over the default here.
  env.merge(window_environment());
  return env;
}

namespace {

// Every folder made for a test, removed again when the test process ends, so
// that a test that fails before its own clean-up leaves nothing behind.
std::vector<std::string>& made_folders() {
  static std::vector<std::string> folders;
  return folders;
}

void remove_made_folders() {
  for (const std::string& folder : made_folders()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

}  // namespace

std::string make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orbisduo-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so `pattern` holds the real folder name from here on.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(("make_temp_dir: " + pattern).c_str());
    std::abort();
  }
  // The call to made_folders() builds the list before the handler is registered. Exit work runs in
  // reverse order, so the handler still finds the list alive. Folders stay listed after a test
  // removes them, which keeps this registration to the first call.
  if (made_folders().empty()) std::atexit(remove_made_folders);
  made_folders().push_back(pattern);
  return pattern;
}

std::string write_file(const std::string& dir, const std::string& name, const std::string& text) {
  std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

pid_t spawn_process(std::vector<std::string> argv, const std::map<std::string, std::string>& env,
                    const std::string& cwd, const std::string& out_path,
                    const std::string& err_path) {
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // An inherited entry is dropped when `env` sets the same name, so the child sees one value:
    // "LANG=C" is compared as "LANG".
    if (env.count(entry.substr(0, entry.find('='))) == 0) env_strings.push_back(entry);
  }
  for (const auto& [name, value] : env) env_strings.push_back(name + "=" + value);
  std::vector<char*> args;
  for (std::string& s : argv) args.push_back(s.data());
  args.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers lead into the strings, so `env_strings` and `argv` must not change between here
  // and the spawn.
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // File actions run in the order they were added. Changing folder last lets relative output paths
  // resolve against the caller's folder, not `cwd`.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = -1;
  // The call returns an error number and may leave `pid` unspecified on failure; -1 tells the
  // caller that there is no child to wait for.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

namespace {

// Runs what `start` starts, with its standard output into `out_path` (kept
// in `out` when empty) and standard error into the files it is given, to
// its end.
RunResult run_to_end(
    const std::string& out_path,
    const std::function<pid_t(const std::string& out, const std::string& err)>& start) {
  const std::string dir = make_temp_dir();
  const std::string own_out = dir + "/stdout.txt";
  const std::string err_path = dir + "/stderr.txt";
  RunResult result;
  const pid_t pid = start(out_path.empty() ? own_out : out_path, err_path);
  if (pid > 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.signalled = WIFSIGNALED(status);
    // A signal becomes 128 plus its number, so SIGKILL (9) gives 137; `signalled` tells this from
    // a plain exit with 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.max_rss_kb = usage.ru_maxrss;
  }
  if (out_path.empty()) result.out = read_file(own_out);
  result.err = read_file(err_path);
  std::filesystem::remove_all(dir);
  return result;
}

}  // namespace

RunResult run_command(std::vector<std::string> argv, const std::string& cwd,
                      const std::string& out_path) {
  return run_to_end(out_path, [&](const std::string& out, const std::string& err) {
    // Moving `argv` is sound only because run_to_end calls `start` exactly once.
    return spawn_process(std::move(argv), {}, cwd, out, err);
  });
}

RunResult run_limited(const std::vector<std::string>& argv, const std::string& cwd,
                      const std::string& out_path, const ChildLimits& limits) {
  return run_to_end(out_path, [&](const std::string& out, const std::string& err) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a child of a process with threads.
    std::vector<std::string> strings = argv;
    std::vector<char*> args;
    for (std::string& text : strings) args.push_back(text.data());
    args.push_back(nullptr);
    // A negative `file_bytes` means no limit: the cast value is then never applied, as the check
    // before setrlimit skips it.
    const rlimit file_size{static_cast<rlim_t>(limits.file_bytes),
                           static_cast<rlim_t>(limits.file_bytes)};
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int in = open("/dev/null", O_RDONLY);
    const int to_out = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int to_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to_out < 0 || to_err < 0 || dup2(in, 0) < 0 || dup2(to_out, 1) < 0 ||
        dup2(to_err, 2) < 0 || (!cwd.empty() && chdir(cwd.c_str()) != 0) ||
        (limits.file_bytes >= 0 && setrlimit(RLIMIT_FSIZE, &file_size) != 0) ||
        (limits.without_owner_override && prctl(PR_CAPBSET_DROP, CAP_FOWNER, 0, 0, 0) != 0))
      _exit(kChildNotSetUp);
    // Dropped from the bounding set, the power is not in what the command
    // starts with, root or not.
    execvp(args[0], args.data());
    // Reached only when execvp fails, so a command that cannot be started gives the same code as a
    // failed set-up.
    _exit(kChildNotSetUp);
  });
}

RunResult run_orbisduo(const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<std::string> argv = {ORBISDUO_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  // An empty `cwd` means the data folder here, whereas run_command would stay in the caller's
  // folder.
  return run_command(argv, cwd.empty() ? ORBISDUO_DATA_DIR : cwd);
}
