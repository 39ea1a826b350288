/*
 * Plays the staggered entrance of a result panel by starting tweens and waiting fixed times
 * between them, not for their ends.
 */
#include "level_ui/panel_entrance.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace thumparo {

namespace {
constexpr float kBannerSeconds = 0.25f;
constexpr float kButtonSeconds = 0.2f;
constexpr float kButtonY = 380;
}  // namespace

Sequence PanelEntrance(Ref<Image> banner, Ref<Image> smiley, Ref<Button> button,
                       float smileyDuration) {
  TweenRunner& tweens = banner->GetEngine().GetTweens();
  tweens.Scale(banner->GetTransform(), Vec3(1), kBannerSeconds).SetEase(Ease::Linear);
  // Shorter than the banner's 0.25 s, so the smiley starts while the banner is still growing.
  co_await WaitSeconds{0.2f};
  tweens.Scale(smiley->GetTransform(), Vec3(1), smileyDuration).SetEase(Ease::OutElastic);
  tweens.Rotate(smiley->GetTransform(), Vec3(0), smileyDuration).SetEase(Ease::OutElastic);
  co_await WaitSeconds{0.1f};
  // Starts about 0.3 s in and lands at about 0.5 s, after this sequence itself has ended.
  tweens.MoveY(button->GetTransform(), kButtonY, kButtonSeconds).SetEase(Ease::Linear);
}

}  // namespace thumparo
