// Draws the UI canvases the engine holds (images, fills, sprites, text, the advert overlays) on
// top of the scene, letterboxed at the 1080 x 1920 reference. Reads the scene only.
// Initialize() needs a current GL context and fails with one line of reason.
//
// Prepare() is the CPU half of a frame, ahead of it: it paints the pictures and renders the texts
// the next Render() at that size will draw, with no GL call, so it may run before the window's
// context exists, on another thread, while nothing else uses this renderer or the engine (join
// before Initialize()). What it made and the frame does not use is dropped after that frame.
#pragma once

#include <memory>
#include <string>

namespace thumparo {

class Engine;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Initialize(std::string& error);
  void Prepare(Engine& engine, int width, int height);
  void Render(Engine& engine, int width, int height);
  int LastDrawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace thumparo
