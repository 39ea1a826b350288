// This frame's meshes, grouped for instanced drawing: every mesh renderer and humanoid figure the
// camera can see becomes one instance (its world matrix and its material's colour and shadow
// colour) in the batch of what it shares a draw with (the same mesh drawn the same way). Each
// figure also leaves a blob shadow on the ground. Batches keep the order they were first met in;
// each knows its nearest instance, so see-through batches can be drawn far to near. Reads the
// scene only.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "frontend/gl.h"
#include "frontend/gpu_meshes.h"
#include "frontend/view_frustum.h"
#include "platform/math/math.h"

namespace thumparo {

class Engine;
class GlTextureCache;

struct Instance {
  Mat4 model;
  Color color;
  Color shadow;
};
static_assert(sizeof(Instance) == 24 * sizeof(float));

// What can share one instanced draw: the same mesh drawn the same way.
struct BatchKey {
  const GpuMesh* mesh;
  int kind;
  GLuint texture;
  Vec4 tiling;
  bool blended;
  bool twoSided;
  bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const;
};

struct Batch {
  BatchKey key;
  std::vector<Instance> instances;
  float nearest = 0;  // distance of the closest instance, to order see-through batches
  size_t firstInBuffer = 0;
};

class MeshBatches {
 public:
  // Forgets the last frame's batches (keeping their memory) and gathers this frame's.
  void Collect(Engine& engine, const Frustum& frustum, const Vec3& eye, GpuMeshes& meshes,
               GlTextureCache& textures);

  std::vector<Batch>& Batches() { return batches_; }
  const std::vector<Instance>& Blobs() const { return blobs_; }

 private:
  void Add(const BatchKey& key, const Instance& instance, float distance);

  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
  std::vector<Batch> batches_;
  std::vector<Instance> blobs_;
};

}  // namespace thumparo
