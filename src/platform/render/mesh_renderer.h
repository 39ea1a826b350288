// Draws a built-in shape or a custom mesh with its material, placed by the object's transform.
#pragma once

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace thumparo {

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
  explicit MeshRenderer(MeshKind kind) : Renderer(RendererKind::Mesh), meshKind(kind) {}

  MeshKind meshKind = MeshKind::Box;
  MeshRef customMesh;  // drawn when meshKind is Custom; nothing is drawn without one
};

}  // namespace thumparo
