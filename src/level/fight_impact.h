// The weight of the fight's blows, laid over its rules without touching them. Every landed blow
// holds the game still for kHitStopSeconds of real time (the hit-stop), flashes the hit figure
// and raises the blow's damage, in hundredths, as a number that climbs from its chest to its
// head in front of it and fades.
// The blow that ends the boss plays its last kSlowSeconds of game time in slow motion, the
// camera punching in, until the boss takes off; then the camera eases back to the view it had.
//
// The hold and the slow motion go through the time's effect scale, so everything on game time
// (sequences, scheduled calls, tweens, physics) stops or slows with them and the fight happens at
// the same game times as without them; only real time and frames pass. The flash
// (Renderer::flash), the numbers (3D labels it makes for itself) and the lens (the camera's field
// of view) run on real time, so they play through the hold. Leaving the scene gives the effect
// scale and the lens back. A level without one fights exactly as before.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Camera;
class Renderer;
class TextLabel3D;

class FightImpact : public Component {
 public:
  static inline Ref<FightImpact> instance;

  static constexpr float kHitStopSeconds = 0.05f;  // three frames at 60 a second
  static constexpr float kSlowScale = 0.25f;       // a power of two: game time stays on its grid
  static constexpr float kSlowSeconds = 0.35f;     // game time of the final blow in slow motion
  static constexpr float kFlashSeconds = 0.15f;
  static constexpr float kNumberSeconds = 0.8f;
  static constexpr float kPunchIn = 0.78f;  // the field of view at the height of the punch-in
  static constexpr float kPunchInSeconds = 0.25f;
  static constexpr float kPunchOutSeconds = 0.6f;
  // A figure model's height (the humanoid stands 1.9 tall) and the number's rise, in figure
  // heights: from its chest to its head.
  static constexpr float kFigureHeight = 1.9f;
  static constexpr float kNumberRise = 0.32f;

  // The camera whose field of view punches in; none leaves the view alone.
  Ref<Camera> lens;

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // A blow of `damage` has landed on the figure drawn by `body`.
  void Landed(Renderer& body, float damage);
  // The blow that will end the boss has started; it lands `landsIn` seconds of game time later.
  void FinalBlow(float landsIn);
  // The beaten boss leaves the ground: the slow motion is over.
  void BossTookOff();

  bool Holding() const { return holding_; }
  bool Slow() const { return slow_; }

 private:
  struct Number {
    Ref<TextLabel3D> label;
    Vec3 from{0, 0, 0};
    float rise = 0;
    double shownAt = -1;
  };
  struct Flash {
    Ref<Renderer> body;
    double at = -1;
  };

  void ApplyScale();
  void ShowNumber(const Renderer& body, float damage);
  void Age(Number& number, double now);
  void AgeLens(double now);

  // The boss's blow and the player's can be in the air at once only at a turn's edge: two of each.
  std::array<Number, 2> numbers_;
  std::array<Flash, 2> flashes_;
  size_t nextNumber_ = 0;
  size_t nextFlash_ = 0;
  bool holding_ = false;
  double holdFrom_ = 0;
  bool slow_ = false;
  bool waitingToSlow_ = false;
  double slowFrom_ = 0;  // game time
  bool scaled_ = false;  // the effect scale is ours to give back
  // The lens: punching in since punchAt, easing out since releaseAt.
  float restingView_ = 0;
  double punchAt_ = -1;
  double releaseAt_ = -1;
  float releaseFrom_ = 0;
};

}  // namespace thumparo
