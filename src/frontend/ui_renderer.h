// Draws the UI canvases the engine holds (images, fills, sprites, text, the advert overlays) on
// top of the scene, letterboxed at the 1080 x 1920 reference. Reads the scene only.
// Initialize() needs a current GL context and fails with one line of reason.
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
  void Render(Engine& engine, int width, int height);
  int LastDrawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace thumparo
