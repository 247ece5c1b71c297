// The program entry of the virtual PC: reads the command line, loads the
// input script, picks the back end and runs the program on it.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "application/orbisduo.h"
#include "platform/command_line.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#ifdef ORBISDUO_HAS_WINDOW
#include "platform/sdl/sdl_backend.h"
#endif

namespace {

constexpr std::streamsize kLargestScript = 16 * 1024 * 1024;

bool load_script(const std::string& path, vpc::Script& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "orbisduo: " << path << ": cannot be read\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad() || text.str().size() > static_cast<std::size_t>(kLargestScript)) {
    std::cerr << "orbisduo: " << path << ": cannot be read as a script\n";
    return false;
  }
  try {
    script = vpc::parse_script(text.str());
  } catch (const vpc::ScriptError& e) {
    std::cerr << "orbisduo: " << path << ":" << e.line << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vpc::CommandLine options;
  std::string error;
  if (!vpc::parse_command_line(argc, argv, options, error)) {
    std::cerr << "orbisduo: " << error << "\n" << vpc::kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << vpc::kUsage << vpc::kHelp;
    return 0;
  }
  if (options.version) {
    std::cout << "orbisduo " << ORBISDUO_VERSION << "\n";
    return 0;
  }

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

  vpc::reset_machine();
  vpc::Machine& machine = vpc::machine();
  machine.script = std::move(script);
  machine.mouse.installed = !options.no_mouse;
  machine.mute = options.mute;
  machine.sound_log = sound_log;
  machine.shot_dir = options.shot_dir;
  machine.bounded_by_script = options.headless;
  vpc::attach_backend(backend.get());

  int code = 0;
  try {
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
  if (sound_log != nullptr) std::fclose(sound_log);
  return code;
}
