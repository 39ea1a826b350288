/*
 * Rebuilds the frame's instanced draws from the scene's renderers. Collect sends plain meshes
 * straight to Add, which files them under a BatchKey, and figures to AddFigure, which adds a near
 * one part by part and hands a small one to the far crowd; the crowd's merged meshes come back
 * through Add once uploaded. OrderForDrawing must follow Collect and ends the adding, as it moves
 * batches away from the positions batchIndex_ remembers. The idle phases and the frame count carry
 * over from one frame to the next.
 */
#include "frontend/scene/mesh_batches.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "frontend/gl/gl_textures.h"
#include "frontend/scene/figure_faces.h"
#include "frontend/scene/humanoid_pose.h"
#include "frontend/scene/scene_shaders.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

namespace {

namespace shaders = scene_shaders;

// How long a figure out of sight keeps its idle phase.
constexpr uint64_t kPhaseKeepFrames = 600;

int KindOf(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Toon:
      return shaders::kToon;
    case ShaderKind::Unlit:
      return shaders::kUnlit;
    case ShaderKind::Water:
      return shaders::kWater;
    case ShaderKind::Transparent:
      return shaders::kTransparent;
    case ShaderKind::Lava:
      return shaders::kLava;
    case ShaderKind::Hazard:
      return shaders::kHazard;
    case ShaderKind::Sky:
      return shaders::kUnlit;
  }
  return shaders::kToon;
}

// The colours and texture a renderer's material asks for.
struct Look {
  int kind = shaders::kToon;
  Color color{1, 1, 1, 1};
  Color shadow{0.6f, 0.6f, 0.6f, 1};
  GLuint texture = 0;
  Vec4 tiling{1, 1, 0, 0};
  bool blended = false;
};

Look LookOf(const Material* material, GlTextureCache& textures) {
  Look look;
  // White goes in first, so a renderer without a material or a texture still has something to
  // bind.
  look.texture = textures.White();
  if (!material) return look;
  look.kind = KindOf(material->Shader());
  if (material->HasColor(kMainColor)) look.color = material->Color();
  look.shadow = material->HasColor(kShadowColor) ? material->GetColor(kShadowColor)
                                                 : Color(Vec3(look.color) * 0.62f, 1);
  if (const TextureRef texture = material->MainTexture()) {
    look.texture = textures.Get(texture);
    look.tiling = Vec4(material->GetTextureScale(), material->GetTextureOffset());
  }
  // The limit lets an alpha just under 1 pass as opaque: 254/255 (0.996) does, 253/255 (0.992)
  // blends.
  look.blended = look.kind == shaders::kTransparent || look.color.a < 0.995f;
  return look;
}

// A hit's flash: both colours washed towards white, the shadow a little less so the figure keeps
// its shape in the flash.
void Flash(Look& look, float amount) {
  const float wash = std::clamp(amount, 0.0f, 1.0f);
  // Alpha is left alone, so `blended`, worked out before the flash, stays right. Half a flash
  // takes a 0.2 channel to 0.6 and a 0.2 shadow to 0.525.
  look.color = Color(glm::mix(Vec3(look.color), Vec3(1), wash), look.color.a);
  look.shadow = Color(glm::mix(Vec3(look.shadow), Vec3(0.85f), wash), look.shadow.a);
}

