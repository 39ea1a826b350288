// The fight's content in a built level: the boss from the level file, the ladder's templates,
// the heads-up display's widgets and buttons found by their names, and a fight tapped through
// to the ladder with a scripted pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/level/level_builder.h"
#include "level/boss.h"
#include "level/crown.h"
#include "level/game_master.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "level_ui/in_game.h"
#include "level_ui/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/plain_level.h"

namespace thumparo {
namespace {

// A short straight track: the stop point, the finish, and a boss of the given settings.
LevelData FightLevel(BossSettings boss) {
  LevelData level = testing::PlainLevel(
      "fight.json", {TrackPiece{0, 30, StopPointPiece{}}, TrackPiece{0, 40, FinishPiece{}}});
  level.boss = boss;
  return level;
}

class FightContentTest : public ::testing::Test {
 protected:
  // The three numbers are the boss's size, mulRate and damageRate, as the first test reads them
  // back. A derived fixture must pass its own values through here, because the scene is already
  // built by the time its constructor body runs.
  explicit FightContentTest(BossSettings boss = {2.5f, 0.6f, 0.3f})
      : level(FightLevel(boss)), engine(Options(level)) {
    EXPECT_TRUE(engine.LoadSceneNow("fight"));
    Frames(40);  // the ladder is built, the labels are filled
  }

  // Static, as it runs in the initializer list before the engine exists. The lambda keeps its own
  // copy of the level, so building the scene later does not lean on the reference passed in.
  static EngineOptions Options(const LevelData& data) {
    EngineOptions options;
    options.scenes.push_back({"fight", [data](Engine& e) { BuildLevelScene(e, data); }});
    return options;
  }

  // Steps a fixed sixtieth of a second at a time, so counts read as time: 40 frames are two thirds
  // of a second, 4 * 60 are four seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }
  // Any live object of that name, active or not.
  SceneObject* Named(const std::string& name) const {
    for (SceneObject* object : engine.AllObjects())
      if (object->Name() == name) return object;
    return nullptr;
  }

