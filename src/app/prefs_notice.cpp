/*
 * Shows new notices from the preferences store in a panel that hides itself after a few seconds.
 * Show builds the canvas, panel and text, then puts the component on the canvas object, apart from
 * the panel it switches on and off. OnFrame keeps count of the notices already handled and
 * compares it with the store's list.
 */
#include "app/prefs_notice.h"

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

PrefsNotice& PrefsNotice::Show(Engine& engine) {
  Canvas& canvas = Canvas::Create(engine, "PrefsNotice", kAboveEverything);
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
  // Hidden until OnFrame finds a notice.
  panel.SetActive(false);

  auto& notice = canvas.Object().AddComponent<PrefsNotice>();
  notice.panel_ = panel;
  notice.text_ = text;
  engine.KeepAcrossLoads(canvas.Object());
  return notice;
}

void PrefsNotice::OnFrame() {
  const std::vector<std::string>& notices = GetPrefs().Notices();
  if (shown_ < notices.size()) {
    std::string lines;
    // Starts at the first unseen notice, or at the last three if more are waiting: with 2 handled
    // and 7 stored it shows 4, 5 and 6 and passes over 2 and 3.
    for (size_t i = notices.size() > shown_ + kLinesAtOnce ? notices.size() - kLinesAtOnce : shown_;
         i < notices.size(); ++i)
      lines += (lines.empty() ? "" : "\n") + notices[i];
    // Counts the passed-over notices as handled too, so they do not appear later.
    shown_ = notices.size();
    text_->text = lines;
    panel_->SetActive(true);
    // A new notice replaces the text on screen and restarts the full time.
    left_ = kShowSeconds;
    return;
  }
  // Once the time has run out, later frames leave the panel alone.
  if (left_ <= 0) return;
  left_ -= GetTime().unscaledFrameTime;
  if (left_ <= 0) panel_->SetActive(false);
}

std::string PrefsNotice::Showing() const {
  // The panel's state decides, because the text keeps its last words after hiding.
  return panel_ && panel_->ActiveSelf() ? text_->text : std::string();
}

}  // namespace thumparo