// The blob under a figure: a disc one figure-unit across at its feet, stretched over the ground
// it covers when it lies down; flat on the world's ground whatever the figure's own tilt.
Mat4 BlobMatrix(const Mat4& world, const Footprint& print) {
  const float scale = LargestScale(world);
  const Vec3 centre = Vec3(world * Vec4(print.centre.x, 0, print.centre.y, 1));
  Vec3 along = Vec3(world * Vec4(print.along.x, 0, print.along.y, 0));
  along.y = 0;
  // A direction pointing straight up or down leaves nothing once y is dropped, and normalizing
  // that would give NaN, so the world's z stands in.
  along = glm::length(along) > 1e-6f ? glm::normalize(along) : Vec3(0, 0, 1);
  const Vec3 side(along.z, 0, -along.x);
  Mat4 blob(1.0f);
  // Lying down lengthens the blob far more than it widens it: length 1.4 gives 2.4 by 1.14, length
  // 0 a plain disc.
  blob[0] = Vec4(side * (1.0f + 0.1f * print.length) * scale, 0);
  blob[1] = Vec4(0, 1, 0, 0);
  blob[2] = Vec4(along * (1.0f + print.length) * scale, 0);
  // The small lift, growing with the figure, keeps the disc out of the ground's own plane, where
  // the two would flicker.
  blob[3] = Vec4(centre + Vec3(0, 0.02f * scale, 0), 1);
  return blob;
}

// The world matrix of `transform` with its local rotation turned by `turn`, composed as the
// transform composes its own.
Mat4 Turned(const Transform& transform, const Quat& turn) {
  // `turn` stands to the right of the local rotation, so it spins the mesh about its own axes
  // before the transform places it. The transform itself is left unchanged.
  const Mat4 local = glm::translate(Mat4(1.0f), transform.LocalPosition()) *
                     glm::mat4_cast(transform.LocalRotation() * turn) *
                     glm::scale(Mat4(1.0f), transform.LocalScale());
  return transform.Parent() ? transform.Parent()->LocalToWorld() * local : local;
}

}  // namespace

HumanoidDetail DetailFor(float height, float distance, float pixelsPerUnit) {
  // At 1000 pixels per unit a 1.8-unit figure is 60 pixels tall at distance 30 (Low) and 20 at
  // distance 90 (Flat). The lower bound on distance avoids dividing by zero when the eye is at the
  // figure's middle.
  const float onScreen = height * pixelsPerUnit / std::max(distance, 1e-3f);
  if (onScreen < kFlatDetailPixels) return HumanoidDetail::Flat;
  if (onScreen < kLowestDetailPixels) return HumanoidDetail::Lowest;
  return onScreen < kLowDetailPixels ? HumanoidDetail::Low : HumanoidDetail::Full;
}

size_t BatchKeyHash::operator()(const BatchKey& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.kind));
  mix(k.texture);
  // Shifting one half keeps equal scales from cancelling: a plain x ^ y would be 0 whenever x and
  // y match.
  mix(std::hash<float>()(k.tiling.x) ^ (std::hash<float>()(k.tiling.y) << 1));
  mix(std::hash<float>()(k.tiling.z) ^ (std::hash<float>()(k.tiling.w) << 1));
  mix(static_cast<size_t>(k.blended) | (static_cast<size_t>(k.twoSided) << 1));
  return h;
}

void MeshBatches::Add(const BatchKey& key, const Instance& instance, float distance) {
  // The map holds a position, not a pointer, because growing batches_ moves its elements. The size
  // before the push is the new batch's place.
  auto [it, fresh] = batchIndex_.try_emplace(key, batches_.size());
  if (fresh) {
    batches_.push_back(Batch{key, {}, {}, distance, 0});
  }
  Batch& batch = batches_[it->second];
  batch.nearest = std::min(batch.nearest, distance);
  batch.instances.push_back(instance);
  batch.distances.push_back(distance);
}

float MeshBatches::PhaseOf(const Renderer& renderer, const Vec3& feet) {
  auto [it, fresh] = phases_.try_emplace(&renderer);
  // Taken once, from the first place seen: working it out again as the figure walks would make its
  // idle jump.
  if (fresh) it->second.phase = IdlePhase(feet);
  it->second.lastSeen = frame_;
  return it->second.phase;
}

