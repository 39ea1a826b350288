// What a renderer draws: the scene's sky and fog, and the registries of cameras and renderers.
#pragma once

namespace thumparo {

class Engine;

class RenderScene {
 public:
  explicit RenderScene(Engine& engine);
  ~RenderScene();
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

 private:
  Engine& engine_;
};

}  // namespace thumparo
