// What a renderer draws: the scene's sky and fog, and the registries of what is on show.
//
// The sky material and fog belong to the running scene: a scene load resets them (no sky, no fog,
// grey fog colour) before the new scene is built. The registries hold the enabled renderers,
// particle effects, cameras, 3D labels and rig cameras; each component enlists itself when it
// is enabled and leaves when it is disabled or destroyed, so nothing listed ever dangles.
#pragma once

#include <memory>

#include "platform/math/math.h"
#include "platform/render/render_list.h"

namespace thumparo {

class Camera;
class Engine;
class Material;
class ParticleEffect;
class Renderer;
class RigCamera;
class TextLabel3D;

class RenderScene {
 public:
  explicit RenderScene(Engine& engine);
  ~RenderScene();
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  // The sky drawn behind everything; null draws the camera's background colour.
  const std::shared_ptr<Material>& SkyMaterial() const { return skyMaterial_; }
  void SetSkyMaterial(std::shared_ptr<Material> sky) { skyMaterial_ = std::move(sky); }

  // Linear fog from FogStart() to FogEnd() metres from the camera.
  bool FogEnabled() const { return fogEnabled_; }
  void SetFogEnabled(bool enabled) { fogEnabled_ = enabled; }
  Color FogColor() const { return fogColor_; }
  void SetFogColor(const Color& color) { fogColor_ = color; }
  float FogStart() const { return fogStart_; }
  float FogEnd() const { return fogEnd_; }
  // An end not beyond the start (or a negative start) is an error line; the distances stay.
  void SetFogDistances(float start, float end);
  // Back to no sky and no fog; the engine calls it when a scene is loaded.
  void ResetEnvironment();

  // The tag of the camera the scene is seen through.
  static constexpr char kMainCameraTag[] = "MainCamera";
  // The first enabled camera tagged kMainCameraTag, else the first enabled camera listed; null if
  // there is none.
  Camera* MainCamera() const;

  RenderList<Renderer> renderers;
  RenderList<ParticleEffect> particleEffects;
  RenderList<Camera> cameras;
  RenderList<TextLabel3D> labels;
  RenderList<RigCamera> rigCameras;

 private:
  Engine& engine_;
  std::shared_ptr<Material> skyMaterial_;
  static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr float kDefaultFogStart = 0.0f;
  static constexpr float kDefaultFogEnd = 300.0f;
  bool fogEnabled_ = false;
  Color fogColor_ = kDefaultFogColor;
  float fogStart_ = kDefaultFogStart;
  float fogEnd_ = kDefaultFogEnd;
};

}  // namespace thumparo
