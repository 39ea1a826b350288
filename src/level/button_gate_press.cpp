/*
 * Marks a floor button as pressed, then sinks its cap with a tween and colours it red.
 */
#include "level/button_gate_press.h"

#include "level/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_runner.h"

namespace thumparo {

namespace {
constexpr int kCapChild = 1;
constexpr float kPressedY = -0.15f;
constexpr float kPressSeconds = 0.25f;
}  // namespace

void D_Button::MoveDown() {
  pressed = true;
  // The button needs at least two children, since the cap is the second.
  Transform& cap = GetTransform().Child(kCapChild);
  GetEngine().GetTweens().LocalMoveY(cap, kPressedY, kPressSeconds).SetEase(Ease::Linear);
  RequireComponent<Renderer>(cap.Object()).Material()->SetColor(colors::kRed);
}

}  // namespace thumparo
