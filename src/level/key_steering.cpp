/*
 * Turns held arrow keys into a drag on the engine's pointer: one frame presses at the middle of
 * the screen's width, later frames slide the point, and losing the keys or the run releases it.
 * The holding_ flag records that the press is this component's own, so a finger's press is not
 * released here.
 */
#include "level/key_steering.h"

#include <algorithm>

#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/input/key_input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

void KeySteering::OnFrame() {
  Engine& engine = GetEngine();
  const KeyInput& keys = engine.GetKeys();
  const float direction =
      (keys.Held(Key::Right) ? 1.0f : 0.0f) - (keys.Held(Key::Left) ? 1.0f : 0.0f);
  const bool arrows = keys.Held(Key::Left) || keys.Held(Key::Right);
  const bool running =
      PlayerManager::instance &&
      PlayerManager::instance->myPCS == PlayerManager::PlayerControllerState::Movement &&
      GetTime().timeScale > 0;
  const float width = static_cast<float>(engine.ScreenWidth());
  if (!holding_) {
    if (!arrows || !running || engine.GetInput().Held()) return;
    point_ = Vec2(width * 0.5f, static_cast<float>(engine.ScreenHeight()) * kHeldHeight);
    if (engine.GetUi().RaycastTarget(point_)) return;  // a widget there would take the press
    holding_ = true;
    engine.GetInput().Press(point_);
    return;
  }
  if (!arrows || !running) {
    LetGo();
    return;
  }
  // On a screen 1000 pixels wide, a 0.02 s frame moves the point 0.6 * 1000 * 0.02 = 12 pixels;
  // the clamp stops it at the edges.
  point_.x = std::clamp(point_.x + direction * kSteerRate * width * GetTime().unscaledFrameTime,
                        0.0f, width);
  engine.GetInput().MoveTo(point_);
}

void KeySteering::OnDisable() {
  if (holding_) LetGo();  // a scene that goes leaves no finger on the screen
}

void KeySteering::LetGo() {
  holding_ = false;
  GetEngine().GetInput().Release(point_);
}

}  // namespace thumparo
