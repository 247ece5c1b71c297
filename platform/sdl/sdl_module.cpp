// The module stays loaded until the process ends: SDL and the system's
// libraries behind it keep state and handlers of their own.
#include "platform/sdl/sdl_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace vpc {

std::unique_ptr<Backend> load_sdl_backend(const std::vector<std::string>& folders,
                                          const SdlOptions& options, std::string& error) {
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const std::string path = folder + "/" + kWindowModule;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = ::dlerror();
      error = std::string("cannot open a window: ") + (why != nullptr ? why : path);
      return nullptr;
    }
    using Open = Backend* (*)(const SdlOptions*, std::string*);
    const auto open = reinterpret_cast<Open>(::dlsym(module, "orbisduo_open_window"));
    if (open == nullptr) {
      error = "cannot open a window: " + path + " is not the window's module";
      return nullptr;
    }
    return std::unique_ptr<Backend>(open(&options, &error));
  }
  error = std::string("cannot open a window: ") + kWindowModule + " not found";
  return nullptr;
}

}  // namespace vpc
