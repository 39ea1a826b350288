/*
 * Turns an Escape press into at most one action. OnFrame polls the key and Back picks what it
 * does, looking at an advert overlay before the scene's steps. ClickStep and RunStep build those
 * steps, told apart by whether the action is empty.
 */
#include "platform/ui/back_key.h"

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/input/key_input.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

BackStep ClickStep(std::string widget) {
  return {std::move(widget), {}};
}

BackStep RunStep(std::string widget, Ref<Component> target, std::string operation) {
  BackStep step{std::move(widget), {}};
  step.action.AddBinding(std::move(target), std::move(operation));
  return step;
}

void BackKey::OnFrame() {
  if (GetEngine().GetKeys().PressedThisFrame(Key::Escape)) Back();
}

bool BackKey::Back() {
  Engine& engine = GetEngine();
  AdNetworks& ads = engine.GetAds();
  // An overlay settles the press even when it cannot close yet: the result is false and no step is
  // tried.
  if (const auto& overlay = ads.Overlay())
    return overlay->closable && ads.OverlayTakesPress(ads.Now()) && ads.CloseOverlay();
  UiSystem& ui = engine.GetUi();
  for (const BackStep& step : steps) {
    if (step.action.Empty()) {
      if (ui.ClickObject(step.widget)) return true;
      continue;
    }
    if (!ui.ReachableObject(step.widget)) continue;
    step.action.Invoke(engine, "back key on " + step.widget);
    return true;
  }
  return false;
}

}  // namespace thumparo
