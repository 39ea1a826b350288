/*
 * Gathers what is in view into batches of instances that share a mesh and a look, so each batch
 * can be drawn in one call. Collect() starts afresh, walks the engine's renderers, drops those
 * outside the frustum and passes the rest to Add(), a figure as many separate parts. Blob shadows
 * go to a list of their own. Looking up a material's texture or a custom mesh may upload it, so
 * Collect() needs the GL context current.
 */
#include "frontend/mesh_batches.h"

#include "frontend/gl_textures.h"
#include "frontend/humanoid_pose.h"
#include "frontend/scene_shaders.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

namespace {

namespace shaders = scene_shaders;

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
    case ShaderKind::Sky:
      return shaders::kUnlit;
  }
  // Reached only by a value outside the enumerators.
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

// Without a material the result is plain white toon with the default grey shadow. The white
// texture stands in wherever there is none, so a look always has one to bind.
Look LookOf(const Material* material, GlTextureCache& textures) {
  Look look;
  look.texture = textures.White();
  if (!material) return look;
  look.kind = KindOf(material->Shader());
  if (material->HasColor(kMainColor)) look.color = material->Color();
  // With no shadow colour of its own, a material is shaded at 62% of its main colour: a red of 0.5
  // becomes 0.31.
  look.shadow = material->HasColor(kShadowColor) ? material->GetColor(kShadowColor)
                                                 : Color(Vec3(look.color) * 0.62f, 1);
  if (const TextureRef texture = material->MainTexture()) {
    look.texture = textures.Get(texture);
    // Scale goes in x and y, offset in z and w. It is read only with a texture, so untextured
    // materials do not split into batches over tiling.
    look.tiling = Vec4(material->GetTextureScale(), material->GetTextureOffset());
  }
  // An 8-bit alpha of 254 (about 0.996) still counts as opaque, 253 (about 0.992) as blended.
  look.blended = look.kind == shaders::kTransparent || look.color.a < 0.995f;
  return look;
}

}  // namespace

// Fields that decide whether two keys are equal may be hashed here, but nothing else, or equal
// keys could land in different buckets. The two flags pack into one number from 0 to 3.
size_t BatchKeyHash::operator()(const BatchKey& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.kind));
  mix(k.texture);
  mix(std::hash<float>()(k.tiling.x) ^ (std::hash<float>()(k.tiling.y) << 1));
  mix(std::hash<float>()(k.tiling.z) ^ (std::hash<float>()(k.tiling.w) << 1));
  mix(static_cast<size_t>(k.blended) | (static_cast<size_t>(k.twoSided) << 1));
  return h;
}

void MeshBatches::Add(const BatchKey& key, const Instance& instance, float distance) {
  // The map stores a position in `batches_`, which for a new key is where the batch is about to be
  // pushed. Reordering `batches_` would break these positions until the next Collect().
  auto [it, fresh] = batchIndex_.try_emplace(key, batches_.size());
  if (fresh) {
    batches_.push_back(Batch{key, {}, distance, 0});
  }
  Batch& batch = batches_[it->second];
  // A batch keeps the distance of its closest instance.
  batch.nearest = std::min(batch.nearest, distance);
  batch.instances.push_back(instance);
}

