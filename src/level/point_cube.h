// One step of the multiplier ladder. On creation it takes its own renderer and material and
// paints the resting colour myColor; before its first frame its label reads "X" + beforeDot +
// "." + afterDot. When the boss (the collider tagged "Boss") passes through its trigger it takes
// changeColor; the landing step (PointsGrade::LandingStep of the kick power level) also switches
// the boss's collider off, so no later step reacts. Other contacts change nothing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/material.h"

namespace thumparo {

class Renderer;
class TextLabel3D;

class PointCube : public Component {
 public:
  Ref<Renderer> meshRenderer;
  MaterialRef mat;
  Color myColor{1, 1, 1, 1};
  Color changeColor{1, 1, 1, 1};
  Ref<TextLabel3D> mulX;
  std::string beforeDot;
  std::string afterDot;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTriggerBegin(Collider& other) override;
};

}  // namespace thumparo
