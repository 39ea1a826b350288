/*
 * Each frame runs through Impl::Render: renderers are culled against the view volume, reduced to a
 * Look and sorted by Add() into batches that share mesh, texture and draw state. The instances of
 * the batches go to the GPU in one buffer, and DrawBatch() then draws each batch from its own
 * stretch of it. Order matters: sky, opaque batches, blob shadows, see-through batches from far to
 * near, and last the quads for sprites, particles and labels. Meshes and programs are set up once
 * in Initialize(), which has to succeed before Render() is called, while custom meshes are
 * uploaded the first time they are seen in view collection.
 */
#include "frontend/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "frontend/gl.h"
#include "frontend/gl_program.h"
#include "frontend/gl_textures.h"
#include "frontend/humanoid_pose.h"
#include "frontend/meshes.h"
#include "frontend/particles.h"
#include "frontend/scene_shaders.h"
#include "frontend/text_labels.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo {

namespace {

namespace shaders = scene_shaders;

// A mesh in GL buffers, with the vertex layout the surface shader reads.
struct GpuMesh {
  // Plain GL names without a destructor, so copying a GpuMesh copies the handles and not the
  // buffers. Whoever keeps the struct has to call Release() exactly where the buffers should die.
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  float radius = 0;  // bounding sphere about the origin, for culling
  // Middle of the mesh's bounding box in mesh space. Upload() measures the radius from this point,
  // so a cull test has to transform it along with the mesh.
  Vec3 centre{0, 0, 0};

  // Zeroes the names after deleting, so a second call does nothing and CustomMesh() can call it on
  // an entry that was never filled. Needs the GL context current.
  void Release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertices) glDeleteBuffers(1, &vertices);
    if (indices) glDeleteBuffers(1, &indices);
    vao = vertices = indices = 0;
  }
};

// Per-instance vertex attributes, copied to the GPU byte for byte. The model matrix takes
// locations 3 to 6, one per column, the colour 7 and the shadow colour 8.
struct Instance {
  Mat4 model;
  Color color;
  Color shadow;
};
// 16 floats of matrix and two colours of 4 make 24, or 96 bytes. Padding or a new field would
// break the match with the attributes DrawBatch() sets up, so the build stops here.
static_assert(sizeof(Instance) == 24 * sizeof(float));

// A corner already in world space; only the view-projection matrix is still to be applied.
// Initialize() describes this layout to GL by stride and offsetof.
struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

// What can share one instanced draw: the same mesh drawn the same way.
struct BatchKey {
  // Compared by address, so it has to point at storage that stays put: the arrays in Impl, or an
  // entry of the customs map, whose nodes do not move when it rehashes.
  const GpuMesh* mesh;
  int kind;
  GLuint texture;
  // Texture scale in xy and offset in zw.
  Vec4 tiling;
  bool blended;
  bool twoSided;
  bool operator==(const BatchKey&) const = default;
};

// Has to draw on nothing that equality ignores, or equal keys would land in different batches. A
// field added to BatchKey should be mixed in here too, to keep the buckets spread.
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.kind));
    mix(k.texture);
    // The shift keeps swapped values apart: a tiling of 1 by 2 does not cancel into the same hash
    // as 2 by 1.
    mix(std::hash<float>()(k.tiling.x) ^ (std::hash<float>()(k.tiling.y) << 1));
    mix(std::hash<float>()(k.tiling.z) ^ (std::hash<float>()(k.tiling.w) << 1));
    // Packs the two flags into separate bits: blended alone gives 1, two-sided alone 2, both 3.
    mix(static_cast<size_t>(k.blended) | (static_cast<size_t>(k.twoSided) << 1));
    return h;
  }
};

struct Batch {
  BatchKey key;
  std::vector<Instance> instances;
  float nearest = 0;  // distance of the closest instance, to order see-through batches
  // Counted in instances, not bytes. Render() fills it in while it joins the batches into one
  // upload.
  size_t firstInBuffer = 0;
};

