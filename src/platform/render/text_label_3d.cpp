/*
 * Lists a label for drawing while it is enabled, using one slot to join and leave the registry.
 */
#include "platform/render/text_label_3d.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

namespace thumparo {

void TextLabel3D::OnEnable() {
  GetEngine().GetRender().labels.Add(*this, listSlot_);
}

void TextLabel3D::OnDisable() {
  GetEngine().GetRender().labels.Remove(listSlot_);
}

}  // namespace thumparo
