// A small lit scene built in code for the render tests and the bench: a track under a sky with
// fog, the player's figure running near the camera, crowd figures in the three colours, boxes, a
// sprite, confetti and a 3D label.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo::testing {

// The scene tests compare pixels with these same defaults, so a scene built with another look has
// to be checked against that look.
struct RenderTestLook {
  Color skyTop{0.30f, 0.62f, 1.0f, 1};
  Color skyBottom{0.92f, 0.96f, 1.0f, 1};
  Color track{0.55f, 0.62f, 0.75f, 1};
  Color player{1.0f, 0.30f, 0.62f, 1};  // pink
  Color green{0.25f, 0.85f, 0.35f, 1};
  Color yellow{1.0f, 0.85f, 0.15f, 1};
};

// Gives each figure a material of its own, even when colours repeat, so the equal draw counts
// expected for 60 and 400 figures cannot rest on a shared material object. The second toon colour
// is 0.6 of the first: the player's (1, 0.30, 0.62) gives about (0.6, 0.18, 0.37).
inline SceneObject& AddFigure(Engine& engine, const std::string& name, const Vec3& at,
                              const Color& color, const std::string& trigger) {
  SceneObject& figure = engine.CreateObject(name);
  figure.GetTransform().SetPosition(at);
  auto& animator = figure.AddComponent<Animator>(AnimatorController::Player());
  figure.AddComponent<SkinnedRenderer>().SetSharedMaterial(
      Material::Toon(name, color, Color(Vec3(color) * 0.6f, 1)));
  animator.SetTrigger(trigger);
  return figure;
}

// Builds the scene; `crowd` crowd figures stand in rows along the track.
inline void BuildRenderTestScene(Engine& engine, int crowd = 12, const RenderTestLook& look = {}) {
  RenderScene& render = engine.GetRender();
  render.SetSkyMaterial(Material::Sky("Sky", look.skyTop, look.skyBottom));
  render.SetFogEnabled(true);
  // Fog takes the sky's horizon colour, so distant track and figures melt into the sky instead of
  // ending at a visible edge.
  render.SetFogColor(look.skyBottom);
  // A crowd of 60 ends at z 35.5, well before full fog, while one of 400 runs on to z 205.5, far
  // beyond it; figure counts therefore need not grow in step with the crowd.
  render.SetFogDistances(30, 90);

  SceneObject& camera = engine.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0, 6, -8});
  // Positive pitch looks down: from 6 up, 25 degrees meets the ground about 12.9 ahead, near z
  // 4.9, between the player and the first crowd row.
  camera.GetTransform().SetEulerAngles({25, 0, 0});
  camera.AddComponent<Camera>();

  SceneObject& track = engine.CreateObject("Track");
  track.GetTransform().SetPosition({0, 0, 30});
  track.GetTransform().SetLocalScale({7, 1, 80});
  auto trackMaterial = Material::Toon("Track", look.track, Color(Vec3(look.track) * 0.7f, 1));
  // The stripes are kept faint for the colour checks: the track colour times 0.93 lies about 0.08
  // from the plain one, inside the 0.12 tolerance of the scene test.
  trackMaterial->SetMainTexture(MakeTexture("Stripes", 8, 8, [](float, float v) {
    return v < 0.5f ? Color(1, 1, 1, 1) : Color(0.93f, 0.93f, 0.93f, 1);
  }));
  trackMaterial->SetTextureScale(kMainTexture, {1, 40});
  track.AddComponent<MeshRenderer>(MeshKind::Plane).SetSharedMaterial(trackMaterial);

  AddFigure(engine, "Player", {0, 0, 0}, look.player, "Run");
  // The third colour is the player's own, so pink pixels can also come from the crowd.
  const Color colours[3] = {look.green, look.yellow, look.player};
  for (int i = 0; i < crowd; ++i) {
    const float x = -2.4f + 1.2f * static_cast<float>(i % 5);
    // Integer division picks the row and the remainder the column, five to a row. Member 7 is in
    // row 1, column 2: x 0, z 10.5, yellow. The default 12 reach a third row, so all three colours
    // appear.
    const float z = 8.0f + 2.5f * static_cast<float>(i / 5);
    AddFigure(engine, "Crowd" + std::to_string(i), {x, 0, z}, colours[(i / 5) % 3], "Idle");
  }

  auto wallMaterial = Material::Toon("Wall", {1, 0.55f, 0.2f, 1}, {0.8f, 0.3f, 0.15f, 1});
  for (int i = 0; i < 3; ++i) {
    SceneObject& box = engine.CreateObject("Brick" + std::to_string(i));
    box.GetTransform().SetPosition({-1.0f + static_cast<float>(i), 0.4f, 28});
    box.GetTransform().SetLocalScale({0.9f, 0.8f, 0.5f});
    box.AddComponent<MeshRenderer>(MeshKind::Box).SetSharedMaterial(wallMaterial);
  }

  SceneObject& sprite = engine.CreateObject("Diamond");
  sprite.GetTransform().SetPosition({2, 1.2f, 5});
  auto& spriteRenderer = sprite.AddComponent<SpriteRenderer>();
  spriteRenderer.sprite = MakeSprite("diamond");
  spriteRenderer.color = {0.4f, 0.8f, 1, 1};

  SceneObject& confetti = engine.CreateObject("Confetti");
  confetti.GetTransform().SetPosition({0, 2, 12});
  auto& effect = confetti.AddComponent<ParticleEffect>(ParticleKind::Confetti);
  // Looping keeps confetti in the picture however many frames a caller steps before drawing;
  // played once, it would be gone after its duration.
  effect.looping = true;
  effect.size = 3;
  effect.Play();

  SceneObject& label = engine.CreateObject("Multiplier");
  label.GetTransform().SetPosition({0, 3, 20});
  auto& text = label.AddComponent<TextLabel3D>();
  text.text = "X1.2";
  text.size = 0.8f;
}

}  // namespace thumparo::testing