void MeshBatches::AddFigure(const Renderer& renderer, const Mat4& world, const Instance& look,
                            float now, const FrameView& view, GpuMeshes& meshes, int kind,
                            GLuint texture, const Vec4& tiling, bool blended, GLuint whiteTexture) {
  const float scale = LargestScale(world);
  const Vec3 middle = Vec3(world * Vec4(0, kHumanoidHeight * 0.5f, 0, 1));
  // Wide enough for a figure lying on the ground.
  if (!view.frustum.Sees(middle, kHumanoidHeight * scale)) return;
  const auto* skinned = static_cast<const SkinnedRenderer*>(&renderer);
  const Vec3 feet = Vec3(world[3]);
  HumanoidPose pose = PoseOf(skinned->PoseSource(), now, PhaseOf(renderer, feet));
  // The spring adds to the pose's own stretch, and has to do so before PartMatrices, so that the
  // parts and what they wear follow it.
  pose.stretch += skinned->reaction.StretchAt(now);
  const auto parts = PartMatrices(pose, skinned->figure.build);
  const float distance = glm::length(middle - view.eye);
  const HumanoidDetail detail = DetailFor(kHumanoidHeight * scale, distance, view.pixelsPerUnit);
  ++figures_;
  if (detail != HumanoidDetail::Full) {
    ++lowDetailFigures_;
    std::array<Mat4, kHumanoidPartCount> placed;
    // The crowd merges many figures into one mesh, so the parts go in already placed in the world.
    for (int i = 0; i < kHumanoidPartCount; ++i) placed[i] = world * parts[i];
    farCrowd_.Add({kind, texture, tiling, blended, look.color, look.shadow}, detail, placed,
                  distance, view.eye);
  } else {
    for (int i = 0; i < kHumanoidPartCount; ++i)
      Add({&meshes.Humanoid(i), kind, texture, tiling, blended, false},
          {world * parts[i], look.color, look.shadow}, distance);
  }
  // What it wears, each piece in its own colour on the part it is attached to, in any detail; the
  // face only near, where it can be read.
  const auto wear = [&](const FigureAccessory& piece, bool small) {
    const GpuMesh* shape =
        small && piece.mesh == MeshKind::Sphere ? &meshes.Bead() : meshes.BuiltIn(piece.mesh);
    if (!shape) return;
    const Mat4 local = glm::translate(Mat4(1.0f), piece.position) *
                       glm::mat4_cast(QuatFromEuler(piece.eulerAngles)) *
                       glm::scale(Mat4(1.0f), piece.size);
    // The same 62% shade that a material without a shadow colour gets. A piece keeps its own
    // colours through a hit's flash.
    const Color shadow(Vec3(piece.color) * 0.62f, piece.color.a);
    Add({shape, shaders::kToon, whiteTexture, Vec4(1, 1, 0, 0), piece.color.a < 0.995f, false},
        {world * parts[static_cast<int>(piece.part)] * local, piece.color, shadow}, distance);
  };
  if (detail == HumanoidDetail::Full) {
    FacePieces(skinned->reaction.MoodAt(now), now, face_);
    for (const FigureAccessory& piece : face_) wear(piece, true);
  }
  for (const FigureAccessory& piece : skinned->figure.accessories) wear(piece, false);
  // White: the shader gives it the scene's shadow colour.
  blobs_.push_back({BlobMatrix(world, FootprintOf(pose, parts)),
                    Color(1, 1, 1, 0.38f * look.color.a), Color(0)});
}

