/*
 * Counts joins that follow each other closely and shows the count in a label that pops. Joined()
 * extends or restarts the chain and sets its clock to zero; OnFrame runs the clock and ends the
 * chain once it passes the limit. Missed() ends it at once through the same End().
 */
#include "level_ui/combo_counter.h"

#include <algorithm>
#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/text.h"

namespace thumparo {

namespace {

constexpr float kPopScale = 1.35f;
constexpr float kPopSeconds = 0.25f;
constexpr std::string_view kWord = "Combo x";

}  // namespace

void ComboCounter::OnCreate() {
  instance = this;
  ComboTally::instance = this;
}

void ComboCounter::OnFrame() {
  if (chain_ == 0) return;
  sinceJoin_ += GetTime().frameTime;
  if (sinceJoin_ > kChainSeconds) End();
}

void ComboCounter::Joined() {
  chain_ = chain_ > 0 && sinceJoin_ <= kChainSeconds ? chain_ + 1 : 1;
  sinceJoin_ = 0;
  if (chain_ < 2) return;
  Text& label = *comboTxt;
  // Written in place: a rush of joins allocates nothing.
  char words[32];
  std::copy(kWord.begin(), kWord.end(), words);
  // The 7 letters and at most 10 digits of an int fit in 32 bytes; no terminator is written, so
  // the length is passed on.
  char* end = std::to_chars(words + kWord.size(), words + sizeof words, chain_).ptr;
  label.text.assign(words, static_cast<size_t>(end - words));
  SceneObject& object = label.Object();
  object.SetActive(true);
  Transform& transform = object.GetTransform();
  TweenRunner& tweens = GetEngine().GetTweens();
  // A quick second join may find the last pop still running; it is stopped so that two tweens
  // don't drive one scale.
  tweens.Kill(TweenTarget(transform), false);
  transform.SetLocalScale(Vec3(kPopScale));
  tweens.Scale(transform, Vec3(1), kPopSeconds).SetEase(Ease::OutElastic);
}

void ComboCounter::Missed() {
  if (chain_ > 0) End();
}

void ComboCounter::End() {
  chain_ = 0;
  sinceJoin_ = 0;
  // A chain of one can end without a label, since Joined() first needs it at two.
  if (comboTxt) comboTxt->Object().SetActive(false);
}

}  // namespace thumparo
