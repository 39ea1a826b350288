// The level camera's follow, its flight to the fight viewpoint and its turn to the end view, in a
// scene with the player, the viewpoints and the boss. The display, the player controller and the
// level master are present but asleep: the camera only sets their fields and calls them.
#include "level/camera_follow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/boss.h"
#include "level/camera_shake.h"
#include "level/game_master.h"
#include "level/player_controller.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_runner.h"
#include "support/recorder.h"
#include "support/rotations.h"

namespace thumparo {
namespace {

using testing::DegreesBetween;
using testing::StepFrames;

// Published by hand on an inactive object, so none of its own hooks run.
template <class T>
T& Asleep(Engine& engine, const char* name) {
  // The object has to be switched off before the component is added; added to an active object,
  // the component could run its hooks at once.
  SceneObject& object = engine.CreateObject(name);
  object.SetActive(false);
  T& component = object.AddComponent<T>();
  T::instance = &component;
  return component;
}

// Moves its object along z every frame, before the camera's late frame.
class Runner : public Component {
 public:
  // Units per frame, not per second.
  float step = 0;
  void OnFrame() override { GetTransform().Translate(Vec3(0, 0, step)); }
};

class CameraFollowTest : public ::testing::Test {
 protected:
  CameraFollowTest() {
    gm = &Asleep<GameMaster>(engine, "GameMaster");
    controller = &Asleep<PlayerController>(engine, "PlayerController");
    inGame = &Asleep<InGame>(engine, "InGame");
    LevelDisplay::instance = inGame;  // the camera opens the fight through the run's display
    fightingPanel = &engine.CreateObject("FightPanel");
    fightingPanel->SetActive(false);
    inGame->fightingPanel = fightingPanel;

    // The scope holds back the hooks of the new components until the constructor ends. The follow
    // camera takes its offset from its target on creation, and the target is assigned only after
    // the component is added.
    Engine::BuildScope scope(engine);
    player = &engine.CreateObject("Player");
    player->GetTransform().SetPosition(Vec3(3, 0, 0));
    camera = &engine.CreateObject("Main Camera");
    camera->GetTransform().SetPosition(Vec3(1, 8, -12));
    camera->GetTransform().SetEulerAngles(Vec3(20, 0, 0));
    restRotation = camera->GetTransform().Rotation();
    viewpoint = &engine.CreateObject("StationaryPoint").GetTransform();
    viewpoint->SetPosition(Vec3(6, 4, 120));
    viewpoint->SetEulerAngles(Vec3(10, -60, 0));
    endView = &engine.CreateObject("EndPoint").GetTransform();
    endView->SetPosition(Vec3(-50, 50, 50));  // only its rotation counts
    endView->SetEulerAngles(Vec3(5, 40, 0));
    boss = &engine.CreateObject("Boss").AddComponent<Boss>();
    boss->GetTransform().SetPosition(Vec3(0, 2, 130));
    gm->boss = boss;

    shake = &camera->AddComponent<CameraShake>();
    // The shake sits on the same camera and would disturb the exact positions checked below, so it
    // starts switched off.
    shake->SetEnabled(false);
    follow = &camera->AddComponent<CameraFollow>();
    follow->target = player;
    follow->speed = 30;
    follow->stationaryObj = viewpoint;
    follow->endObj = endView;
    follow->cameraShake = shake;
  }

  Transform& Cam() { return camera->GetTransform(); }
  // Rounds to whole frames, because a product such as 1.9 * 60 can fall just under the whole
  // number and a plain cast would then lose a frame.
  void Seconds(double seconds) { StepFrames(engine, static_cast<int>(std::lround(seconds * 60))); }

