#include "frontend/scene/scene_light.h"

#include <algorithm>

#include "platform/render/material.h"
#include "platform/render/render_scene.h"

namespace thumparo {

namespace {

// From above, the left and the camera's side, so the faces a player sees are lit and the shade
// falls to the right and behind.
const Vec3 kToLight = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));

// How much of the horizon's hue the key light takes, half saturated: enough to warm a dusk
// level, little enough that a crowd's colours stay the ones its gates show under any sky.
constexpr float kKeyTint = 0.15f;
constexpr float kFill = 0.12f;
constexpr float kRim = 0.22f;
constexpr float kReflection = 0.55f;

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// `colour` scaled so its brightest channel is 1 (white for black).
Vec3 Brightest(const Vec3& colour) {
  const float top = std::max({colour.r, colour.g, colour.b});
  return top > 1e-4f ? colour / top : Vec3(1);
}

}  // namespace

SceneLight LightFor(const Color& top, const Color& bottom, bool fog, const Color& fogColour,
                    float fogStart, float fogEnd) {
  SceneLight light;
  light.toLight = kToLight;
  light.skyTop = glm::clamp(Vec3(top), 0.0f, 1.0f);
  light.skyBottom = glm::clamp(Vec3(bottom), 0.0f, 1.0f);
  const float luminance = glm::dot(light.skyBottom, Vec3(0.2126f, 0.7152f, 0.0722f));
  const Vec3 hue = Brightest(glm::mix(Vec3(luminance), light.skyBottom, 0.5f));
  light.key = Brightest(glm::mix(Vec3(1), hue, kKeyTint));
  light.fill = light.skyTop * kFill;
  light.rim = glm::mix(light.skyBottom, Vec3(1), 0.4f) * kRim;
  // A deep navy, drawn a little towards the sky overhead.
  light.occlusion = glm::mix(Vec3(0.05f, 0.05f, 0.12f), light.skyTop * 0.3f, 0.4f);
  light.reflection = kReflection;
  light.fogColour = glm::clamp(Vec3(fogColour), 0.0f, 1.0f);
  light.fog = fog && fogStart >= 0 && fogEnd > fogStart;
  light.fogStart = fogStart;
  light.fogEnd = fogEnd;
  return light;
}

SceneLight LightOf(const RenderScene& scene, const Color& background) {
  Color top = background, bottom = background;
  if (const Material* sky = scene.SkyMaterial().get()) {
    top = sky->HasColor(kTopColor) ? sky->GetColor(kTopColor) : sky->Color();
    bottom = sky->HasColor(kBottomColor) ? sky->GetColor(kBottomColor) : sky->Color();
  }
  return LightFor(top, bottom, scene.FogEnabled(), scene.FogColor(), scene.FogStart(),
                  scene.FogEnd());
}

float FogAmount(const SceneLight& light, float distance) {
  if (!light.fog) return 0;
  return Smoothstep(light.fogStart, light.fogEnd, distance);
}

Vec3 SkyColour(const SceneLight& light, const Vec3& direction) {
  const float up = glm::normalize(direction).y;
  return glm::mix(light.skyBottom, light.skyTop, Smoothstep(0.0f, 0.6f, up));
}

Vec3 Hazed(const SceneLight& light, const Vec3& colour, float distance, const Vec3& direction,
           float strength) {
  const float amount = FogAmount(light, distance);
  const Vec3 haze = glm::mix(light.fogColour, SkyColour(light, direction), amount * amount);
  return glm::mix(colour, haze, amount * strength);
}

}  // namespace thumparo
