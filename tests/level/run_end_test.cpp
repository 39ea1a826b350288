// A run always ends: with the size off the normal step's grid after the rainbow, long lava and
// a wrong crowd cannot shrink the player through its lower size, and it still reaches the fight.
#include <gtest/gtest.h>

#include "tiny_level.h"

namespace thumparo::testing {
namespace {

TEST(RunEndTest, LavaAndAWrongCrowdAfterTheRainbowLeaveTheSizeAtItsMinimum) {
  TinyLevel level;
  level.Start();
  // A short rainbow from the start, and two members taken in it: +0.02 each.
  level.inGame->RaindowPowerUp();
  level.inGame->powerUpFill->SetFillAmount(0.2f);
  level.AddMember("Green", Vec3(0, 1, 6));
  level.AddMember("Yellow", Vec3(0, 1, 9));
  // Then thirty units of lava with four wrong members on it, then the end of the track.
  level.AddLava(60, 30);
  for (const float z : {50.0f, 55.0f, 60.0f, 65.0f}) level.AddMember("Green", Vec3(0, 1, z));
  level.AddStopPoint(85);
  level.AddFinishTrigger(95);

  const CapsuleCollider& trigger = *level.player->GetComponentInChildren<CapsuleCollider>();
  float smallest = 2;
  for (int frame = 0; frame < 60 * 12 && !level.controller->doneMovingToPoint; ++frame) {
    level.Frames(1);
    smallest = std::min(smallest, level.Size().x);
    ASSERT_GE(level.gm->partnersPowerUpCount, 0) << "at frame " << frame;
    ASSERT_GT(trigger.GetTransform().TransformPoint(trigger.center).y, 0.5f)
        << "the player's trigger stays above the ground, at frame " << frame;
  }
  EXPECT_FALSE(level.inGame->powerUpFilled);
  EXPECT_EQ(level.Size(), Vec3(1)) << "six steps down from 1.04 end on the lower size";
  EXPECT_EQ(smallest, 1.0f);
  EXPECT_EQ(level.gm->partnersCount, 0);
  EXPECT_TRUE(level.controller->doneMovingToPoint) << "the player reached the fight spot";
  EXPECT_EQ(level.boss->myActionState, Boss::ActionState::Fighting);
}

}  // namespace
}  // namespace thumparo::testing