// A run of consecutive quads with the same texture, drawn with one call.
struct QuadGroup {
  GLuint texture = 0;
  size_t first = 0;  // in vertices
  size_t count = 0;
};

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
  // Reached only by a value outside the enumerators, which is then shaded as toon.
  return shaders::kToon;
}

// The six planes of the view volume, for sphere tests.
struct Frustum {
  std::array<Vec4, 6> planes;
  // After the transpose, t[i] is row i of the matrix. A point is inside when its clip coordinates
  // lie between -w and w, so each plane is the w row plus or minus another row. The z planes rely
  // on the -1 to 1 depth range that perspectiveLH_NO produces.
  explicit Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With unit normals the plane equation gives a true distance, which Sees() can compare with a
    // radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  // Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
  // out, a radius of 4 stays. Near a corner of the volume a sphere outside may still pass, which
  // costs a draw but never drops something visible.
  bool Sees(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// The length of each of the first three columns is the scale along that axis. A scale of (1, 2, 3)
// gives 3, so a bounding sphere grown by it still holds the whole mesh.
float LargestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

const Vec3 kLight = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));

}  // namespace

struct SceneRenderer::Impl {
  GlProgram sky, surface, quads;
  // The core profile refuses to draw without a vertex array bound, even for the sky triangle,
  // which reads no attributes.
  GLuint emptyVao = 0;
  GLuint instanceBuffer = 0;
  GLuint quadVao = 0, quadBuffer = 0;
  // Indexed in the order of the kinds table in Initialize(); BuiltIn() relies on the same order.
  std::array<GpuMesh, 6> builtIns;
  std::array<GpuMesh, kHumanoidPartCount> humanoid;
  GpuMesh blobDisc;
  struct CustomEntry {
    // Weak, so the cache does not keep a mesh alive, and so a new mesh at a reused address can be
    // told from the old one.
    std::weak_ptr<const Mesh> source;
    GpuMesh gpu;
  };
  std::unordered_map<const Mesh*, CustomEntry> customs;
  GlTextureCache textures;
  TextLabelCache labels;
  GLuint discTexture = 0, starTexture = 0;
  bool labelFontReported = false;
  // Filled when the label font fails to open, and held until the scene has a label to miss it.
  std::string labelFontError;
  RenderStats stats;

  // Per-frame scratch, kept to reuse its memory.
  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex;
  std::vector<Batch> batches;
  std::vector<Instance> blobs;
  std::vector<Instance> uploadScratch;
  std::vector<QuadVertex> quadVertices;
  std::vector<QuadGroup> quadGroups;
  std::vector<Particle> particleScratch;

  // Needs the GL context still current. Zero names are skipped because Initialize() may have
  // stopped halfway.
  ~Impl() {
    for (auto& m : builtIns) m.Release();
    for (auto& m : humanoid) m.Release();
    blobDisc.Release();
    for (auto& [key, entry] : customs) entry.gpu.Release();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (quadVao) glDeleteVertexArrays(1, &quadVao);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (quadBuffer) glDeleteBuffers(1, &quadBuffer);
    if (discTexture) glDeleteTextures(1, &discTexture);
    if (starTexture) glDeleteTextures(1, &starTexture);
  }

