/*
 * Builds the ladder once, hidden, and reveals it on a separate call. The build is a delayed
 * operation that writes each step's label and colours before the step is shown, and appends the
 * steps to allCubes in ladder order. Both the reveal and the landing lookup depend on that list,
 * so they find no steps until the build has run.
 */
#include "level/points_grade.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "level/game_master.h"
#include "level/point_cube.h"
#include "platform/core/transform.h"

namespace thumparo {

namespace {
constexpr int kStepsPerLevel = 5;
constexpr float kStepSpacing = 10;
constexpr float kWallBeyondLastStep = 5.5f;
constexpr float kBuildAfter = 0.2f;
}  // namespace

void PointsGrade::DeclareOperations(Operations<PointsGrade>& ops) {
  ops.Add("CreatePointCubes", &PointsGrade::CreatePointCubes);
  ops.Add("ActivateCubes", &PointsGrade::ActivateCubes);
}

void PointsGrade::OnCreate() {
  instance = this;
}

void PointsGrade::OnFirstFrame() {
  gm = GameMaster::instance;
  // Invoke goes by name, so this string has to match the one registered in DeclareOperations.
  Invoke("CreatePointCubes", kBuildAfter);
}

void PointsGrade::CreatePointCubes() {
  const int n = gm->MultXpower * kStepsPerLevel;
  if (n <= 0) return;
  // Checked before the first Instantiate, so short colour lists leave no half-built ladder behind.
  if (dummyColors.size() < static_cast<size_t>(kStepsPerLevel) || allColors.empty())
    throw std::invalid_argument(
        "the ladder needs five resting colours and one passed colour, has " +
        std::to_string(dummyColors.size()) + " and " + std::to_string(allColors.size()));
  Engine& engine = GetEngine();
  const Vec3 origin = GetTransform().Position();
  int g = 0;
  int k = 0;
  size_t c = 0;
  for (int i = 0; i < n; ++i) {
    const float z = origin.z + kStepSpacing * static_cast<float>(i);
    SceneObject& copy =
        engine.Instantiate(pointCube, Vec3(0, origin.y, z), kIdentityRotation, &GetTransform());
    copy.SetName(std::to_string(i + 1));
    PointCube* cube = copy.GetComponent<PointCube>();
    if (!cube) throw MissingReference(typeid(PointCube));
    cube->beforeDot = std::to_string(g + 1);
    cube->afterDot = std::to_string(multVals[static_cast<size_t>(k)]);
    cube->myColor = dummyColors[static_cast<size_t>(k)];
    // k picks the decimal and resting colour, g the whole number: i = 7 gives g = 1, k = 2, hence
    // "X2.4".
    if (++k == kStepsPerLevel) {
      k = 0;
      ++g;
    }
    if (i == n - 1) {
      wall = engine.Instantiate(wallTemplate, Vec3(0, origin.y, z + kWallBeyondLastStep),
                                kIdentityRotation, &GetTransform());
    }
    // With three colours the steps take indices 0, 1, 2, 0, 0, 1, 2, 0, 0, because the wrap uses
    // colour 0 without advancing c.
    if (c < allColors.size()) {
      cube->changeColor = allColors[c++];
    } else {
      cube->changeColor = allColors[0];
      c = 0;
    }
    // A template built active has painted itself already, before the colour was known.
    if (cube->mat) cube->mat->SetColor(cube->myColor);
    allCubes.emplace_back(cube);
    copy.SetActive(false);
    if (wall) wall->SetActive(false);
  }
}

void PointsGrade::ActivateCubes() {
  for (const Ref<PointCube>& cube : allCubes) cube->Object().SetActive(true);
  // A scene without a wall and without steps has no wall to show.
  if (wall) wall->SetActive(true);
  wallCover->SetActive(true);
}

PointCube* PointsGrade::LandingStep(int kickPower) const {
  if (allCubes.empty()) return nullptr;
  // With 15 steps last is 14, so a kick power of 20 lands on index 14.
  const int last = static_cast<int>(allCubes.size()) - 1;
  return allCubes[static_cast<size_t>(std::clamp(kickPower, 0, last))].Get();
}

}  // namespace thumparo
