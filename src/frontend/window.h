// The desktop window with its OpenGL 3.3 core context (SDL2). Open() fails with one line of
// reason, never aborts, so callers can fall back to the headless runner when there is no
// display. SDL must be initialised (video) before Open().
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/gl/frame_capture.h"

struct SDL_Window;

namespace thumparo {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // offscreen pictures
  bool vsync = true;
  std::string title = "Thumparo";
};

class Window {
 public:
  // A window and a current GL context, or null with `error` set.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable size in pixels (differs from the window size on high-density screens).
  int Width() const;
  int Height() const;
  void Swap();
  void ToggleFullscreen();
  SDL_Window* Handle() const { return window_; }

  // What was last drawn (the back buffer, before Swap), once the drawing is done.
  FramePixels ReadScreen() const;
  // Writes what was last drawn as a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace thumparo
