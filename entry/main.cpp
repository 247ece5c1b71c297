// The program entry of the virtual PC: reads the command line, loads the
// input script, picks the back end and runs the program on it.
#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/texts.h"
#include "entry/command_line.h"
#include "entry/program_start.h"
#include "platform/headless/headless_backend.h"
#include "platform/interface/data_files.h"
#include "platform/session/file_output.h"
#include "platform/session/host_texts.h"
#include "platform/session/run.h"
#include "platform/session/shots.h"
#include "platform/session/signals.h"
#ifdef ORBISDUO_HAS_WINDOW
#include "platform/sdl/sdl_module.h"
#endif

namespace {

// Standard output written out; false after a line on standard error.
bool flush_standard_output() {
  std::cout.flush();
  if (std::cout) return true;
  std::cerr << "orbisduo: standard output cannot be written\n";
  return false;
}

// The picture file the program shows at every start.
constexpr const char* kPictureFile = "welt1.pic";

// The browser page, which the Debian package installs beside the picture
// file: its path for --page, from the data folders without the working
// folder (a page there is not the installed one). Exit code 2 where no
// folder has it, with the folders searched.
int print_page() {
  constexpr const char* kPage = "orbisduo.html";
  const std::vector<std::string> folders = vpc::searched_folders();
  std::string searched;
  for (auto folder = folders.begin() + 1; folder != folders.end(); ++folder) {
    const std::string path = *folder + "/" + kPage;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      std::cout << path << "\n";
      return flush_standard_output() ? 0 : 1;
    }
    searched.append(searched.empty() ? "" : ", ").append(*folder);
  }
  std::cerr << "orbisduo: " << kPage << ", the browser page, not found in " << searched << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  vpc::ignore_write_signals();
  vpc::open_standard_descriptors();
  vpc::CommandLine options;
  std::string error;
  if (!vpc::parse_command_line(argc, argv, options, error)) {
    std::cerr << "orbisduo: " << error << "\n" << vpc::usage();
    return 2;
  }
  if (options.help) {
    std::cout << vpc::help();
    return flush_standard_output() ? 0 : 1;
  }
  if (options.version) {
    std::cout << "orbisduo " << ORBISDUO_VERSION << "\n";
    return flush_standard_output() ? 0 : 1;
  }
  // The data files: the working folder, the installation as configured,
  // the installation wherever its tree was moved or installed to (the data
  // folder at its place relative to the binary's), the binary's own folder
  // (a build tree). Every other path is the caller's, as given.
  const std::string binary = vpc::binary_folder();
  vpc::set_data_folders({ORBISDUO_INSTALLED_DATA_DIR,
                         binary.empty() ? "" : binary + "/" + ORBISDUO_RELATIVE_DATA_DIR, binary});
  if (options.page) return print_page();
  if (find_language(options.language) == nullptr) {
    std::cerr << "orbisduo: bad value '" << vpc::shown(options.language) << "' for --lang (";
    for (const Texts* known : languages())
      std::cerr << (known == languages().front() ? "" : ", ") << known->code;
    std::cerr << ")\n" << vpc::usage();
    return 2;
  }

  vpc::RunOptions run;
  run.program = orbisduo_program();
  run.language = options.language;
  // A date of the real system; "today" is the host's date, which both back
  // ends keep, taken once at the start.
  const CalendarDate today = vpc::Backend::host_today();
  if (!parse_start_date(options.date, today, run.start, error)) {
    std::cerr << "orbisduo: " << error << "\n";
    // The computer's own date is no mistake in the form of the command line.
    if (options.date != "today") std::cerr << vpc::usage();
    return 2;
  }
  if (!check_start_planets(options.planets, error)) {
    std::cerr << "orbisduo: " << error << "\n" << vpc::usage();
    return 2;
  }
  run.planets = options.planets;
  run.script_path = options.script_path;
  run.bounded_by_script = options.headless;
  run.mouse = !options.no_mouse;
  run.mute = options.mute;
  run.speed = options.speed;
  run.sound_log = options.sound_log_path;
  run.table = options.table_path;
  run.shot_dir = options.shot_dir;
  run.write_shot = &vpc::take_shot;

  vpc::catch_ending_signals();
  if (!options.script_path.empty() && !vpc::load_script(options.script_path, run.script)) return 2;
  // No output goes onto what the program reads.
  if (!options.script_path.empty()) vpc::note_input(options.script_path, "the script");
  vpc::note_input(vpc::find_data_file(kPictureFile), "the picture file");
  if (const int refused = vpc::refuse_outputs(run)) return refused;

  std::unique_ptr<vpc::Backend> backend;
  if (options.headless) {
    backend = std::make_unique<vpc::HeadlessBackend>(today);
  } else {
#ifdef ORBISDUO_HAS_WINDOW
    vpc::SdlOptions window;
    window.scale = options.scale;
    window.fullscreen = options.fullscreen;
    window.scaling = options.scaling;
    window.afterglow = options.afterglow;
    window.sound = !options.mute;
    // The window's module: beside the binary in a build tree, else where
    // the installation put it, relative to the binary or as configured.
    const std::string here = vpc::binary_folder();
    backend =
        vpc::load_sdl_backend({here, here.empty() ? "" : here + "/" + ORBISDUO_RELATIVE_MODULE_DIR,
                               ORBISDUO_INSTALLED_MODULE_DIR},
                              window, error);
#else
    error = "this build has no window";
#endif
    if (!backend) {
      std::cerr << "orbisduo: " << error << " (use --headless to run without a window)\n";
      return 2;
    }
  }

  // The run opens the outputs last, so that a start refused before changes
  // no file, and closes them at its end.
  int code = vpc::Run(*backend, std::move(run)).execute();
  backend.reset();
  if (!flush_standard_output() && code == 0) code = 1;
  if (vpc::ending_signal() != 0) code = 128 + vpc::ending_signal();
  return code;
}
