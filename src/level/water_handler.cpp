#include "level/water_handler.h"

#include "level/game_master.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"

namespace thumparo {

namespace {
constexpr float kTilingPerSecond = 0.005f;
}  // namespace

void WaterHandler::OnCreate() {
  instance = this;
}

void WaterHandler::OnFirstFrame() {
  const GameMaster& gm = *GameMaster::instance;
  // at(): a texture list shorter than the skies is a scene error, not a silent blank.
  water->Material()->SetMainTexture(gm.waterTextures.at(static_cast<size_t>(gm.randomSkybox)));
}

void WaterHandler::OnFrame() {
  const float grow = GetTime().frameTime * kTilingPerSecond;
  tempVector += Vec2(grow, grow);
  water->Material()->SetTextureScale(kMainTexture, tempVector);
}

}  // namespace thumparo