  // The order of these two matters: members are built as declared, and the engine's options are
  // made from the level.
  LevelData level;
  Engine engine;
};

TEST_F(FightContentTest, TheBossTakesItsSizeAndRatesFromTheLevel) {
  const Boss& boss = *Boss::instance;
  EXPECT_TRUE(boss.Object().CompareTag("Boss"));
  EXPECT_EQ(boss.mySize, Vec3(2.5f));
  EXPECT_FLOAT_EQ(boss.mulRate, 0.6f);
  EXPECT_FLOAT_EQ(boss.damageRate, 0.3f);
  // Health is mulRate times the length of the size vector, not its side: 2.5 on three axes has
  // length 4.33, and 0.6 of that is about 2.6.
  EXPECT_NEAR(boss.myHealth, 0.6f * 2.5f * std::sqrt(3.0f), 1e-4f);
  ASSERT_TRUE(boss.rb && boss.myCollider && boss.myCrown && boss.myAnimator && boss.skmr);
  EXPECT_TRUE(boss.rb->isKinematic);
  // The boss has two models and shows one at a time. The animated one is up at the start; losing
  // the fight swaps them, which the tapped fight checks.
  EXPECT_TRUE(boss.boss->ActiveSelf());
  EXPECT_FALSE(boss.ragDoll->ActiveSelf());
  EXPECT_TRUE(boss.ragDollRB);
  EXPECT_TRUE(boss.punchEffect_Left && boss.punchEffect_Right && boss.punchEffect_Middle);
}

TEST_F(FightContentTest, TheLaddersTemplatesBuildStepsWithABlockATriggerAndALabel) {
  const PointsGrade& ladder = *PointsGrade::instance;
  ASSERT_EQ(ladder.allCubes.size(), 10u);
  EXPECT_GE(ladder.dummyColors.size(), 5u);
  EXPECT_FALSE(ladder.allColors.empty());
  const float bossZ = Boss::instance->GetTransform().Position().z;
  EXPECT_GT(ladder.GetTransform().Position().z, bossZ) << "the ladder lies beyond the boss";
  for (const Ref<PointCube>& step : ladder.allCubes) {
    EXPECT_TRUE(step->mulX);
    const Collider* trigger = step->GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_NE(step->GetComponent<MeshRenderer>(), nullptr);
  }
  EXPECT_TRUE(ladder.wall && !ladder.wall->ActiveSelf());
  EXPECT_TRUE(ladder.wallCover && !ladder.wallCover->ActiveSelf());
}

// Each widget the display holds carries the name of its field.
TEST_F(FightContentTest, TheDisplaysWidgetsAreNamedAfterTheirFields) {
  const InGame& hud = *InGame::instance;
  const std::pair<const char*, const Component*> widgets[] = {
      {"lvlTxt", hud.lvlTxt.Get()},
      {"taptap", hud.taptap.Get()},
      {"totalDiamondsTxt", hud.totalDiamondsTxt.Get()},
      {"unlockKickPoweTxt", hud.unlockKickPoweTxt.Get()},
      {"unlockMultXPowerTxt", hud.unlockMultXPowerTxt.Get()},
      {"kickPowerTxt", hud.kickPowerTxt.Get()},
      {"multXPowerTxt", hud.multXPowerTxt.Get()},
      {"diamondsTxt", hud.diamondsTxt.Get()},
      {"partnersTxt", hud.partnersTxt.Get()},
      {"levelFillImg", hud.levelFillImg.Get()},
      {"handImg", hud.handImg.Get()},
      {"handImgII", hud.handImgII.Get()},
      {"playerHealthBar", hud.playerHealthBar.Get()},
      {"bossHealthBar", hud.bossHealthBar.Get()},
      {"powerUpFill", hud.powerUpFill.Get()},
      {"partnerImg", hud.partnerImg.Get()},
      {"flashImg", hud.flashImg.Get()},
  };
  for (const auto& [name, widget] : widgets) {
    // A missing widget ends the test at once, for the next line follows the pointer. A wrong name
    // is noted and the loop goes on to the others.
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_EQ(widget->Object().Name(), name);
  }
  EXPECT_EQ(hud.playingPanel->Name(), "playingPanel");
  EXPECT_EQ(hud.fightingPanel->Name(), "fightingPanel");
  EXPECT_EQ(UIManager::instance->ingameObj->Name(), "ingameObj");
  EXPECT_TRUE(hud.shouldHelp && hud.handImg->Object().ActiveSelf());
  EXPECT_FALSE(hud.flashImg->Enabled());
  EXPECT_EQ(hud.kickPowerTxt->text, "Lvl2");
  EXPECT_EQ(hud.unlockKickPoweTxt->text, "10");
}

// One kind of touch on one object: the object's name, how to reach the event that touch raises,
// and the operation it must call. An object that answers both press and release takes two rows.
struct ButtonCase {
  const char* object;
  std::function<const UiEvent*(const SceneObject&)> event;
  const char* operation;
};

void PrintTo(const ButtonCase& row, std::ostream* out) {
  *out << row.object << " " << row.operation;
}

// This and the two helpers below return null when the object lacks the component, so the test
// stops at its own check. The pointer leads into the component and is good only while the object
// lives.
const UiEvent* Click(const SceneObject& o) {
  const Button* button = o.GetComponent<Button>();
  return button ? &button->onClick : nullptr;
}
const UiEvent* Press(const SceneObject& o) {
  const EventTrigger* trigger = o.GetComponent<EventTrigger>();
  return trigger ? &trigger->onPress : nullptr;
}
const UiEvent* Release(const SceneObject& o) {
  const EventTrigger* trigger = o.GetComponent<EventTrigger>();
  return trigger ? &trigger->onRelease : nullptr;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class DisplayButtonTest : public FightContentTest,
                          public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DisplayButtonTest, EachButtonIsNamedAfterWhatItsPressLeadsTo) {
  const SceneObject* object = Named(GetParam().object);
  ASSERT_NE(object, nullptr);
  const UiEvent* event = GetParam().event(*object);
  ASSERT_NE(event, nullptr);
  // With a second binding the touch would set off more than the row names. The check also guards
  // the index below.
  ASSERT_EQ(event->Bindings().size(), 1u);
  EXPECT_EQ(event->Bindings()[0].target.Get(), InGame::instance.Get());
  EXPECT_EQ(event->Bindings()[0].operation, GetParam().operation);
}

// The power-up objects carry the name of what their release calls, so the press row of
// KickPowerUp_Up expects KickPowerUp_Down.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DisplayButtonTest,
    ::testing::Values(ButtonCase{"TapToStart", Click, "TapToStart"},
                      ButtonCase{"KickPowerUp_Up", Press, "KickPowerUp_Down"},
                      ButtonCase{"KickPowerUp_Up", Release, "KickPowerUp_Up"},
                      ButtonCase{"MultXPowerUp_Up", Press, "MultXPowerUp_Down"},
                      ButtonCase{"MultXPowerUp_Up", Release, "MultXPowerUp_Up"},
                      ButtonCase{"Deactivate_HelpingHand_II", Press, "Deactivate_HelpingHand_II"}));

TEST_F(FightContentTest, APurchaseButtonPressedWhereItShowsBuysAndTheStartTapHidesTheShop) {
  GameMaster& gm = *GameMaster::instance;
  gm.totalDiamonds = 25;
  UiSystem& ui = engine.GetUi();
  PointerInput& pointer = engine.GetInput();
  const Vec2 at = ui.ScreenPositionOf(*InGame::instance->kickButton);
  pointer.Press(at);
  // A step between press and release lets the display see the button held, which the scale of 0.8
  // shows. The purchase is looked for after the release.
  Frames(1);
  EXPECT_EQ(InGame::instance->kickButton->GetTransform().LocalScale(), Vec3(0.8f));
  pointer.Release(at);
  Frames(1);
  EXPECT_EQ(gm.kickPower, 3);
  EXPECT_EQ(InGame::instance->kickPowerTxt->text, "Lvl3");
  EXPECT_FALSE(PlayerManager::instance->startGame) << "the purchase does not start the run";

  const Vec2 middle(engine.ScreenWidth() / 2.0f, engine.ScreenHeight() / 2.0f);
  pointer.Press(middle);
  Frames(1);
  pointer.Release(middle);
  Frames(1);
  EXPECT_TRUE(PlayerManager::instance->startGame);
  EXPECT_FALSE(InGame::instance->kickButton->Object().ActiveInHierarchy());
  EXPECT_TRUE(InGame::instance->playingPanel->ActiveSelf());
}

// A weak boss the player beats in a few taps.
class TappedFightTest : public FightContentTest {
 protected:
  // By the health rule checked above, 0.4 times 1.73, the length of a vector of ones, gives about
  // 0.69, against 2.6 for the default boss.
  TappedFightTest() : FightContentTest({1.0f, 0.4f, 0.3f}) {}
};

TEST_F(TappedFightTest, APlayerTapsThroughTheFightToTheLadder) {
  PointerInput& pointer = engine.GetInput();
  const Vec2 middle(engine.ScreenWidth() / 2.0f, engine.ScreenHeight() / 2.0f);
  pointer.Press(middle);
  Frames(1);
  pointer.Release(middle);
  const InGame& hud = *InGame::instance;
  // Waits up to 480 frames, eight seconds, and stops as soon as the panel shows. The release above
  // has no step of its own; the first turn of this loop takes it in.
  for (int i = 0; i < 8 * 60 && !hud.fightingPanel->ActiveSelf(); ++i) Frames(1);
  ASSERT_TRUE(hud.fightingPanel->ActiveSelf()) << "the camera reached the fight view";
  Boss& boss = *Boss::instance;
  // A copy taken before the first blow, as the crown has fallen by the time its drop is measured.
  const Vec3 crownAt = boss.myCrown->GetTransform().Position();
  // Tap about four times a second until the boss is down.
  for (int i = 0; i < 20 * 60 && boss.myHealth > 0; ++i) {
    // A cycle of 15 frames at 60 a second makes four taps: down in frame 0, up in frame 1, idle
    // for the other 13. The loop gives up after twenty seconds.
    if (i % 15 == 0) pointer.Press(middle);
    if (i % 15 == 1) pointer.Release(middle);
    Frames(1);
  }
  ASSERT_LE(boss.myHealth, 0);
  EXPECT_FALSE(hud.handImgII->Object().ActiveSelf()) << "the first tap hid the hint";
  EXPECT_EQ(hud.bossHealthBar->FillAmount(), 0);
  Frames(4 * 60);
  EXPECT_EQ(UIManager::instance->Outcome(), 1);
  // Down on the step of the kick power, the rag doll in the animated model's place, the crown
  // on the floor behind.
  const PointCube& landing = *PointsGrade::instance->LandingStep(GameMaster::instance->kickPower);
  // No upgrade is bought in this test, so the kick power is still the starting 2, and the step it
  // picks reads X1.4. The two halves of the number are kept as text, here "1" and "4".
  EXPECT_EQ("X" + landing.beforeDot + "." + landing.afterDot, "X1.4");
  EXPECT_FALSE(boss.myCollider->Enabled());
  EXPECT_LT(glm::distance(boss.GetTransform().Position(), landing.GetTransform().Position()), 1.0f);
  EXPECT_EQ(boss.myActionState, Boss::ActionState::RagDoll);
  EXPECT_TRUE(boss.ragDoll->ActiveInHierarchy());
  EXPECT_FALSE(boss.boss->ActiveSelf());
  EXPECT_EQ(boss.ragDoll->GetComponentInChildren<SkinnedRenderer>()->SharedMaterial(),
            boss.skmr->Material())
      << "the rag doll wears the boss's colours";
  const Transform& crown = boss.myCrown->GetTransform();
  EXPECT_EQ(crown.Parent(), nullptr) << "the fallen crown stays behind";
  // The drop is measured from the crown's height before the fight, the distance from the landing
  // step: more than 1 lower, and more than 5 nearer the start of the track.
  EXPECT_LT(crown.Position().y, crownAt.y - 1);
  EXPECT_LT(crown.Position().z, landing.GetTransform().Position().z - 5);
}

}  // namespace
}  // namespace thumparo
