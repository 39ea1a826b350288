// Draws the 3D scene the engine holds (sky, fog, renderers, particles, labels) with OpenGL 3.3
// core into the current framebuffer. Reads the scene only; never changes it. Initialize() needs
// a current GL context and fails with one line of reason.
#pragma once

#include <memory>
#include <string>

namespace thumparo {

class Engine;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Initialize(std::string& error);
  void Render(Engine& engine, int width, int height);
  RenderStats LastStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace thumparo
