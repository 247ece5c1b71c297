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
#include "platform/interface/table_output.h"
#include "platform/machine/machine.h"
#include "platform/session/file_output.h"
#include "platform/session/run.h"
#include "platform/session/session.h"
#include "platform/session/shots.h"
#include "platform/session/signals.h"
#ifdef ORBISDUO_HAS_WINDOW
#include "platform/sdl/sdl_module.h"
#endif

namespace {

bool load_script(const std::string& path, vpc::Script& script) {
  std::string text;
  std::string error;
  if (!vpc::read_script_file(path, text, error)) {
    std::cerr << "orbisduo: " << path << ": " << error << "\n";
    return false;
  }
  try {
    script = vpc::parse_script(std::move(text));
  } catch (const vpc::ScriptError& e) {
    std::cerr << "orbisduo: " << path << ":" << e.line << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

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

// Every output of the run checked before anything starts: none goes onto
// an input, and the sound log and the table only where they may (the table
// takes its file's place as a picture does). The exit code of the refusal
// after its line, 0 when there is none. A shot onto a file that cannot take
// it is refused when it is due, as any failed shot.
int refuse_outputs(const vpc::CommandLine& options, const vpc::Script& script) {
  if (!options.script_path.empty()) vpc::note_input(options.script_path, "the script");
  vpc::note_input(vpc::find_data_file(kPictureFile), "the picture file");
  if (!options.sound_log_path.empty()) {
    const vpc::Refusal refusal =
        vpc::refuse_output(options.sound_log_path, vpc::OutputKind::Stream);
    if (refusal) {
      std::cerr << "orbisduo: sound log " << options.sound_log_path << ": " << refusal.reason
                << "\n";
      return refusal.exit_code;
    }
  }
  if (!options.table_path.empty()) {
    const vpc::Refusal refusal = vpc::refuse_output(options.table_path, vpc::OutputKind::Picture);
    if (refusal) {
      std::cerr << "orbisduo: table " << options.table_path << ": " << refusal.reason << "\n";
      return refusal.exit_code;
    }
  }
  int code = 0;
  script.each_shot([&](const vpc::ScriptCommand& shot) {
    const vpc::Refusal refusal = vpc::refuse_output(shot.text, vpc::OutputKind::Picture);
    if (code != 0 || refusal.exit_code != vpc::kOutputIsAnInput) return;
    std::cerr << "orbisduo: " << options.script_path << ":" << shot.line << ": shot " << shot.text
              << ": " << refusal.reason << "\n";
    code = refusal.exit_code;
  });
  return code;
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
  const Texts* language = find_language(options.language);
  if (language == nullptr) {
    std::cerr << "orbisduo: bad value '" << options.language << "' for --lang (";
    for (const Texts* known : languages())
      std::cerr << (known == languages().front() ? "" : ", ") << known->code;
    std::cerr << ")\n" << vpc::usage();
    return 2;
  }

  // A date of the real system; "today" is the back end's date, taken at the start.
  StartDate start;
  if (!parse_start_date(options.date, start)) {
    std::cerr << "orbisduo: bad value '" << options.date
              << "' for --date (a date from 1900-01-01 to 2100-12-31, or today)\n"
              << vpc::usage();
    return 2;
  }

  vpc::catch_ending_signals();
  vpc::Script script;
  if (!options.script_path.empty() && !load_script(options.script_path, script)) return 2;
  if (const int refused = refuse_outputs(options, script)) return refused;

  std::unique_ptr<vpc::Backend> backend;
  if (options.headless) {
    backend = std::make_unique<vpc::HeadlessBackend>(vpc::Backend::host_today());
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

  // Opened last, so that a start refused before changes no file: the table
  // beside its place, the sound log, then the table in its place.
  if (!options.table_path.empty()) {
    vpc::Refusal refusal;
    if (!vpc::open_table(options.table_path, refusal)) {
      std::cerr << "orbisduo: table " << options.table_path << ": " << refusal.reason << "\n";
      return refusal.exit_code;
    }
  }
  std::FILE* sound_log = nullptr;
  if (!options.sound_log_path.empty()) {
    vpc::Refusal refusal;
    sound_log = vpc::open_stream_output(options.sound_log_path, refusal);
    if (sound_log == nullptr) {
      if (!refusal.reason.empty())
        std::cerr << "orbisduo: sound log " << options.sound_log_path << ": " << refusal.reason
                  << "\n";
      vpc::close_table();
      return refusal.exit_code;
    }
  }
  if (!vpc::place_table(error)) {
    std::cerr << "orbisduo: table " << options.table_path << ": " << error << "\n";
    if (sound_log != nullptr)
      vpc::close_stream_output(sound_log, options.sound_log_path, false, error);
    return vpc::kOutputNotWritten;
  }

  vpc::RunOptions run;
  run.mouse = !options.no_mouse;
  run.speed = options.speed;
  run.session.script = std::move(script);
  run.mute = options.mute;
  run.session.sound_log = sound_log;
  run.session.sound_log_name = options.sound_log_path;
  // The table opened above goes with the run's session.
  run.session.table = std::move(vpc::session().table);
  run.session.shot_dir = options.shot_dir;
  run.session.bounded_by_script = options.headless;
  run.session.write_shot = &vpc::take_shot;
  int code = run_program(*backend, std::move(run), *language, start);
  vpc::Session& session = vpc::session();
  backend.reset();
  vpc::close_table();
  if (sound_log != nullptr && !vpc::close_stream_output(sound_log, options.sound_log_path,
                                                        session.sound_log == nullptr, error)) {
    std::cerr << "orbisduo: sound log " << options.sound_log_path << ": " << error << "\n";
    session.output_incomplete = true;
  }
  // A shot, the sound log or the table that was not written completely
  // outweighs an ordinary end, that of the script included.
  if (session.output_incomplete && (code == 0 || code == 3)) code = 4;
  if (!flush_standard_output() && code == 0) code = 1;
  if (vpc::ending_signal() != 0) code = 128 + vpc::ending_signal();
  return code;
}