void MeshBatches::Collect(Engine& engine, const Frustum& frustum, const Vec3& eye,
                          GpuMeshes& meshes, GlTextureCache& textures) {
  for (Batch& batch : batches_) batch.instances.clear();
  batches_.clear();
  batchIndex_.clear();
  blobs_.clear();
  const float now = static_cast<float>(engine.GetTime().time);
  for (Renderer* renderer : engine.GetRender().renderers.Items()) {
    if (renderer->Kind() == RendererKind::Sprite) continue;
    const Mat4& world = renderer->GetTransform().LocalToWorld();
    const Look look = LookOf(renderer->SharedMaterial().get(), textures);
    if (renderer->Kind() == RendererKind::Mesh) {
      auto* meshRenderer = static_cast<MeshRenderer*>(renderer);
      const bool custom = meshRenderer->meshKind == MeshKind::Custom;
      const GpuMesh* mesh =
          custom ? meshes.Custom(meshRenderer->customMesh) : meshes.BuiltIn(meshRenderer->meshKind);
      if (!mesh) continue;
      const Vec3 centre = Vec3(world * Vec4(mesh->centre, 1));
      // The largest scale is applied to the whole radius, so a stretched mesh is not culled while
      // part of it is in view.
      if (!frustum.Sees(centre, mesh->radius * LargestScale(world))) continue;
      // Custom meshes and the flat plane are marked two-sided, as either may be seen from behind.
      Add({mesh, look.kind, look.texture, look.tiling, look.blended,
           custom || meshRenderer->meshKind == MeshKind::Plane},
          {world, look.color, look.shadow}, glm::length(centre - eye));
      continue;
    }
    // A humanoid figure: its parts posed by the animator.
    const Vec3 feet = Vec3(world[3]);
    const float scale = LargestScale(world);
    // The sphere sits at mid-height with a radius of three quarters of the height, leaving a
    // quarter to spare above the head and below the feet for the pose.
    const Vec3 middle = Vec3(world * Vec4(0, kHumanoidHeight * 0.5f, 0, 1));
    if (!frustum.Sees(middle, kHumanoidHeight * 0.75f * scale)) continue;
    // Sprites and meshes have been dealt with above, so this cast relies on every other kind being
    // a SkinnedRenderer.
    const auto* skinned = static_cast<SkinnedRenderer*>(renderer);
    const HumanoidPose pose = PoseOf(skinned->PoseSource(), now);
    const auto parts = PartMatrices(pose, skinned->figure.build);
    const float distance = glm::length(middle - eye);
    // All parts take the figure's one distance, not their own.
    for (int i = 0; i < kHumanoidPartCount; ++i)
      Add({&meshes.Humanoid(i), look.kind, look.texture, look.tiling, look.blended, false},
          {world * parts[i], look.color, look.shadow}, distance);
    // What it wears, each piece in its own colour on the part it is attached to.
    for (const FigureAccessory& piece : skinned->figure.accessories) {
      const GpuMesh* shape = meshes.BuiltIn(piece.mesh);
      if (!shape) continue;
      // Read from the right: the piece is sized, then turned, then moved into place on its part,
      // whose matrix and the figure's world matrix follow.
      const Mat4 local = glm::translate(Mat4(1.0f), piece.position) *
                         glm::mat4_cast(QuatFromEuler(piece.eulerAngles)) *
                         glm::scale(Mat4(1.0f), piece.size);
      const Color shadow(Vec3(piece.color) * 0.62f, piece.color.a);
      Add({shape, shaders::kToon, textures.White(), Vec4(1, 1, 0, 0), piece.color.a < 0.995f,
           false},
          {world * parts[static_cast<int>(piece.part)] * local, piece.color, shadow}, distance);
    }
    // The blob shadow stays on the ground when the figure hops.
    Mat4 blob(1.0f);
    const float across = 1.0f * scale;
    // The axes are the world's, so the disc stays flat and unturned however the figure is rotated.
    blob[0] = Vec4(across, 0, 0, 0);
    blob[1] = Vec4(0, 1, 0, 0);
    blob[2] = Vec4(0, 0, across, 0);
    // Raised slightly, in step with the scale, so the disc does not flicker against ground at the
    // same height.
    blob[3] = Vec4(feet + Vec3(0, 0.02f * scale, 0), 1);
    // The shadow fades with the figure: at half alpha it is 0.19 instead of 0.38.
    blobs_.push_back({blob, Color(0.05f, 0.05f, 0.12f, 0.38f * look.color.a), Color(0)});
  }
}

}  // namespace thumparo
