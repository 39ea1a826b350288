/*
 * Builds the colours, generated textures and materials a level is drawn with. CrowdColor is the
 * one source of the three crowd colours: the toon materials, their shadow tones and the dark flash
 * colours are all derived from it, so a change there reaches the whole set. The water and lava
 * textures are painted per texel from one ripple function whose 0..1 result blends a dark colour
 * into a bright one. Materials are made anew on each call, while the textures are kept in function
 * statics and shared by whoever asks again.
 */
#include "content/level/level_looks.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "foundation/colour_names.h"

namespace thumparo {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kWaterSize = 64;

// Alpha is forced to 1 rather than scaled, so a darkened colour is opaque even when the given one
// is see-through.
Color Shade(const Color& color, float factor) {
  return Color(color.r * factor, color.g * factor, color.b * factor, 1);
}

Color Mix(const Color& a, const Color& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Ripples that tile: whole waves across the texture in both directions.
float Ripple(float u, float v) {
  // Each wave has whole-number factors of u and v, so u = 0 and u = 1 give the same value and the
  // edges join. A fractional factor here would leave a seam.
  const float a = std::sin(2 * kPi * (2 * u + v));
  const float b = std::sin(2 * kPi * (3 * v - u));
  const float c = std::sin(2 * kPi * (u + 4 * v)) * 0.5f;
  // The sum lies within ±2.5 (1 + 1 + 0.5), so the division brings it to ±1 and the last step to
  // 0..1.
  return (a + b + c) / 2.5f * 0.5f + 0.5f;  // 0..1
}

struct WaterLook {
  Color deep;
  Color light;
};

const std::map<std::string, WaterLook>& WaterLooks() {
  static const std::map<std::string, WaterLook> looks = {
      {"lagoon", {{0.05f, 0.55f, 0.70f, 1}, {0.55f, 0.95f, 0.95f, 1}}},
      {"ocean", {{0.02f, 0.20f, 0.55f, 1}, {0.30f, 0.60f, 0.95f, 1}}},
      {"mint", {{0.10f, 0.60f, 0.50f, 1}, {0.70f, 1.00f, 0.85f, 1}}},
      {"dusk", {{0.35f, 0.15f, 0.45f, 1}, {1.00f, 0.60f, 0.45f, 1}}},
      {"night", {{0.02f, 0.04f, 0.18f, 1}, {0.25f, 0.35f, 0.70f, 1}}},
      {"candy", {{0.90f, 0.35f, 0.70f, 1}, {1.00f, 0.85f, 0.95f, 1}}},
  };
  return looks;
}

// Runs through the hues as t goes from 0 to 1, in six straight segments: t = 0.25 gives h = 1.5,
// segment 1 and f = 0.5, which is {0.5, 1, 0}. The % 6 takes t = 1 back to the red of t = 0.
Color RainbowAt(float t) {
  const float h = t * 6;
  const int segment = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  switch (segment) {
    case 0:
      return {1, f, 0, 1};
    case 1:
      return {1 - f, 1, 0, 1};
    case 2:
      return {0, 1, f, 1};
    case 3:
      return {0, 1 - f, 1, 1};
    case 4:
      return {f, 0, 1, 1};
    default:
      return {1, 0, 1 - f, 1};
  }
}

TextureRef MakeWater(const std::string& name) {
  // Handled before the table lookup, since "rainbow" has no deep and light pair there.
  if (name == "rainbow") {
    return MakeTexture("water_rainbow", kWaterSize, kWaterSize, [](float u, float v) {
      // Diagonal bands, bent a little by the ripple. fmod drops the whole part, 1.45 becoming
      // 0.45, so a full step in u or v lands on the same hue and the texture tiles.
      const Color band = RainbowAt(std::fmod(u + v + 0.1f * Ripple(u, v), 1.0f));
      return Mix(band, colors::kWhite, 0.25f);
    });
  }
  const auto found = WaterLooks().find(name);
  if (found == WaterLooks().end()) throw std::invalid_argument("unknown water texture " + name);
  const WaterLook look = found->second;
  return MakeTexture("water_" + name, kWaterSize, kWaterSize, [look](float u, float v) {
    const float r = Ripple(u, v);
    // Bright crests on a deep body.
    return Mix(look.deep, look.light, r * r * r);
  });
}

}  // namespace

const MaterialRef& ColorMaterials::ForName(const std::string& name) const {
  // A static null gives unknown names something to refer to after the return; the other results
  // refer to members and live only as long as this set.
  static const MaterialRef none;
  if (name == colours::kGreen) return green;
  if (name == colours::kPink) return pink;
  if (name == colours::kYellow) return yellow;
  return none;
}

Color CrowdColor(const std::string& name) {
  if (name == colours::kGreen) return {0.30f, 0.85f, 0.40f, 1};
  if (name == colours::kPink) return {1.00f, 0.42f, 0.72f, 1};
  if (name == colours::kYellow) return {1.00f, 0.84f, 0.18f, 1};
  return colors::kWhite;
}

ColorMaterials MakeColorMaterials() {
  ColorMaterials set;
  set.green = Material::Toon("greenMat", CrowdColor(colours::kGreen),
                             Shade(CrowdColor(colours::kGreen), 0.6f));
  set.pink = Material::Toon("pinkMat", CrowdColor(colours::kPink),
                            Shade(CrowdColor(colours::kPink), 0.6f));
  set.yellow = Material::Toon("yellowMat", CrowdColor(colours::kYellow),
                              Shade(CrowdColor(colours::kYellow), 0.6f));
  set.rainbow = Material::Toon("raindowMat", colors::kWhite, Color(0.6f, 0.6f, 0.7f, 1));
  // The material is new for each set, but its texture is the shared one from WaterTexture.
  set.rainbow->SetMainTexture(WaterTexture("rainbow"));
  // The shrink flash: a clearly darker body for a tenth of a second.
  set.darkGreen = Shade(CrowdColor(colours::kGreen), 0.35f);
  set.darkPink = Shade(CrowdColor(colours::kPink), 0.35f);
  set.darkYellow = Shade(CrowdColor(colours::kYellow), 0.35f);
  return set;
}

TextureRef WaterTexture(const std::string& name) {
  static std::map<std::string, TextureRef> made;
  // The entry is created empty before the texture is made. If MakeWater throws for an unknown
  // name, the empty entry stays, and the next call with that name tries and throws again.
  TextureRef& texture = made[name];
  if (!texture) texture = MakeWater(name);
  return texture;
}

TextureRef LavaTexture() {
  static const TextureRef lava = MakeTexture("lava", kWaterSize, kWaterSize, [](float u, float v) {
    const float r = Ripple(u * 0.5f + 0.25f, v);
    const Color crust{0.45f, 0.05f, 0.02f, 1};
    const Color glow{1.0f, 0.75f, 0.10f, 1};
    // Squared, so the glow spreads wider than the cubed crests of the water: r = 0.5 gives 0.25.
    return Mix(crust, glow, r * r);
  });
  return lava;
}

MaterialRef SkyMaterial(const std::string& name, const SkyColors& sky) {
  return Material::Sky(name, sky.top, sky.bottom);
}

MaterialRef WaterMaterial(const std::string& name) {
  auto material = std::make_shared<Material>(name, ShaderKind::Water);
  // Only the name and a white colour are set here; no texture is attached.
  material->SetColor(colors::kWhite);
  return material;
}

MaterialRef PropMaterial(std::string name, const Color& color) {
  return Material::Toon(std::move(name), color, Shade(color, 0.65f));
}

MaterialRef GlassMaterial(std::string name, const Color& color) {
  auto material = std::make_shared<Material>(std::move(name), ShaderKind::Transparent);
  material->SetColor(color);
  return material;
}

}  // namespace thumparo
