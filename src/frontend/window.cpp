/*
 * Opens an SDL window together with its GL context and owns both until the destructor. Open()
 * works in a fixed order (checks, context attributes, window, context, swap interval), and each
 * failing step undoes the earlier ones before it returns null. The other methods work on that
 * pair: they measure it, swap it, toggle fullscreen or read its pixels back.
 */
#include "frontend/window.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <string_view>

namespace thumparo {

namespace {

// GL 3.3 core on the desktop; in a browser tab WebGL2, which SDL makes as GLES 3.0 (the shaders
// are kept within it).
void SetContextAttributes() {
  // The driver name is null until SDL video is up, so Open() must check for that before it calls
  // this.
  const bool browser = std::string_view(SDL_GetCurrentVideoDriver()) == "emscripten";
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, browser ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      browser ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    error = "window: SDL video is not initialised";
    return nullptr;
  }
  if (options.width <= 0 || options.height <= 0) {
    error = "window: size " + std::to_string(options.width) + " x " +
            std::to_string(options.height) + " is not positive";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SetContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* handle =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!handle) {
    error = std::string("window: cannot create: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(handle);
  if (!context) {
    error = std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(handle);
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(handle, context) != 0) {
    error = std::string("window: cannot make the OpenGL context current: ") + SDL_GetError();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(handle);
    return nullptr;
  }
  // Late swaps tear rather than stall; plain vsync when that is not offered.
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  // The constructor is private, out of reach of std::make_unique.
  std::unique_ptr<Window> window(new Window());
  window->window_ = handle;
  window->context_ = context;
  return window;
}

Window::~Window() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Falls back to the window size when no drawable size is reported.
  if (w <= 0) SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (h <= 0) SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
  // The desktop flag includes the bit of plain fullscreen, so either kind counts as full and goes
  // back to a window.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

FramePixels Window::ReadScreen() const {
  // Pixels are read from the calling thread's current context, so this window's must be made
  // current first.
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // glReadPixels waits for the drawing itself; no glFinish first.
  return ReadFramePixels(Width(), Height());
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  return WritePng(ReadScreen(), file, error);
}

}  // namespace thumparo
