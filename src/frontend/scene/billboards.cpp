/*
 * Rebuilds the visible sprites, particles and 3D labels each frame as one CPU list of triangles.
 * Collect() walks the scene's three lists in turn, drops what the frustum misses and hands the
 * rest to Push(), which appends six vertices and extends or opens a texture group. Initialize()
 * has to run before the first Collect(), because particles take their texture names from it.
 */
#include "frontend/scene/billboards.h"

#include <algorithm>
#include <cmath>

#include "frontend/gl/gl_textures.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo {

Billboards::~Billboards() {
  if (discTexture_) glDeleteTextures(1, &discTexture_);
  if (starTexture_) glDeleteTextures(1, &starTexture_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

GLuint Billboards::MakeParticleTexture(bool star) {
  const TextureRef texture = MakeTexture(star ? "Star" : "Disc", 64, 64, [star](float u, float v) {
    const float x = u * 2 - 1, y = v * 2 - 1;
    const float r = std::sqrt(x * x + y * y);
    // Solid out to r = 0.55 and clear from r = 1, so the quad's corners, at r = 1.41, do not show.
    float a = 1 - glm::smoothstep(0.55f, 1.0f, r);
    if (star) {
      // Two thin bars along the axes, each gone 1/9 off its axis and tapering to its tips: at x =
      // 0, y = 0.5 the first term gives 0.5 and the second 0. At the centre bars and core add up
      // to 3, hence the cap at 1.
      const float cross = std::max(1 - std::abs(x) * 9, 0.0f) * (1 - std::abs(y)) +
                          std::max(1 - std::abs(y) * 9, 0.0f) * (1 - std::abs(x));
      a = std::min(1.0f, cross + (1 - glm::smoothstep(0.0f, 0.35f, r)));
    }
    return Color(1, 1, 1, a);
  });
  return GlTextureCache::Upload(*texture, false);
}

void Billboards::Initialize() {
  discTexture_ = MakeParticleTexture(false);
  starTexture_ = MakeParticleTexture(true);
  // Clamped like every other billboard picture, so all of them sample alike.
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  whiteTexture_ = GlTextureCache::UploadPixels(1, 1, kWhite, 1, false);
}

void Billboards::Push(const Vec3& centre, const Vec3& right, const Vec3& up, const Color& color,
                      GLuint texture, bool flipV) {
  // Only the last group is compared, so textures A, B, A give three groups; joining the two As
  // would change the drawing order.
  if (groups_.empty() || groups_.back().texture != texture)
    groups_.push_back({texture, vertices_.size(), 0});
  const float v0 = flipV ? 1.0f : 0.0f, v1 = flipV ? 0.0f : 1.0f;
  const QuadVertex a{centre - right - up, {0, v0}, color}, b{centre + right - up, {1, v0}, color},
      c{centre + right + up, {1, v1}, color}, d{centre - right + up, {0, v1}, color};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  groups_.back().count += 6;
}

void Billboards::Collect(Engine& engine, const Camera& camera, const Frustum& frustum,
                         GlTextureCache& textures) {
  vertices_.clear();
  groups_.clear();
  const Quat view = camera.GetTransform().Rotation();
  const Vec3 right = view * Vec3(1, 0, 0), up = view * Vec3(0, 1, 0);
  const Vec3 forward = view * Vec3(0, 0, 1);
  RenderScene& scene = engine.GetRender();
  for (Renderer* renderer : scene.renderers.Items()) {
    if (renderer->Kind() != RendererKind::Sprite) continue;
    const auto* sprite = static_cast<SpriteRenderer*>(renderer);
    if (!sprite->sprite) continue;
    const Transform& transform = sprite->GetTransform();
    const Vec3 scale = transform.LossyScale();
    // The sprite's own rotation is ignored. A worldSize of 2 by 1 at scale 3 gives half sizes of 3
    // and 1.5.
    const Vec2 half = sprite->worldSize * Vec2(scale) * 0.5f;
    const Vec3 centre = transform.Position();
    // A square's corner lies 1.41 half sizes from its centre, so a factor of 1.5 covers it.
    if (!frustum.Sees(centre, std::max(half.x, half.y) * 1.5f)) continue;
    Push(centre, right * half.x, up * half.y, sprite->sprite->tint * sprite->color,
         textures.Get(sprite->sprite));
  }
  for (ParticleEffect* effect : scene.particleEffects.Items()) {
    if (!effect->IsPlaying()) continue;
    const Vec3 origin = effect->GetTransform().Position();
    const float size = effect->size * LargestScale(effect->GetTransform().LocalToWorld());
    if (!frustum.Sees(origin, size * 2)) continue;
    particleScratch_.clear();
    // The last value stays the same throughout one play and changes with the next: play 3 of kind
    // 2 gives 23759. It is unsigned, so a large play count wraps around without undefined
    // behaviour.
    SimulateParticles(
        {effect->kind, effect->color, effect->TimeSincePlay(), effect->duration, effect->looping,
         static_cast<unsigned>(effect->PlayCount()) * 7919u + static_cast<unsigned>(effect->kind)},
        particleScratch_);
    for (const Particle& p : particleScratch_) {
      const Vec3 at = origin + p.offset * size;
      const float half = 0.5f * p.size * size;
      if (glm::length(p.stretch) > 0) {
        // A streak along its direction, turned broadside to the camera.
        const Vec3 along = p.stretch * (0.5f * size);
        Vec3 side = glm::cross(glm::normalize(along), forward);
        // Seen end-on, the streak is almost parallel to forward and the cross product has hardly
        // any length to normalize, so the camera's right stands in.
        if (glm::length(side) < 1e-4f) side = right;
        Push(at, glm::normalize(side) * half, along, p.color, discTexture_);
        continue;
      }
      const float c = std::cos(p.spin), s = std::sin(p.spin);
      // Both axes turn together in the camera's plane, so the quad stays square: a spin of 90
      // degrees makes r point up and u point left.
      const Vec3 r = (right * c + up * s) * half, u = (up * c - right * s) * half;
      const GLuint texture = p.shape == ParticleShape::Square ? whiteTexture_
                             : p.shape == ParticleShape::Star ? starTexture_
                                                              : discTexture_;
      Push(at, r, u, p.color, texture);
    }
  }
  // The font is opened when a scene first has labels; without it they are left out and the rest
  // of the scene still draws.
  if (!labelFontTried_ && scene.labels.Size() > 0) {
    // Set before the result is known, so a font that fails to open is not tried again every frame.
    labelFontTried_ = true;
    labels_.Open(kLabelFontPath, labelFontError_);
  }
  if (!labels_.IsOpen()) {
    if (!labelFontReported_ && !labelFontError_.empty() && scene.labels.Size() > 0) {
      engine.GetLog().Error(labelFontError_ + "; 3D labels are not drawn");
      labelFontReported_ = true;
    }
    return;
  }
  for (TextLabel3D* label : scene.labels.Items()) {
    const LabelPicture& picture = labels_.Get(label->text);
    if (!picture.texture) continue;
    const Mat4& world = label->GetTransform().LocalToWorld();
    const float h = label->size;
    const float w = picture.width * h;
    const float left = label->alignment == TextAlignment::Left    ? 0.0f
                       : label->alignment == TextAlignment::Right ? -w
                                                                  : -0.5f * w;
    // Puts the label's origin capMiddle text sizes above the picture's lower edge: with capMiddle
    // 0.6 and size 2 the picture starts at -1.2.
    const float bottom = -picture.capMiddle * h;
    const Vec3 localCentre(left + 0.5f * w, bottom + 0.5f * picture.height * h, 0);
    const Vec3 centre = Vec3(world * Vec4(localCentre, 1));
    // A fourth component of 0 leaves the translation out. The axes come from the label's own
    // transform, so unlike sprites a label does not turn with the camera.
    const Vec3 axisX = Vec3(world * Vec4(0.5f * w, 0, 0, 0));
    const Vec3 axisY = Vec3(world * Vec4(0, 0.5f * picture.height * h, 0, 0));
    // The two half axes added together are at least as long as the half diagonal, even when the
    // transform skews them.
    if (!frustum.Sees(centre, glm::length(axisX) + glm::length(axisY))) continue;
    Push(centre, axisX, axisY, label->color, picture.texture, true);
  }
}

}  // namespace thumparo
