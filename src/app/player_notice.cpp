/*
 * Builds a hidden text panel on a canvas of its own, then compares each frame how many notices the
 * store and the platform hold with how many were already taken. Show() has to come first, since it
 * sets the panel_ and text_ that OnFrame() writes to. The panel's active flag is the shared state:
 * OnFrame() switches it and Showing() reads it.
 */
#include "app/player_notice.h"

#include <vector>

#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {
constexpr int kAboveEverything = 1000;
constexpr size_t kLinesAtOnce = 3;
}  // namespace

PlayerNotice& PlayerNotice::Show(Engine& engine) {
  Canvas& canvas = Canvas::Create(engine, "PlayerNotice", kAboveEverything);
  SceneObject& panel = engine.CreateObject("Notice", &canvas.GetTransform());
  auto& rect = panel.AddComponent<UiRect>();
  rect.SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
  rect.SetPivot(Vec2(0.5f, 1));
  rect.SetSizeDelta(Vec2(1000, 170));
  rect.SetAnchoredPosition(Vec2(0, -40));
  auto& backdrop = panel.AddComponent<Image>();
  backdrop.color = Color(0.1f, 0.1f, 0.12f, 0.85f);
  backdrop.raycastTarget = false;  // taps go on to the game

  SceneObject& label = engine.CreateObject("Text", &panel.GetTransform());
  auto& labelRect = label.AddComponent<UiRect>();
  labelRect.SetAnchors(Vec2(0, 0), Vec2(1, 1));
  labelRect.SetSizeDelta(Vec2(-40, -20));
  labelRect.SetAnchoredPosition(Vec2(0, 0));
  auto& text = label.AddComponent<Text>();
  text.fontSize = 34;
  text.color = colors::kWhite;
  panel.SetActive(false);

  auto& notice = canvas.Object().AddComponent<PlayerNotice>();
  notice.panel_ = panel;
  notice.text_ = text;
  engine.KeepAcrossLoads(canvas.Object());
  return notice;
}

void PlayerNotice::OnFrame() {
  const std::vector<std::string>& store = GetPrefs().Notices();
  const std::vector<std::string>& platform = GetEngine().GetPlatform().Notices();
  // The counts are marks into the two lists: with storeShown_ at 2 and three entries, only index 2
  // is fresh. This relies on the lists only growing.
  if (storeShown_ < store.size() || platformShown_ < platform.size()) {
    std::vector<const std::string*> fresh;
    for (size_t i = storeShown_; i < store.size(); ++i) fresh.push_back(&store[i]);
    for (size_t i = platformShown_; i < platform.size(); ++i) fresh.push_back(&platform[i]);
    // The marks move past lines dropped by the limit below too, so those never show later.
    storeShown_ = store.size();
    platformShown_ = platform.size();
    std::string lines;
    // Five fresh notices start at index 2. Store notices come first in the list, so they are the
    // first to be cut.
    for (size_t i = fresh.size() > kLinesAtOnce ? fresh.size() - kLinesAtOnce : 0; i < fresh.size();
         ++i)
      lines += (lines.empty() ? "" : "\n") + *fresh[i];
    text_->text = lines;
    panel_->SetActive(true);
    left_ = kShowSeconds;
    return;
  }
  if (left_ <= 0) return;
  left_ -= GetTime().unscaledFrameTime;
  if (left_ <= 0) panel_->SetActive(false);
}

std::string PlayerNotice::Showing() const {
  return panel_ && panel_->ActiveSelf() ? text_->text : std::string();
}

}  // namespace thumparo
