// This frame's camera-facing quads: sprites, the particles of playing effects and 3D labels, as
// triangles in world space with their texture, in the order drawn (sprites, particles, labels;
// consecutive quads of one texture share a group, so each group is one draw). Particles come
// from the effect's play time alone. Without the label font the labels are left out, with one
// error line the first time a scene has labels. Initialize() and the destructor need the GL
// context current.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/scene/particles.h"
#include "frontend/scene/view_frustum.h"
#include "frontend/ui/text_labels.h"
#include "platform/math/math.h"

namespace thumparo {

class Camera;
class Engine;
class GlTextureCache;

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

struct QuadGroup {
  GLuint texture = 0;
  size_t first = 0;  // in vertices
  size_t count = 0;
};

class Billboards {
 public:
  Billboards() = default;
  ~Billboards();
  Billboards(const Billboards&) = delete;
  Billboards& operator=(const Billboards&) = delete;

  // The particle pictures (the label font is opened when a scene first has labels).
  void Initialize();
  // Forgets the last frame's quads (keeping their memory) and gathers this frame's.
  void Collect(Engine& engine, const Camera& camera, const Frustum& frustum,
               GlTextureCache& textures);
  // Lets go of label pictures not shown for a while; once a frame, after drawing.
  void EndFrame() { labels_.EndFrame(); }

  const std::vector<QuadVertex>& Vertices() const { return vertices_; }
  const std::vector<QuadGroup>& Groups() const { return groups_; }

 private:
  static GLuint MakeParticleTexture(bool star);
  void Push(const Vec3& centre, const Vec3& right, const Vec3& up, const Color& color,
            GLuint texture, bool flipV = false);

  TextLabelCache labels_;
  std::string labelFontError_;
  bool labelFontTried_ = false;
  bool labelFontReported_ = false;
  GLuint discTexture_ = 0, starTexture_ = 0, whiteTexture_ = 0;
  std::vector<QuadVertex> vertices_;
  std::vector<QuadGroup> groups_;
  std::vector<Particle> particleScratch_;
};

}  // namespace thumparo