  // The scene's objects live in the engine; the pointers below do not own them.
  Engine engine;
  Quat restRotation{kIdentityRotation};
  GameMaster* gm = nullptr;
  PlayerController* controller = nullptr;
  InGame* inGame = nullptr;
  SceneObject* fightingPanel = nullptr;
  SceneObject* player = nullptr;
  SceneObject* camera = nullptr;
  Transform* viewpoint = nullptr;
  Transform* endView = nullptr;
  Boss* boss = nullptr;
  CameraShake* shake = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, PublishesItselfAndTakesTheOffsetOnCreation) {
  EXPECT_EQ(CameraFollow::instance.Get(), follow);
  // The offset is the target minus the camera: (3, 0, 0) - (1, 8, -12). The camera's goal is
  // therefore the target's position minus the offset, except for x, which stays its own.
  EXPECT_EQ(follow->offset, Vec3(2, -8, 12));
  EXPECT_FALSE(follow->StopFollowing);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(Cam().Position(), Vec3(1, 8, -12)) << "at its offset the camera rests";
}

TEST_F(CameraFollowTest, KeepsItsXAndClosesInAtItsSpeedWithoutOvershooting) {
  player->GetTransform().SetPosition(Vec3(-5, 0, 10));  // goal (1, 8, -2): 10 units ahead
  StepFrames(engine, 10);                               // 30 units/s × 1/6 s
  EXPECT_FLOAT_EQ(Cam().Position().x, 1.0f);
  EXPECT_FLOAT_EQ(Cam().Position().y, 8.0f);
  EXPECT_NEAR(Cam().Position().z, -7.0f, 1e-4f);
  // 15 more frames could cover 7.5 units but 5 are left, so the camera has to stop exactly on its
  // goal.
  StepFrames(engine, 15);
  EXPECT_EQ(Cam().Position(), Vec3(1, 8, -2));

  player->GetTransform().SetPosition(Vec3(7, 3, 10));  // straight up by 3
  engine.Step(1.0 / 60.0);
  // The goal is now y 11; one frame at 30 units a second covers 0.5 of the 3 units. The player's
  // new x of 7 is ignored.
  EXPECT_NEAR(Cam().Position().y, 8.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Cam().Position().x, 1.0f);
  EXPECT_EQ(Cam().Rotation(), restRotation) << "following never turns it";
}

TEST_F(CameraFollowTest, FollowsAfterTheFramesOtherWork) {
  follow->speed = 1000;  // a snap, so the goal of this very frame shows
  player->AddComponent<Runner>().step = 0.5f;
  StepFrames(engine, 4);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().z, 2.0f);
  // A camera that moved before the runner would be one step behind, at 1.5 - 12.
  EXPECT_FLOAT_EQ(Cam().Position().z, 2.0f - 12.0f);
}

TEST_F(CameraFollowTest, FliesToTheViewpointInTwoSecondsAndThenOpensTheFight) {
  engine.Step(1.0 / 60.0);
  follow->ToStationaryPoint();
  EXPECT_TRUE(follow->StopFollowing);
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 2);
  // Moved far off, so that a camera still following would miss the viewpoint.
  player->GetTransform().SetPosition(Vec3(3, 0, 200));  // no longer followed

  // 1.9 s and then 2.1 s enclose the two-second flight: the fight must still be closed at the
  // first and open at the second.
  Seconds(1.9);
  EXPECT_FALSE(controller->doneMovingToPoint);
  EXPECT_FALSE(fightingPanel->ActiveSelf());
  Seconds(0.2);
  EXPECT_EQ(Cam().Position(), viewpoint->Position());
  EXPECT_LT(DegreesBetween(Cam().Rotation(), viewpoint->Rotation()), 1e-3f);
  EXPECT_TRUE(controller->doneMovingToPoint);
  EXPECT_TRUE(fightingPanel->ActiveSelf());
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 0);

  Seconds(1.0);
  EXPECT_EQ(Cam().Position(), viewpoint->Position()) << "the fight holds the camera still";
}

TEST_F(CameraFollowTest, ASecondCallToTheViewpointStartsNoTween) {
  follow->ToStationaryPoint();
  Seconds(0.5);
  // Compared with the count just before the second call, so the test does not depend on how many
  // tweens make up a flight.
  const int running = engine.GetTweens().ActiveCount();
  follow->ToStationaryPoint();
  EXPECT_EQ(engine.GetTweens().ActiveCount(), running);
  EXPECT_TRUE(follow->StopFollowing);

  // A camera that already stopped following stays where it is.
  Seconds(2.0);
  // The flight is over but StopFollowing is still set, and that alone keeps a new flight from
  // starting.
  follow->ToStationaryPoint();
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 0);
}

TEST_F(CameraFollowTest, TheEndWhileStillFollowingOnlyRaisesTheSpeed) {
  follow->ToEndPoint();
  EXPECT_EQ(follow->speed, 75.0f);
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 0);
  EXPECT_FALSE(follow->StopFollowing);
  // Longer than the two-second turn to the end view, so a turn or a change of target started by
  // mistake would have shown by now.
  Seconds(3.0);
  EXPECT_EQ(follow->target.Get(), player);
  EXPECT_EQ(Cam().Rotation(), restRotation);
}

