// Kept apart from the back end: Xlib's headers define macros (KeyPress,
// None, Bool) that clash with the program's names.
#include "platform/sdl/sdl_gpu.h"

#include <SDL_syswm.h>

namespace vpc {

// Judges in two stages whether drawing through the GPU pays: gpu_is_real needs just a window and
// lets a named driver settle the answer, while opengl_is_software reads the renderer's name and so
// needs a current OpenGL context.
std::string chosen_render_driver() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver != nullptr ? driver : "";
}

bool gpu_is_real(SDL_Window* window) {
  const std::string chosen = chosen_render_driver();
  if (!chosen.empty()) return chosen != "software";
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL checks this version against its own struct layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(info.info.x11.display, "DRI3", &opcode, &event, &error) != 0;
  }
#else
  (void)window;
#endif
  return true;
}

bool opengl_is_software() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
  // Without a name nothing proves a software renderer, and a null must not reach the string below.
  if (name == nullptr) return false;
  const std::string renderer = reinterpret_cast<const char*>(name);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

}  // namespace vpc