  // Interleaves position, normal and texture coordinate as 8 floats per vertex and records it all
  // in a new vertex array. The caller owns the result. Normals and texture coordinates may be
  // empty, but otherwise need an entry for each position.
  GpuMesh Upload(const Mesh& mesh) {
    GpuMesh gpu;
    std::vector<float> data;
    data.reserve(mesh.positions.size() * 8);
    // Starts inside out so the first vertex sets both corners.
    Vec3 low(1e30f), high(-1e30f);
    for (const Vec3& p : mesh.positions) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    gpu.centre = mesh.positions.empty() ? Vec3(0) : (low + high) * 0.5f;
    // A second pass, since the radius can be measured only once the centre is known. For corners
    // (0,0,0) and (2,2,2) the centre is (1,1,1) and the radius about 1.73.
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vec3& p = mesh.positions[i];
      const Vec3 n = mesh.normals.empty() ? Vec3(0, 1, 0) : mesh.normals[i];
      const Vec2 uv = mesh.uvs.empty() ? Vec2(0) : mesh.uvs[i];
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
      gpu.radius = std::max(gpu.radius, glm::length(p - gpu.centre));
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glGenBuffers(1, &gpu.indices);
    // The vertex array remembers its index buffer, so this bind has to happen while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Locations 3 to 8 advance once per instance instead of once per vertex. Their pointers are
    // left to DrawBatch(), since they change with each batch.
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
  }

