// This frame's meshes, grouped for instanced drawing: every mesh renderer and humanoid figure the
// camera can see becomes one instance (its world matrix and its material's colour and shadow
// colour, washed towards white by the renderer's flash) in the batch of what it shares a draw
// with (the same mesh drawn the same way). A figure small on the screen goes to the far crowd
// instead (low detail, merged by look, one instance per look); a near one wears the face of its
// mood (figure_faces.h) and springs as its reaction says. Each figure also leaves a blob shadow
// on the ground under it, lying down or standing. Idling figures idle out of step, each
// with the phase it got when first seen. Reads the scene only.
//
// After Collect(), OrderForDrawing() puts the opaque batches first, near to far (so the depth
// test spares the pixels behind them), each batch's instances near to far too; then the
// see-through batches far to near, their instances likewise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/gl/gpu_meshes.h"
#include "frontend/scene/far_crowd.h"
#include "frontend/scene/meshes.h"
#include "frontend/scene/view_frustum.h"
#include "platform/math/math.h"
#include "platform/render/figure_look.h"

namespace thumparo {

class Engine;
class GlTextureCache;
class Renderer;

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
  std::vector<float> distances;  // of each instance from the eye
  float nearest = 0;             // distance of the closest instance
  size_t firstInBuffer = 0;
};

// How the camera sees this frame.
struct FrameView {
  Frustum frustum;
  Vec3 eye;
  float pixelsPerUnit;  // screen pixels across one unit seen one unit in front of the eye
};

// A figure shorter than this on the screen is drawn in low detail, in the lowest below the second
// and flat below the third.
inline constexpr float kLowDetailPixels = 70;
inline constexpr float kLowestDetailPixels = 35;
inline constexpr float kFlatDetailPixels = 25;

// The detail of a figure `height` units tall seen `distance` units away.
HumanoidDetail DetailFor(float height, float distance, float pixelsPerUnit);

class MeshBatches {
 public:
  // Forgets the last frame's batches (keeping their memory) and gathers this frame's; needs the GL
  // context current (the far crowd is uploaded).
  void Collect(Engine& engine, const FrameView& view, GpuMeshes& meshes, GlTextureCache& textures);
  // Orders the batches and their instances for drawing, as said above.
  void OrderForDrawing();

  std::vector<Batch>& Batches() { return batches_; }
  const std::vector<Instance>& Blobs() const { return blobs_; }
  // Figures collected this frame, and how many of them in a lower detail.
  int Figures() const { return figures_; }
  int LowDetailFigures() const { return lowDetailFigures_; }

 private:
  void Add(const BatchKey& key, const Instance& instance, float distance);
  void AddFigure(const Renderer& renderer, const Mat4& world, const Instance& look, float now,
                 const FrameView& view, GpuMeshes& meshes, int kind, GLuint texture,
                 const Vec4& tiling, bool blended, GLuint whiteTexture);
  float PhaseOf(const Renderer& renderer, const Vec3& feet);
  void SortInstances(Batch& batch, bool nearFirst);

  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
  std::vector<Batch> batches_;
  std::vector<Instance> blobs_;
  std::vector<FigureAccessory> face_;  // scratch for a near figure's face
  FarCrowd farCrowd_;
  int figures_ = 0;
  int lowDetailFigures_ = 0;

  struct Phase {
    float phase = 0;
    uint64_t lastSeen = 0;
  };
  std::unordered_map<const Renderer*, Phase> phases_;
  uint64_t frame_ = 0;

  // Scratch for sorting, kept to reuse its memory.
  std::vector<uint32_t> order_;
  std::vector<Instance> sortedInstances_;
  std::vector<float> sortedDistances_;
};

}  // namespace thumparo
