// Draws the 3D scene the engine holds (sky, fog, renderers, particles, labels) with OpenGL 3.3
// core into the current framebuffer. Reads the scene only; never changes it. Initialize() needs
// a current GL context and fails with one line of reason.
//
// The order of a frame: the opaque batches near to far, then the sky behind them (only where
// nothing was drawn), the blob shadows, the see-through batches far to near, the billboards and
// the colour shapes (colour_marks.h).
// The camera draws out to the fog's end at most (DrawDistance). Render() ends with a flush, so the
// driver works on the frame while the caller goes on (the UI over it).
#pragma once

#include <memory>
#include <string>

namespace thumparo {

class Engine;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;
  int figures = 0;           // humanoid figures drawn
  int lowDetailFigures = 0;  // of which in low detail
  float farPlane = 0;        // the far plane drawn with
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
