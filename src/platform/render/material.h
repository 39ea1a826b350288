// Materials: how a surface is shaded. A material is an asset held by shared pointer; renderers
// share it until they take their own instance (see Renderer). Colours are named properties:
// "_Color" is the main colour, "_SColor" the toon shadow colour, "_TopColor"/"_BottomColor" the
// sky's gradient. Textures are named too, "_MainTex" being the main one, each with a scale and an
// offset (tiling). Reading a colour the material lacks gives (0, 0, 0, 0); setting one adds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace thumparo {

// Lava glows and flows; Hazard is a toon surface that keeps its colour and contrast through the
// fog, so danger reads from afar.
enum class ShaderKind { Toon, Unlit, Sky, Water, Transparent, Lava, Hazard };

inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kShadowColor = "_SColor";
inline constexpr std::string_view kTopColor = "_TopColor";
inline constexpr std::string_view kBottomColor = "_BottomColor";
inline constexpr std::string_view kMainTexture = "_MainTex";

class Material {
 public:
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Toon);

  // A toon material with a main and a shadow colour.
  static std::shared_ptr<Material> Toon(std::string name, const thumparo::Color& main,
                                        const thumparo::Color& shadow);
  static std::shared_ptr<Material> Unlit(std::string name, const thumparo::Color& main);
  // A sky: a vertical gradient from `bottom` at the horizon to `top` overhead.
  static std::shared_ptr<Material> Sky(std::string name, const thumparo::Color& top,
                                       const thumparo::Color& bottom);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind shader);

  thumparo::Color Color() const { return GetColor(kMainColor); }
  void SetColor(const thumparo::Color& color) { SetColor(kMainColor, color); }
  thumparo::Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const thumparo::Color& color);
  bool HasColor(std::string_view property) const;

  TextureRef MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(TextureRef texture) { SetTexture(kMainTexture, std::move(texture)); }
  TextureRef GetTexture(std::string_view property) const;  // null when unset
  void SetTexture(std::string_view property, TextureRef texture);
  // Tiling of a texture property; (1, 1) and (0, 0) unless set.
  Vec2 GetTextureScale(std::string_view property = kMainTexture) const;
  void SetTextureScale(std::string_view property, const Vec2& scale);
  Vec2 GetTextureOffset(std::string_view property = kMainTexture) const;
  void SetTextureOffset(std::string_view property, const Vec2& offset);

  // A copy with every property, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;
  // Becomes such a copy of `other` in place, keeping its own room (and counting it as a change).
  void CopyFrom(const Material& other);

  // Bumped on every change, so a renderer can tell when to refresh what it uploaded.
  uint64_t Version() const { return version_; }

 private:
  struct ColorProperty {
    std::string name;
    thumparo::Color value;
  };
  struct TextureProperty {
    std::string name;
    TextureRef texture;
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
  };
  const TextureProperty* FindTexture(std::string_view property) const;
  TextureProperty& TextureSlot(std::string_view property);

  std::string name_;
  ShaderKind shader_;
  std::vector<ColorProperty> colors_;
  std::vector<TextureProperty> textures_;
  uint64_t version_ = 1;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace thumparo