  // Returns the cached upload, or makes it on first use; null for a missing mesh or one without
  // indices, which the caller skips. A hit is decided by the identity of the mesh, not by its
  // contents.
  const GpuMesh* CustomMesh(const MeshRef& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto& entry = customs[mesh.get()];
    // The address alone is not enough: once a mesh is freed, another may be allocated in its
    // place. Its entry then has an expired source, so lock() differs and the buffers are replaced.
    if (entry.gpu.vao && entry.source.lock() == mesh) return &entry.gpu;
    entry.gpu.Release();
    entry.source = mesh;
    Mesh copy = *mesh;
    if (copy.normals.empty()) {
      // Face normals spread over the vertices; the two-sided shading turns them to the viewer.
      copy.normals.assign(copy.positions.size(), Vec3(0));
      // The bound ignores one or two leftover indices that do not make a triangle.
      for (size_t t = 0; t + 2 < copy.indices.size(); t += 3) {
        const Vec3 a = copy.positions[copy.indices[t]], b = copy.positions[copy.indices[t + 1]],
                   c = copy.positions[copy.indices[t + 2]];
        // Left unnormalised, so its length is twice the triangle's area and larger faces weigh
        // more in the sum. With a at the origin, b at (1,0,0) and c at (0,0,1) it points to
        // (0,1,0).
        const Vec3 n = glm::cross(c - a, b - a);
        for (int k = 0; k < 3; ++k) copy.normals[copy.indices[t + k]] += n;
      }
      // A vertex without faces, or whose faces cancel out, has a zero sum; normalising that would
      // divide by zero, so it points up.
      for (Vec3& n : copy.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    }
    entry.gpu = Upload(copy);
    return &entry.gpu;
  }

  // Draws a white 64 by 64 picture whose shape is in the alpha alone. The disc is solid to 0.55 of
  // the radius and fades out at 1. The caller owns the returned texture.
  static GLuint MakeParticleTexture(bool star) {
    const TextureRef texture =
        MakeTexture(star ? "Star" : "Disc", 64, 64, [star](float u, float v) {
          const float x = u * 2 - 1, y = v * 2 - 1;
          const float r = std::sqrt(x * x + y * y);
          float a = 1 - glm::smoothstep(0.55f, 1.0f, r);
          if (star) {
            // Two thin arms along the axes, each fading towards its tip, plus a round core. At x =
            // 0, y = 0.5 the upright arm gives 1 * 0.5, the other arm and the core give 0, so
            // alpha is 0.5.
            const float cross = std::max(1 - std::abs(x) * 9, 0.0f) * (1 - std::abs(y)) +
                                std::max(1 - std::abs(y) * 9, 0.0f) * (1 - std::abs(x));
            a = std::min(1.0f, cross + (1 - glm::smoothstep(0.0f, 0.35f, r)));
          }
          return Color(1, 1, 1, a);
        });
    return GlTextureCache::Upload(*texture, false);
  }

  bool Initialize(std::string& error) {
    if (!sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!surface.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, error))
      return false;
    if (!quads.Build("billboard", shaders::kQuadVertex, shaders::kQuadFragment, error))
      return false;
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);
    // The order here fixes the indices BuiltIn() returns, so change both together.
    constexpr MeshKind kinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                                  MeshKind::Cylinder, MeshKind::Plane,  MeshKind::Ramp};
    for (int i = 0; i < 6; ++i) builtIns[i] = Upload(BuildBuiltIn(kinds[i]));
    for (int i = 0; i < kHumanoidPartCount; ++i)
      humanoid[i] = Upload(BuildHumanoidPart(static_cast<HumanoidPart>(i)));
    blobDisc = Upload(BuildPlane());

    // The attribute pointers are recorded once. Render() refills the same buffer each frame, and
    // since its name stays the same, they remain valid.
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    discTexture = MakeParticleTexture(false);
    starTexture = MakeParticleTexture(true);
    if (!labels.Open(kLabelFontPath, labelFontError)) {
      // Labels are left out; the rest of the scene still draws.
    }
    // GL keeps an error until it is read, so one check covers all the calls above. It also picks
    // up an error left over from before this function.
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
      error = "scene renderer: GL error " + std::to_string(problem) + " while setting up";
      return false;
    }
    return true;
  }

  const GpuMesh* BuiltIn(MeshKind kind) {
    switch (kind) {
      case MeshKind::Box:
        return &builtIns[0];
      case MeshKind::Sphere:
        return &builtIns[1];
      case MeshKind::Capsule:
        return &builtIns[2];
      case MeshKind::Cylinder:
        return &builtIns[3];
      case MeshKind::Plane:
        return &builtIns[4];
      case MeshKind::Ramp:
        return &builtIns[5];
      case MeshKind::Custom:
        break;
    }
    return nullptr;
  }

  // Files an instance under its key. A new key gets the index the next batch will have: with 3
  // batches present it maps to 3, and the push makes that true. Indices are stored because the
  // vector may move its elements as it grows.
  void Add(const BatchKey& key, const Instance& instance, float distance) {
    auto [it, fresh] = batchIndex.try_emplace(key, batches.size());
    if (fresh) {
      batches.push_back(Batch{key, {}, distance, 0});
    }
    Batch& batch = batches[it->second];
    batch.nearest = std::min(batch.nearest, distance);
    batch.instances.push_back(instance);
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

  Look LookOf(const Material* material) {
    Look look;
    // Without a texture of its own a surface still gets a white one, so there is always something
    // to sample.
    look.texture = textures.White();
    if (!material) return look;
    look.kind = KindOf(material->Shader());
    if (material->HasColor(kMainColor)) look.color = material->Color();
    // Without a shadow colour of its own, a material's shadow is its main colour darkened: (1,
    // 0.5, 0) becomes (0.62, 0.31, 0), with alpha 1.
    look.shadow = material->HasColor(kShadowColor) ? material->GetColor(kShadowColor)
                                                   : Color(Vec3(look.color) * 0.62f, 1);
    if (const TextureRef texture = material->MainTexture()) {
      look.texture = textures.Get(texture);
      look.tiling = Vec4(material->GetTextureScale(), material->GetTextureOffset());
    }
    // Alpha counts whatever the shader kind, so a toon material fading out moves to the
    // see-through pass. The threshold leaves room for rounding: 0.999 still draws as opaque.
    look.blended = look.kind == shaders::kTransparent || look.color.a < 0.995f;
    return look;
  }

  // Fills the batches and blobs with what the camera can see. Sprites are left to CollectQuads(),
  // and whatever is neither sprite nor mesh is taken to be a skinned figure, which the cast below
  // depends on.
  void CollectMeshes(Engine& engine, const Frustum& frustum, const Vec3& eye) {
    const float now = static_cast<float>(engine.GetTime().time);
    for (Renderer* renderer : engine.GetRender().renderers.Items()) {
      if (renderer->Kind() == RendererKind::Sprite) continue;
      const Mat4& world = renderer->GetTransform().LocalToWorld();
      const Look look = LookOf(renderer->SharedMaterial().get());
      if (renderer->Kind() == RendererKind::Mesh) {
        auto* meshRenderer = static_cast<MeshRenderer*>(renderer);
        const bool custom = meshRenderer->meshKind == MeshKind::Custom;
        const GpuMesh* mesh =
            custom ? CustomMesh(meshRenderer->customMesh) : BuiltIn(meshRenderer->meshKind);
        if (!mesh) continue;
        const Vec3 centre = Vec3(world * Vec4(mesh->centre, 1));
        if (!frustum.Sees(centre, mesh->radius * LargestScale(world))) continue;
        // Planes and custom meshes are marked two-sided, so DrawBatch() turns face culling off for
        // them and they show from behind as well.
        Add({mesh, look.kind, look.texture, look.tiling, look.blended,
             custom || meshRenderer->meshKind == MeshKind::Plane},
            {world, look.color, look.shadow}, glm::length(centre - eye));
        continue;
      }
      // A humanoid figure: its parts posed by the animator.
      const Vec3 feet = Vec3(world[3]);
      const float scale = LargestScale(world);
      const Vec3 middle = Vec3(world * Vec4(0, kHumanoidHeight * 0.5f, 0, 1));
      // Half the height would just reach head and feet from the middle. Three quarters leaves a
      // quarter of the height spare all round for posed limbs.
      if (!frustum.Sees(middle, kHumanoidHeight * 0.75f * scale)) continue;
      const auto* skinned = static_cast<SkinnedRenderer*>(renderer);
      const HumanoidPose pose = PoseOf(skinned->PoseSource(), now);
      const auto parts = PartMatrices(pose);
      const float distance = glm::length(middle - eye);
      for (int i = 0; i < kHumanoidPartCount; ++i)
        Add({&humanoid[i], look.kind, look.texture, look.tiling, look.blended, false},
            {world * parts[i], look.color, look.shadow}, distance);
      // The blob shadow stays on the ground when the figure hops.
      Mat4 blob(1.0f);
      const float across = 1.0f * scale;
      // Built from the scale and position only, so the shadow lies flat however the figure is
      // turned or tilted.
      blob[0] = Vec4(across, 0, 0, 0);
      blob[1] = Vec4(0, 1, 0, 0);
      blob[2] = Vec4(0, 0, across, 0);
      // Lifted slightly off the feet so it does not fight the ground for the same depth.
      blob[3] = Vec4(feet + Vec3(0, 0.02f * scale, 0), 1);
      // Fades with the figure: at a figure alpha of 0.5 the shadow has 0.19.
      blobs.push_back({blob, Color(0.05f, 0.05f, 0.12f, 0.38f * look.color.a), Color(0)});
    }
  }

  // Adds a quad as two triangles; right and up reach from the centre to the edges, so they are
  // half the size. Only neighbours with the same texture are joined, which keeps the drawing
  // order: textures A, A, B, A make three groups of 12, 6 and 6 vertices. With flipV, v = 1 is at
  // the bottom edge.
  void PushQuad(const Vec3& centre, const Vec3& right, const Vec3& up, const Color& color,
                GLuint texture, bool flipV = false) {
    if (quadGroups.empty() || quadGroups.back().texture != texture)
      quadGroups.push_back({texture, quadVertices.size(), 0});
    const float v0 = flipV ? 1.0f : 0.0f, v1 = flipV ? 0.0f : 1.0f;
    const QuadVertex a{centre - right - up, {0, v0}, color}, b{centre + right - up, {1, v0}, color},
        c{centre + right + up, {1, v1}, color}, d{centre - right + up, {0, v1}, color};
    quadVertices.insert(quadVertices.end(), {a, b, c, a, c, d});
    quadGroups.back().count += 6;
  }

  // Gathers sprites, then particles, then labels, and they are drawn in that order without sorting
  // by distance. Sprites and particles are spanned by the camera's axes, while labels keep the
  // orientation of their own transform.
  void CollectQuads(Engine& engine, const Camera& camera, const Frustum& frustum) {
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
      const Vec2 half = sprite->worldSize * Vec2(scale) * 0.5f;
      const Vec3 centre = transform.Position();
      // A square's corner is 1.414 half-sides from its centre, so a factor of 1.5 covers any shape
      // of sprite.
      if (!frustum.Sees(centre, std::max(half.x, half.y) * 1.5f)) continue;
      PushQuad(centre, right * half.x, up * half.y, sprite->sprite->tint * sprite->color,
               textures.Get(sprite->sprite));
    }
    for (ParticleEffect* effect : scene.particleEffects.Items()) {
      if (!effect->IsPlaying()) continue;
      const Vec3 origin = effect->GetTransform().Position();
      const float size = effect->size * LargestScale(effect->GetTransform().LocalToWorld());
      if (!frustum.Sees(origin, size * 2)) continue;
      particleScratch.clear();
      // The seed comes from the play count and kind, so it holds still from frame to frame while
      // the count does, and another play gets another seed.
      SimulateParticles(
          {effect->kind, effect->color, effect->TimeSincePlay(), effect->duration, effect->looping,
           static_cast<unsigned>(effect->PlayCount()) * 7919u +
               static_cast<unsigned>(effect->kind)},
          particleScratch);
      for (const Particle& p : particleScratch) {
        const Vec3 at = origin + p.offset * size;
        const float half = 0.5f * p.size * size;
        if (glm::length(p.stretch) > 0) {
          // A streak along its direction, turned broadside to the camera.
          const Vec3 along = p.stretch * (0.5f * size);
          Vec3 side = glm::cross(glm::normalize(along), forward);
          // A streak pointing along the view has almost no sideways direction, and normalising the
          // tiny cross product would be unstable.
          if (glm::length(side) < 1e-4f) side = right;
          PushQuad(at, glm::normalize(side) * half, along, p.color, discTexture);
          continue;
        }
        const float c = std::cos(p.spin), s = std::sin(p.spin);
        // Turns the camera's axes by the spin within the screen plane. At a quarter turn r becomes
        // up and u becomes minus right.
        const Vec3 r = (right * c + up * s) * half, u = (up * c - right * s) * half;
        const GLuint texture = p.shape == ParticleShape::Square ? textures.White()
                               : p.shape == ParticleShape::Star ? starTexture
                                                                : discTexture;
        PushQuad(at, r, u, p.color, texture);
      }
    }
    // Leaving early skips nothing but labels, as they come last. The font error is logged once,
    // and only if the scene has a label.
    if (!labels.IsOpen()) {
      if (!labelFontReported && !labelFontError.empty() && scene.labels.Size() > 0) {
        engine.GetLog().Error(labelFontError + "; 3D labels are not drawn");
        labelFontReported = true;
      }
      return;
    }
    for (TextLabel3D* label : scene.labels.Items()) {
      const LabelPicture& picture = labels.Get(label->text);
      if (!picture.texture) continue;
      const Mat4& world = label->GetTransform().LocalToWorld();
      const float h = label->size;
      const float w = picture.width * h;
      // Places the left edge relative to the label's origin. With a width of 1.5 that is 0 for
      // left, -1.5 for right and -0.75 for centred text.
      const float left = label->alignment == TextAlignment::Left    ? 0.0f
                         : label->alignment == TextAlignment::Right ? -w
                                                                    : -0.5f * w;
      // Shifts the picture down so that its capMiddle height falls on the label's origin.
      const float bottom = -picture.capMiddle * h;
      const Vec3 localCentre(left + 0.5f * w, bottom + 0.5f * picture.height * h, 0);
      const Vec3 centre = Vec3(world * Vec4(localCentre, 1));
      // A fourth component of 0 leaves the translation out, so this is a direction and not a
      // point.
      const Vec3 axisX = Vec3(world * Vec4(0.5f * w, 0, 0, 0));
      const Vec3 axisY = Vec3(world * Vec4(0, 0.5f * picture.height * h, 0, 0));
      // The sum of the two half-axes is never shorter than the half-diagonal, so the sphere covers
      // the corners.
      if (!frustum.Sees(centre, glm::length(axisX) + glm::length(axisY))) continue;
      PushQuad(centre, axisX, axisY, label->color, picture.texture, true);
    }
  }

  // glUniform calls act on the program in use, so the given program has to be made current first.
  void SetFog(GlProgram& program, Engine& engine, const Vec3& eye) {
    const RenderScene& scene = engine.GetRender();
    glUniform3fv(program.Uniform("uCamera"), 1, glm::value_ptr(eye));
    const Color fog = scene.FogColor();
    glUniform4fv(program.Uniform("uFogColor"), 1, glm::value_ptr(fog));
    glUniform3f(program.Uniform("uFog"), scene.FogEnabled() ? 1.0f : 0.0f, scene.FogStart(),
                scene.FogEnd());
  }

  // Expects the surface program in use, texture unit 0 active and this frame's instances uploaded.
  // It sets culling for itself but leaves blending and depth writes to the caller.
  void DrawBatch(const Batch& batch) {
    const BatchKey& key = batch.key;
    glUniform1i(surface.Uniform("uKind"), key.kind);
    glUniform1i(surface.Uniform("uTwoSided"), key.twoSided ? 1 : 0);
    glUniform4fv(surface.Uniform("uTiling"), 1, glm::value_ptr(key.tiling));
    glBindTexture(GL_TEXTURE_2D, key.texture);
    if (key.twoSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glBindVertexArray(key.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // OpenGL 3.3 has no draw call with a base instance, so the pointers are moved to the batch
    // instead. For firstInBuffer = 10 the matrix columns start at bytes 960, 976, 992 and 1008,
    // the colour at 1024 and the shadow at 1040.
    const size_t base = batch.firstInBuffer * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, shadow)));
    glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.instances.size());
  }

  void Render(Engine& engine, int width, int height) {
    stats = {};
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the write masks, so leftovers from other drawing have to be
    // undone before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    RenderScene& scene = engine.GetRender();
    Camera* camera = scene.MainCamera();
    const Color background = camera ? camera->backgroundColor : Color(0.19f, 0.30f, 0.47f, 1);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The window is cleared even without a camera. A zero height must not get past here, as the
    // aspect ratio divides by it.
    if (width <= 0 || height <= 0 || !camera) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect,
                                                  camera->nearClipPlane, camera->farClipPlane);
    const Mat4 viewProjection = projection * camera->ViewMatrix();
    const Vec3 eye = camera->GetTransform().Position();
    const Frustum frustum(viewProjection);

    const Material* skyMaterial = scene.SkyMaterial().get();
    if (skyMaterial) {
      sky.Use();
      const Color top = skyMaterial->HasColor(kTopColor) ? skyMaterial->GetColor(kTopColor)
                                                         : skyMaterial->Color();
      const Color bottom = skyMaterial->HasColor(kBottomColor) ? skyMaterial->GetColor(kBottomColor)
                                                               : skyMaterial->Color();
      const Mat4 inverse = glm::inverse(viewProjection);
      glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(inverse));
      glUniform3fv(sky.Uniform("uEye"), 1, glm::value_ptr(eye));
      glUniform4fv(sky.Uniform("uTop"), 1, glm::value_ptr(top));
      glUniform4fv(sky.Uniform("uBottom"), 1, glm::value_ptr(bottom));
      // With the depth test off nothing is written to the depth buffer either, so everything drawn
      // later covers the sky.
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats.drawCalls;
    }

    for (Batch& batch : batches) batch.instances.clear();
    batches.clear();
    batchIndex.clear();
    blobs.clear();
    CollectMeshes(engine, frustum, eye);

    // One upload for every instance of the frame.
    std::vector<Batch*> opaque, blended;
    size_t total = blobs.size();
    for (Batch& batch : batches) {
      (batch.key.blended ? blended : opaque).push_back(&batch);
      total += batch.instances.size();
    }
    uploadScratch.clear();
    uploadScratch.reserve(total);
    for (Batch& batch : batches) {
      // Batches of 4 and 6 instances start at 0 and 4, and the blobs then start at 10.
      batch.firstInBuffer = uploadScratch.size();
      uploadScratch.insert(uploadScratch.end(), batch.instances.begin(), batch.instances.end());
    }
    const size_t blobFirst = uploadScratch.size();
    uploadScratch.insert(uploadScratch.end(), blobs.begin(), blobs.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch.size() * sizeof(Instance)),
                 uploadScratch.data(), GL_STREAM_DRAW);

    surface.Use();
    glUniformMatrix4fv(surface.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(surface.Uniform("uLight"), 1, glm::value_ptr(kLight));
    glUniform1f(surface.Uniform("uTime"), static_cast<float>(engine.GetTime().time));
    glUniform1i(surface.Uniform("uTexture"), 0);
    SetFog(surface, engine, eye);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Opaque surfaces go first, with depth writes on, so that they hide whatever see-through
    // things lie behind them.
    glDisable(GL_BLEND);
    for (const Batch* batch : opaque) DrawBatch(*batch);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque ones but leave no depth, so they do
    // not cut holes in each other.
    glDepthMask(GL_FALSE);
    if (!blobs.empty()) {
      Batch blobBatch{
          {&blobDisc, shaders::kBlobShadow, textures.White(), Vec4(1, 1, 0, 0), true, true},
          {},
          0,
          blobFirst};
      // Only the count is read from the instances here.
      blobBatch.instances.resize(blobs.size());
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pulls the blobs a little towards the viewer in depth, so they win against the ground they
      // lie on.
      glPolygonOffset(-1, -1);
      DrawBatch(blobBatch);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Far batches first, so nearer ones blend over them. The order is by batch, taking its closest
    // instance; instances within a batch keep the order they were collected in.
    std::sort(blended.begin(), blended.end(),
              [](const Batch* a, const Batch* b) { return a->nearest > b->nearest; });
    for (const Batch* batch : blended) DrawBatch(*batch);

    quadVertices.clear();
    quadGroups.clear();
    CollectQuads(engine, *camera, frustum);
    if (!quadVertices.empty()) {
      glDisable(GL_CULL_FACE);
      quads.Use();
      glUniformMatrix4fv(quads.Uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
      glUniform1i(quads.Uniform("uTexture"), 0);
      SetFog(quads, engine, eye);
      glBindVertexArray(quadVao);
      glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(quadVertices.size() * sizeof(QuadVertex)),
                   quadVertices.data(), GL_STREAM_DRAW);
      for (const QuadGroup& group : quadGroups) {
        glBindTexture(GL_TEXTURE_2D, group.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(group.first),
                     static_cast<GLsizei>(group.count));
        ++stats.drawCalls;
        // Six vertices make one quad, and each quad counts as an instance.
        stats.instances += static_cast<int>(group.count / 6);
      }
    }

    // Turns depth writes back on and blending and culling off, so the see-through pass does not
    // affect what is drawn next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Has to follow the last draw, since batches and quad groups hold bare texture names until
    // then.
    textures.Sweep();
    labels.EndFrame();
  }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl. The GL context has to be
// current when it runs.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Initialize(std::string& error) {
  return impl_->Initialize(error);
}

void SceneRenderer::Render(Engine& engine, int width, int height) {
  impl_->Render(engine, width, height);
}

// Counts from the latest Render(), which resets them at its start; all zero before the first.
RenderStats SceneRenderer::LastStats() const {
  return impl_->stats;
}

}  // namespace thumparo
