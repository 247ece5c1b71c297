// The program entry of the virtual PC: reads the command line, loads the
// input script, picks the back end and runs the program on it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "application/orbisduo.h"
#include "application/texts.h"
#include "platform/command_line.h"
#include "platform/data_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/pacing.h"
#include "platform/signals.h"
#ifdef ORBISDUO_HAS_WINDOW
#include "platform/sdl/sdl_backend.h"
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

// A sound log cut by a failed write is not left behind: the file is
// removed when it is the regular file that was opened.
void remove_cut_sound_log(const std::string& path, std::FILE* log) {
  struct stat opened {};
  struct stat named {};
  if (::fstat(::fileno(log), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
      S_ISREG(named.st_mode) && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
    ::unlink(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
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
  const Texts* language = find_language(options.language);
  if (language == nullptr) {
    std::cerr << "orbisduo: bad value '" << options.language << "' for --lang (";
    for (const Texts* known : languages())
      std::cerr << (known == languages().front() ? "" : ", ") << known->code;
    std::cerr << ")\n" << vpc::usage();
    return 2;
  }

  vpc::catch_ending_signals();
  vpc::Script script;
  if (!options.script_path.empty() && !load_script(options.script_path, script)) return 2;

  std::FILE* sound_log = nullptr;
  if (!options.sound_log_path.empty()) {
    sound_log = std::fopen(options.sound_log_path.c_str(), "w");
    if (sound_log == nullptr) {
      std::cerr << "orbisduo: " << options.sound_log_path << ": cannot be written\n";
      return 2;
    }
  }

  std::unique_ptr<vpc::Backend> backend;
  if (options.headless) {
    backend = std::make_unique<vpc::HeadlessBackend>();
  } else {
#ifdef ORBISDUO_HAS_WINDOW
    vpc::SdlOptions window;
    window.scale = options.scale;
    window.fullscreen = options.fullscreen;
    window.scaling = options.scaling;
    window.afterglow = options.afterglow;
    window.sound = !options.mute;
    backend = vpc::make_sdl_backend(window, error);
#else
    error = "this build has no window";
#endif
    if (!backend) {
      std::cerr << "orbisduo: " << error << " (use --headless to run without a window)\n";
      if (sound_log != nullptr) std::fclose(sound_log);
      return 2;
    }
  }

  // The picture file: the working folder, the installation as configured,
  // the installation wherever its tree was moved or installed to (the data
  // folder at its place relative to the binary's), the binary's own folder
  // (a build tree). Every other path is the caller's, as given.
  const std::string binary = vpc::binary_folder();
  vpc::set_data_folders({ORBISDUO_INSTALLED_DATA_DIR,
                         binary.empty() ? "" : binary + "/" + ORBISDUO_RELATIVE_DATA_DIR, binary});

  vpc::reset_machine();
  vpc::machine().mouse.installed = !options.no_mouse;
  vpc::reset_session();
  vpc::Session& session = vpc::session();
  session.script = std::move(script);
  session.mute = options.mute;
  session.sound_log = sound_log;
  session.sound_log_name = options.sound_log_path;
  session.shot_dir = options.shot_dir;
  session.bounded_by_script = options.headless;
  vpc::attach_backend(backend.get());
  use_language(*language);
  vpc::pacer().set_speed(options.speed);

  int code = 0;
  try {
    vpc::end_if_signalled();
    ORBISDUO();
  } catch (const vpc::ProgramExit& exit) {
    code = exit.code;
  } catch (const std::exception& e) {
    std::cerr << "orbisduo: internal error: " << e.what() << "\n";
    code = 1;
  }
  vpc::speaker_off();
  vpc::attach_backend(nullptr);
  backend.reset();
  if (sound_log != nullptr) {
    const bool cut = session.sound_log == nullptr;
    if (cut) remove_cut_sound_log(options.sound_log_path, sound_log);
    if (std::fclose(sound_log) != 0 && !cut) {
      std::cerr << "orbisduo: sound log " << options.sound_log_path << ": " << std::strerror(errno)
                << "\n";
      session.output_incomplete = true;
    }
  }
  // A shot or the sound log that was not written completely outweighs an
  // ordinary end, that of the script included.
  if (session.output_incomplete && (code == 0 || code == 3)) code = 4;
  if (!flush_standard_output() && code == 0) code = 1;
  if (vpc::ending_signal() != 0) code = 128 + vpc::ending_signal();
  return code;
}
