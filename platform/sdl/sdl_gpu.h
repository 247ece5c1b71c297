// PLATFORM: window (SDL2). Whether the window has a real GPU behind it, so
// that SDL's accelerated renderer pays; else the window surface is cheaper.
// DEPENDENCIES: SDL2; Xlib for the X server's answer.
#pragma once

#include <SDL.h>

#include <string>

namespace vpc {

// The render driver the user asked for (SDL_RENDER_DRIVER), if any.
std::string chosen_render_driver();

// False where OpenGL can only be a software renderer: an X server without
// DRI3 (a virtual or remote display) gives its clients no GPU. Elsewhere
// true, and the renderer's OpenGL is asked once it exists.
bool gpu_is_real(SDL_Window* window);

// True when the current OpenGL context runs on the processor.
bool opengl_is_software();

}  // namespace vpc
