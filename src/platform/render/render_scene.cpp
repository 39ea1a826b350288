#include "platform/render/render_scene.h"

namespace thumparo {

RenderScene::RenderScene(Engine& engine) : engine_(engine) {}
RenderScene::~RenderScene() = default;

}  // namespace thumparo
