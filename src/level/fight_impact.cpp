#include "level/fight_impact.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo {

namespace {

// The share of a blow's number's life it shows whole before it fades.
constexpr float kNumberWhole = 0.4f;
// The number's height against its figure's.
constexpr float kNumberSize = 0.2f;
// Where the number starts, against the figure's height: at its chest and in front of it, towards
// the camera, so it rises to the head inside the view that holds the figure (a tall boss's head
// is close under the display's bars) and no limb hides it.
constexpr float kNumberStart = 0.62f;
constexpr float kNumberInFront = 0.3f;
// Orange-red: it reads on a flashed white figure as on the crowds' colours.
const Color kNumberColor{1.0f, 0.38f, 0.12f, 1};

float EaseOut(float f) {
  return 1 - (1 - f) * (1 - f);
}

float EaseInOut(float f) {
  return f * f * (3 - 2 * f);
}

}  // namespace

void FightImpact::OnCreate() {
  instance = this;
  for (Number& number : numbers_) {
    SceneObject& object = GetEngine().CreateObject("DamageNumber", &GetTransform());
    auto& label = object.AddComponent<TextLabel3D>();
    label.color = kNumberColor;
    object.SetActive(false);
    number.label = label;
  }
}

void FightImpact::OnDestroy() {
  // Out of the scene mid-effect: the next scene runs at its own pace and looks through its own
  // lens.
  if (scaled_) GetTime().effectScale = 1;
  scaled_ = false;
  if (lens && (punchAt_ >= 0 || releaseAt_ >= 0)) lens->fieldOfView = restingView_;
}

void FightImpact::ApplyScale() {
  const float scale = holding_ ? 0.0f : slow_ ? kSlowScale : 1.0f;
  GetTime().effectScale = scale;
  scaled_ = scale != 1;
}

void FightImpact::Landed(Renderer& body, float damage) {
  const double now = GetTime().unscaledTime;
  holding_ = true;
  holdFrom_ = now;
  ApplyScale();
  Flash& flash = flashes_[nextFlash_];
  nextFlash_ = (nextFlash_ + 1) % flashes_.size();
  if (flash.body && flash.body.Get() != &body) flash.body->flash = 0;
  flash.body = &body;
  flash.at = now;
  body.flash = 1;
  ShowNumber(body, damage);
}

void FightImpact::ShowNumber(const Renderer& body, float damage) {
  const Transform& figure = body.GetTransform();
  const Vec3 feet = figure.TransformPoint(Vec3(0));
  const Vec3 head = figure.TransformPoint(Vec3(0, kFigureHeight, 0));
  const float height = glm::length(head - feet);
  Vec3 towardsLens(0);
  if (lens) {
    towardsLens = lens->GetTransform().Position() - feet;
    towardsLens.y = 0;
    if (glm::length(towardsLens) > 1e-4f) towardsLens = glm::normalize(towardsLens);
  }
  Number& number = numbers_[nextNumber_];
  nextNumber_ = (nextNumber_ + 1) % numbers_.size();
  if (!number.label) return;
  number.from = glm::mix(feet, head, kNumberStart) + towardsLens * (kNumberInFront * height);
  number.rise = kNumberRise * height;
  number.shownAt = GetTime().unscaledTime;
  TextLabel3D& label = *number.label;
  label.text = std::to_string(std::lround(damage * 100));
  label.size = kNumberSize * height;
  label.Object().SetActive(true);
  Age(number, number.shownAt);
}

void FightImpact::FinalBlow(float landsIn) {
  // Counted from the next frame: a frame's time has passed by the time anything sees it.
  slowFrom_ = GetTime().time + std::max(0.0f, landsIn - kSlowSeconds);
  waitingToSlow_ = true;
}

void FightImpact::BossTookOff() {
  waitingToSlow_ = false;
  slow_ = false;
  ApplyScale();
  if (punchAt_ >= 0 && lens) {
    releaseAt_ = GetTime().unscaledTime;
    releaseFrom_ = lens->fieldOfView;
    punchAt_ = -1;
  }
}

void FightImpact::OnFrame() {
  const Time& time = GetTime();
  if (holding_ && time.unscaledTime - holdFrom_ + Time::kEpsilon >= kHitStopSeconds) {
    holding_ = false;
    ApplyScale();
  }
  if (waitingToSlow_ && time.time + Time::kEpsilon >= slowFrom_) {
    waitingToSlow_ = false;
    slow_ = true;
    ApplyScale();
    if (lens) {
      restingView_ = lens->fieldOfView;
      punchAt_ = time.unscaledTime;
      releaseAt_ = -1;
    }
  }
}

void FightImpact::OnLateFrame() {
  const double now = GetTime().unscaledTime;
  for (Flash& flash : flashes_) {
    if (!flash.body || flash.at < 0) continue;
    const float left = 1 - static_cast<float>(now - flash.at) / kFlashSeconds;
    flash.body->flash = std::max(0.0f, left);
    if (left <= 0) flash.at = -1;
  }
  for (Number& number : numbers_) Age(number, now);
  AgeLens(now);
}

void FightImpact::Age(Number& number, double now) {
  if (number.shownAt < 0 || !number.label) return;
  const float f = static_cast<float>(now - number.shownAt) / kNumberSeconds;
  TextLabel3D& label = *number.label;
  if (f >= 1) {
    number.shownAt = -1;
    label.Object().SetActive(false);
    return;
  }
  Transform& place = label.GetTransform();
  place.SetPosition(number.from + Vec3(0, number.rise * EaseOut(f), 0));
  // Read straight on from wherever the camera looks.
  if (lens) place.SetRotation(lens->GetTransform().Rotation());
  label.color.a = f < kNumberWhole ? 1 : 1 - (f - kNumberWhole) / (1 - kNumberWhole);
}

void FightImpact::AgeLens(double now) {
  if (!lens) return;
  if (punchAt_ >= 0) {
    const float f = std::min(1.0f, static_cast<float>(now - punchAt_) / kPunchInSeconds);
    lens->fieldOfView = restingView_ * (1 + (kPunchIn - 1) * EaseOut(f));
  } else if (releaseAt_ >= 0) {
    const float f = std::min(1.0f, static_cast<float>(now - releaseAt_) / kPunchOutSeconds);
    lens->fieldOfView = f >= 1 ? restingView_ : glm::mix(releaseFrom_, restingView_, EaseInOut(f));
    if (f >= 1) releaseAt_ = -1;
  }
}

}  // namespace thumparo
