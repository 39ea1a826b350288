// Draws a built-in shape or a custom mesh with its material, placed by the object's transform.
//
// A renderer with a `turnSpeed` is drawn turned about its object's own up axis by that many
// degrees a second of game time since it was made (a gem): the turn is worked out only for a
// frame that draws it, so it costs nothing where the renderer is out of sight or nothing is drawn,
// and the transform, which rules and physics read, is left alone.
#pragma once

#include "platform/math/math.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace thumparo {

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
  explicit MeshRenderer(MeshKind kind) : Renderer(RendererKind::Mesh), meshKind(kind) {}

  void OnCreate() override;

  MeshKind meshKind = MeshKind::Box;
  MeshRef customMesh;   // drawn when meshKind is Custom; nothing is drawn without one
  float turnSpeed = 0;  // degrees a second, negative the other way

  // The turn it is drawn with at game time `time` (none before it was made).
  Quat TurnAt(double time) const;

 private:
  double madeAt_ = 0;
};

}  // namespace thumparo