void MeshBatches::Collect(Engine& engine, const FrameView& view, GpuMeshes& meshes,
                          GlTextureCache& textures) {
  for (Batch& batch : batches_) {
    batch.instances.clear();
    batch.distances.clear();
  }
  batches_.clear();
  batchIndex_.clear();
  blobs_.clear();
  figures_ = lowDetailFigures_ = 0;
  farCrowd_.Begin();
  ++frame_;
  const float now = static_cast<float>(engine.GetTime().time);
  for (Renderer* renderer : engine.GetRender().renderers.Items()) {
    if (renderer->Kind() == RendererKind::Sprite) continue;
    const Mat4& world = renderer->GetTransform().LocalToWorld();
    Look look = LookOf(renderer->SharedMaterial().get(), textures);
    if (renderer->flash > 0) Flash(look, renderer->flash);
    if (renderer->Kind() == RendererKind::Mesh) {
      auto* meshRenderer = static_cast<MeshRenderer*>(renderer);
      const bool custom = meshRenderer->meshKind == MeshKind::Custom;
      const GpuMesh* mesh =
          custom ? meshes.Custom(meshRenderer->customMesh) : meshes.BuiltIn(meshRenderer->meshKind);
      if (!mesh) continue;
      const Vec3 centre = Vec3(world * Vec4(mesh->centre, 1));
      const float radius = mesh->radius * LargestScale(world);
      if (!view.frustum.Sees(centre, radius)) continue;
      // A turning mesh is turned here, for this frame only (its radius holds every turn).
      const Mat4 placed =
          meshRenderer->turnSpeed == 0
              ? world
              : Turned(renderer->GetTransform(), meshRenderer->TurnAt(engine.GetTime().time));
      Add({mesh, look.kind, look.texture, look.tiling, look.blended,
           custom || meshRenderer->meshKind == MeshKind::Plane},
          {placed, look.color, look.shadow}, glm::length(centre - view.eye));
      continue;
    }
    // Whatever is neither a sprite nor a mesh lands here and is cast to SkinnedRenderer unchecked,
    // so another renderer kind needs its own branch above.
    AddFigure(*renderer, world, {world, look.color, look.shadow}, now, view, meshes, look.kind,
              look.texture, look.tiling, look.blended, textures.White());
  }
  farCrowd_.Upload();
  for (const FarCrowd::Group& group : farCrowd_.Groups()) {
    const FarLook& look = group.look;
    // The merged parts are already placed in the world, hence the identity matrix. The key holds
    // the address of the group's mesh, so the groups must stay put until the frame is drawn.
    Add({&group.mesh, look.kind, look.texture, look.tiling, look.blended, false},
        {Mat4(1.0f), look.color, look.shadow}, group.nearest);
  }
  // Sweeping on every 600th frame means an unseen figure's phase lasts between 601 and 1200
  // frames. The pointer serves only as a key here, so an entry may outlive its renderer.
  if (frame_ % kPhaseKeepFrames == 0)
    std::erase_if(phases_, [this](const auto& entry) {
      return frame_ - entry.second.lastSeen > kPhaseKeepFrames;
    });
}

void MeshBatches::SortInstances(Batch& batch, bool nearFirst) {
  const size_t count = batch.instances.size();
  order_.resize(count);
  // Sorting indices avoids moving 96-byte instances about, and one order then serves both arrays,
  // keeping them paired: distances 5, 2, 9 near first give the order 1, 0, 2.
  std::iota(order_.begin(), order_.end(), 0u);
  const std::vector<float>& d = batch.distances;
  if (nearFirst)
    std::sort(order_.begin(), order_.end(), [&d](uint32_t a, uint32_t b) { return d[a] < d[b]; });
  else
    std::sort(order_.begin(), order_.end(), [&d](uint32_t a, uint32_t b) { return d[a] > d[b]; });
  sortedInstances_.clear();
  sortedDistances_.clear();
  for (const uint32_t i : order_) {
    sortedInstances_.push_back(batch.instances[i]);
    sortedDistances_.push_back(d[i]);
  }
  batch.instances.swap(sortedInstances_);
  batch.distances.swap(sortedDistances_);
}

void MeshBatches::OrderForDrawing() {
  // Opaque batches at 8 and 3 and see-through ones at 2 and 6 come out as 3, 8, 6, 2. The stable
  // sort leaves ties in collecting order, so equal batches don't trade places while that order
  // holds.
  std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    if (a.key.blended != b.key.blended) return !a.key.blended;
    return a.key.blended ? a.nearest > b.nearest : a.nearest < b.nearest;
  });
  for (Batch& batch : batches_) SortInstances(batch, !batch.key.blended);
}

}  // namespace thumparo