TEST_F(CameraFollowTest, TheEndTurnsToTheEndViewThenFollowsTheBossAtSeventyFive) {
  follow->ToStationaryPoint();
  Seconds(2.5);
  ASSERT_TRUE(controller->doneMovingToPoint);
  // Kept because the new offset is measured from here once the turn is over.
  const Vec3 atViewpoint = Cam().Position();

  follow->ToEndPoint();
  EXPECT_EQ(follow->speed, 75.0f);
  // Just before the turn ends, the camera must still be stopped and aimed at its old target; both
  // change together on completion.
  Seconds(1.9);
  EXPECT_TRUE(follow->StopFollowing);
  EXPECT_EQ(follow->target.Get(), player);
  Seconds(0.2);
  EXPECT_LT(DegreesBetween(Cam().Rotation(), endView->Rotation()), 1e-3f);
  EXPECT_FALSE(follow->StopFollowing);
  EXPECT_EQ(follow->target.Get(), &boss->Object());
  // With the boss at (0, 2, 130) and the camera at (6, 4, 120) this is (-6, -2, 10).
  EXPECT_EQ(follow->offset, boss->GetTransform().Position() - atViewpoint);
  EXPECT_EQ(Cam().Position(), atViewpoint) << "the turn does not move the camera";

  // The boss flies off: the camera follows at 75 a second, keeping its x.
  boss->GetTransform().SetPosition(Vec3(-4, 12, 150));
  engine.Step(1.0 / 60.0);
  // One frame at 75 units a second is 1.25 units, measured along the straight line to the goal.
  EXPECT_NEAR(glm::length(Cam().Position() - atViewpoint), 75.0f / 60.0f, 1e-3f);
  Seconds(1.0);
  // The goal is (6, 14, 140), about 22 units away, so one second at 75 is more than enough to
  // arrive exactly.
  EXPECT_EQ(Cam().Position(), Vec3(atViewpoint.x, 12 - follow->offset.y, 150 - follow->offset.z));
}

TEST_F(CameraFollowTest, TheEndMidFlightLandsTheFlightAtOnceAndDropsTheObjectsOwnTweens) {
  // A tween owned by the camera object but not part of the flight. It tells the two treatments
  // apart: the flight is completed with its callback, this one is dropped where it stands without
  // one.
  bool objectTweenCompleted = false;
  float fade = 0;
  engine.GetTweens()
      .TweenFloat(
          *camera, [&] { return fade; }, [&](float v) { fade = v; }, 1, 5)
      .OnComplete([&] { objectTweenCompleted = true; });
  follow->ToStationaryPoint();
  Seconds(0.5);

  follow->ToEndPoint();
  EXPECT_EQ(Cam().Position(), viewpoint->Position());
  EXPECT_TRUE(controller->doneMovingToPoint) << "the flight's completion ran";
  EXPECT_TRUE(fightingPanel->ActiveSelf());
  EXPECT_FALSE(objectTweenCompleted);
  EXPECT_LT(fade, 1.0f);
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 1) << "only the turn to the end view";

  Seconds(2.1);
  EXPECT_EQ(follow->target.Get(), &boss->Object());
  EXPECT_FALSE(objectTweenCompleted);
}

TEST_F(CameraFollowTest, TheShakeSequenceJittersForTwoTenthsThenSwitchesTheShakeOff) {
  ASSERT_TRUE(follow->StartSequence("CameraShake"));
  EXPECT_TRUE(shake->Enabled());
  EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
  // 11 frames are 0.183 s and 13 are 0.217 s, on either side of the 0.2 s wait.
  StepFrames(engine, 11);
  EXPECT_TRUE(shake->Enabled());
  StepFrames(engine, 2);
  EXPECT_FALSE(shake->Enabled());
}

TEST_F(CameraFollowTest, OverlappingShakesEndWhenTheFirstOneEnds) {
  follow->StartSequence("CameraShake");
  StepFrames(engine, 6);  // 0.1 s
  follow->StartSequence("CameraShake");
  EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f) << "the second shake renews the time";
  StepFrames(engine, 7);  // past the first wait, before the second
  EXPECT_FALSE(shake->Enabled());
  // 19 frames in all pass the end of the second wait at 18; its end must leave the shake off.
  StepFrames(engine, 6);
  EXPECT_FALSE(shake->Enabled());
}

}  // namespace
}  // namespace thumparo
