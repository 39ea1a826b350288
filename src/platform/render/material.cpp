/*
 * Keeps a surface's named colours and textures in two small vectors, searched from the front by
 * exact name. Getters fall back to a default for a missing name, while setters overwrite the entry
 * or append one, so a name occurs at most once in each vector. Changes to the shader, colours or
 * textures raise version_, and Clone and CopyFrom carry the whole set over to an instance.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace thumparo {

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

std::shared_ptr<Material> Material::Toon(std::string name, const thumparo::Color& main,
                                         const thumparo::Color& shadow) {
  auto material = std::make_shared<Material>(std::move(name), ShaderKind::Toon);
  material->SetColor(kMainColor, main);
  material->SetColor(kShadowColor, shadow);
  return material;
}

std::shared_ptr<Material> Material::Unlit(std::string name, const thumparo::Color& main) {
  auto material = std::make_shared<Material>(std::move(name), ShaderKind::Unlit);
  material->SetColor(kMainColor, main);
  return material;
}

std::shared_ptr<Material> Material::Sky(std::string name, const thumparo::Color& top,
                                        const thumparo::Color& bottom) {
  auto material = std::make_shared<Material>(std::move(name), ShaderKind::Sky);
  material->SetColor(kTopColor, top);
  material->SetColor(kBottomColor, bottom);
  return material;
}

void Material::SetShader(ShaderKind shader) {
  shader_ = shader;
  ++version_;
}

thumparo::Color Material::GetColor(std::string_view property) const {
  for (const auto& color : colors_)
    if (color.name == property) return color.value;
  return colors::kClear;
}

void Material::SetColor(std::string_view property, const thumparo::Color& value) {
  // Counted before the search because the found case returns early; writing an equal value still
  // counts as a change.
  ++version_;
  for (auto& color : colors_)
    if (color.name == property) {
      color.value = value;
      return;
    }
  colors_.push_back({std::string(property), value});
}

// Tells a missing colour from one stored as clear, which GetColor returns alike.
bool Material::HasColor(std::string_view property) const {
  for (const auto& color : colors_)
    if (color.name == property) return true;
  return false;
}

// The pointer aims into textures_, so it holds only until a new slot is appended.
const Material::TextureProperty* Material::FindTexture(std::string_view property) const {
  for (const auto& texture : textures_)
    if (texture.name == property) return &texture;
  return nullptr;
}

// Finds or creates the slot for the three texture setters and counts the change for them. Setting
// a scale of (2, 2) before any texture makes a slot with a null texture, which a later SetTexture
// fills without touching the scale.
Material::TextureProperty& Material::TextureSlot(std::string_view property) {
  ++version_;
  for (auto& texture : textures_)
    if (texture.name == property) return texture;
  textures_.push_back({std::string(property), nullptr});
  return textures_.back();
}

TextureRef Material::GetTexture(std::string_view property) const {
  const TextureProperty* found = FindTexture(property);
  return found ? found->texture : nullptr;
}

void Material::SetTexture(std::string_view property, TextureRef texture) {
  TextureSlot(property).texture = std::move(texture);
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  const TextureProperty* found = FindTexture(property);
  return found ? found->scale : Vec2(1, 1);
}

void Material::SetTextureScale(std::string_view property, const Vec2& scale) {
  TextureSlot(property).scale = scale;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  const TextureProperty* found = FindTexture(property);
  return found ? found->offset : Vec2(0, 0);
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
  TextureSlot(property).offset = offset;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  copy->version_ = 1;
  // Room for a few more properties, so an instance made over with another look (CopyFrom) keeps
  // to its own room.
  copy->colors_.reserve(std::max<size_t>(copy->colors_.size(), 4));
  copy->textures_.reserve(std::max<size_t>(copy->textures_.size(), 2));
  return copy;
}

void Material::CopyFrom(const Material& other) {
  // Without this, a self-copy would add another suffix to the name.
  if (this == &other) return;
  name_ = other.name_;
  name_ += " (Instance)";
  shader_ = other.shader_;
  colors_ = other.colors_;
  textures_ = other.textures_;
  // Counts on from this object's own version instead of taking the other's: at 5 it becomes 6 even
  // if the other is also at 5, so a reader that remembered 5 sees the change.
  ++version_;
}

}  // namespace thumparo
