/*
 * Runs whole engine frames and looks at where the scene camera ends up. A RigCamera works out a
 * position and direction in stages, extensions on the same object may change the state after each
 * stage, and the RigBrain beside the Camera applies the result of the rig with the highest
 * priority. The small extensions here record, override or fail in those stages. Settings made on a
 * rig show on the camera only after the next Step.
 */
#include "platform/camera/rig_camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/rig_brain.h"
#include "platform/camera/rig_extension.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using testing::StepFrames;

const char* StageName(RigStage stage) {
  switch (stage) {
    case RigStage::Body:
      return "Body";
    case RigStage::Aim:
      return "Aim";
    case RigStage::Noise:
      return "Noise";
    case RigStage::Finalize:
      return "Finalize";
  }
  return "?";
}

// Writes down each hook call with the raw position x it was handed.
class RecordingExtension : public RigExtension {
 public:
  std::vector<std::string> calls;
  void PostPipelineStage(RigCamera&, RigStage stage, CameraState& state, float) override {
    calls.push_back(std::string(StageName(stage)) +
                    " x=" + std::to_string(int(state.rawPosition.x)));
  }
};

// Holds the camera's x once the body stage has placed it.
class HoldX : public RigExtension {
 public:
  float x = 1;
  void PostPipelineStage(RigCamera&, RigStage stage, CameraState& state, float) override {
    if (stage == RigStage::Body) state.rawPosition.x = x;
  }
};

// Throws after the body stage has placed the camera, so a position exists when the failure comes.
class Failing : public RigExtension {
 public:
  void PostPipelineStage(RigCamera&, RigStage stage, CameraState&, float) override {
    if (stage == RigStage::Aim) throw std::runtime_error("lost the target");
  }
};

// The scene that each test starts from. Members are initialised in the order they are declared, so
// the engine must stay first, and rigObject must come before rig, which is added to it.
struct Rig {
  Engine engine;
  SceneObject& player = engine.CreateObject("player");
  Camera& camera = MakeCamera();
  SceneObject& rigObject = engine.CreateObject("cam1");
  RigCamera& rig = rigObject.AddComponent<RigCamera>();

  Camera& MakeCamera() {
    SceneObject& object = engine.CreateObject("Main Camera");
    object.AddComponent<RigBrain>();
    return object.AddComponent<Camera>();
  }
  Transform& CameraTransform() { return camera.GetTransform(); }
};

TEST(RigCameraTest, ExtensionHookRunsAfterEachStage) {
  Rig r;
  r.player.GetTransform().SetPosition({5, 0, 40});
  r.rig.follow = &r.player.GetTransform();
  r.rig.followOffset = {0, 6, -10};
  auto& recorder = r.rigObject.AddComponent<RecordingExtension>();
  r.engine.Step(1.0 / 60.0);
  // The player's x of 5 plus an offset of 0 gives 5 in the body stage, and no later stage changes
  // it.
  EXPECT_THAT(recorder.calls, ElementsAre("Body x=5", "Aim x=5", "Noise x=5", "Finalize x=5"));

  recorder.SetEnabled(false);
  r.engine.Step(1.0 / 60.0);
  EXPECT_EQ(recorder.calls.size(), 4u);
}

TEST(RigCameraTest, ExtensionOverwritingXAfterTheBodyStageMovesTheCamera) {
  Rig r;
  r.player.GetTransform().SetPosition({5, 0, 40});
  r.rig.follow = &r.player.GetTransform();
  r.rig.followOffset = {0, 6, -10};
  r.rig.lookAt = &r.player.GetTransform();
  auto& hold = r.rigObject.AddComponent<HoldX>();
  hold.x = 1;
  r.engine.Step(1.0 / 60.0);
  // The body stage gives the player's place plus the offset, (5, 6, 30), and the extension then
  // replaces the 5 with 1.
  EXPECT_EQ(r.CameraTransform().Position(), Vec3(1, 6, 30));
  // The aim stage looks from where the extension put the camera.
  const Vec3 toPlayer = glm::normalize(Vec3(5, 0, 40) - Vec3(1, 6, 30));
  // Both vectors have length 1, so a dot product of 1 means the same direction.
  EXPECT_NEAR(glm::dot(r.CameraTransform().Forward(), toPlayer), 1.0f, 1e-5f);

  hold.SetEnabled(false);  // the rig's own x comes back
  r.engine.Step(1.0 / 60.0);
  EXPECT_EQ(r.CameraTransform().Position().x, 5.0f);
}

TEST(RigCameraTest, HighestPriorityLivesAndNoRigLeavesTheCameraToScripts) {
  Rig r;
  r.rigObject.GetTransform().SetPosition({0, 3, 0});
  SceneObject& closeUp = r.engine.CreateObject("cam2");
  auto& close = closeUp.AddComponent<RigCamera>();
  closeUp.GetTransform().SetPosition({0, 1, 2});
  // Above the first rig's untouched priority, so this rig wins although it was made later.
  close.priority = 20;
  close.lens = Lens{35, 0.1f, 200};
  r.engine.Step(1.0 / 60.0);
  EXPECT_EQ(r.CameraTransform().Position(), Vec3(0, 1, 2));
  EXPECT_EQ(r.camera.fieldOfView, 35.0f);

  closeUp.SetActive(false);
  r.engine.Step(1.0 / 60.0);
  EXPECT_EQ(r.CameraTransform().Position(), Vec3(0, 3, 0));

  r.rigObject.SetActive(false);
  // With no rig left active, a position set by hand must survive the frame; the brain may not
  // write an old one over it.
  r.CameraTransform().SetPosition({7, 7, 7});
  r.engine.Step(1.0 / 60.0);
  EXPECT_EQ(r.CameraTransform().Position(), Vec3(7, 7, 7));
}

TEST(RigCameraTest, DampingClosesTheGapOverGameTime) {
  Rig r;
  r.rig.follow = &r.player.GetTransform();
  r.rig.damping = 0.5f;
  r.engine.Step(1.0 / 60.0);  // the first frame places the camera without damping
  r.player.GetTransform().SetPosition({0, 0, 10});
  StepFrames(r.engine, 30);
  const float z = r.CameraTransform().Position().z;
  // Thirty frames of 1/60 s make 0.5 s, equal to the damping, and in that time the gap shrinks to
  // 1/e of itself. From a gap of 10 the camera has covered 10 * (1 - 0.368), about 6.32.
  EXPECT_NEAR(z, 10.0f * (1.0f - std::exp(-1.0f)), 0.05f);
  // Damping runs on game time, so at scale 0 the camera must hold exactly still although frames go
  // on.
  r.engine.GetTime().timeScale = 0;
  StepFrames(r.engine, 30);
  EXPECT_EQ(r.CameraTransform().Position().z, z);
}

TEST(RigCameraTest, AFailingExtensionIsOneErrorLineAndTheCameraStillMoves) {
  Rig r;
  r.rigObject.GetTransform().SetPosition({0, 3, 0});
  r.rigObject.AddComponent<Failing>();
  r.engine.Step(1.0 / 60.0);
  // The line is made of the component's class, the hook and the exception's text.
  EXPECT_TRUE(r.engine.GetLog().Contains("Failing.PostPipelineStage: lost the target"));
  EXPECT_EQ(r.CameraTransform().Position(), Vec3(0, 3, 0));
}

}  // namespace
}  // namespace thumparo
