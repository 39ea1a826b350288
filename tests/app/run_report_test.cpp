// The run report's lines, on a level built in code and a player placed by the test.
#include "app/run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "content/game_scenes.h"
#include "level/enemy.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "support/plain_level.h"
#include "support/program_run.h"

namespace thumparo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A short track with a floor button at x 4 and, 20 further on, the closed gate it opens.
LevelData ButtonLevel() {
  return testing::PlainLevel(
      "button.json",
      {{4, 30, ButtonPiece{20, 15}}, {0, 90, StopPointPiece{}}, {0, 100, FinishPiece{}}});
}

class ButtonReportTest : public ::testing::TestWithParam<bool> {};

TEST_P(ButtonReportTest, SaysTheButtonOpensTheGateOnlyWhenItWasPressed) {
  const bool pressed = GetParam();
  EngineOptions options;
  options.scenes.push_back(LevelScene("button", ButtonLevel()));
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("button"));
  std::ostringstream out;
  engine.CreateObject("RunReport").AddComponent<RunReport>(out);
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  };
  const auto placePlayer = [&](Vec3 at) {
    PlayerManager::instance->GetTransform().SetPosition(at);
    frames(5);
  };
  frames(20);  // the contact rules take their references
  if (pressed) placePlayer(Vec3(4, 0, 30));
  placePlayer(Vec3(-3, 0, 50));  // through the gate, or into it

  if (pressed) {
    EXPECT_THAT(out.str(), HasSubstr("button opens the gate"));
    EXPECT_THAT(out.str(), Not(HasSubstr("crash")));
  } else {
    EXPECT_THAT(out.str(), HasSubstr("crash into an obstacle"));
    EXPECT_THAT(out.str(), Not(HasSubstr("button opens the gate")));
  }
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonReportTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Pressed" : "Untouched"; });

// A member leaves the crowd however it goes: touched by the runner, or switched off by other
// code after a long quiet stretch in which nothing else changed. One that went and came back in
// the same frame was never gone.
TEST(CrowdReportTest, SaysEveryMemberThatLeavesOnce) {
  EngineOptions options;
  options.scenes.push_back(
      LevelScene("crowd", testing::PlainLevel("crowd.json", {{0, 30, CrowdPiece{"Pink"}},
                                                             {-4, 60, CrowdPiece{"Green", 2}},
                                                             {0, 90, StopPointPiece{}},
                                                             {0, 100, FinishPiece{}}})));
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("crowd"));
  std::ostringstream out;
  engine.CreateObject("RunReport").AddComponent<RunReport>(out);
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  };
  frames(20);  // the contact rules take their references
  PlayerManager::instance->GetTransform().SetPosition(Vec3(0, 0, 30));
  frames(5);
  EXPECT_THAT(out.str(), HasSubstr("crowd +1 (Pink)"));

  std::vector<SceneObject*> green;
  for (Enemy* member : engine.FindObjectsOfType<Enemy>()) green.push_back(&member->Object());
  ASSERT_EQ(green.size(), 2u);
  frames(120);
  out.str("");
  green[0]->SetActive(false);
  green[1]->SetActive(false);
  green[1]->SetActive(true);
  frames(1);
  EXPECT_EQ(out.str().find("crowd"), out.str().rfind("crowd")) << out.str();
  EXPECT_THAT(out.str(), HasSubstr("crowd -1 (Green)"));
}

// The report looks only at the members whose flag changed, while the engine still knows which
// changed; past that, at every member. Either way a member switched off among many other changes
// in one frame is said once, and the others not at all.
class CrowdAmongChangesTest : public ::testing::TestWithParam<int> {};

TEST_P(CrowdAmongChangesTest, SaysTheMemberSwitchedOffOnce) {
  const int otherChanges = GetParam();
  EngineOptions options;
  options.scenes.push_back(
      LevelScene("crowd", testing::PlainLevel("crowd.json", {{-4, 60, CrowdPiece{"Green", 3}},
                                                             {0, 90, StopPointPiece{}},
                                                             {0, 100, FinishPiece{}}})));
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("crowd"));
  std::ostringstream out;
  engine.CreateObject("RunReport").AddComponent<RunReport>(out);
  SceneObject& other = engine.CreateObject("Other");
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  };
  frames(20);
  std::vector<SceneObject*> members;
  for (Enemy* member : engine.FindObjectsOfType<Enemy>()) members.push_back(&member->Object());
  ASSERT_EQ(members.size(), 3u);

  out.str("");
  for (int i = 0; i < otherChanges / 2; ++i) {
    other.SetActive(false);
    other.SetActive(true);
  }
  members[1]->SetActive(false);
  for (int i = 0; i < otherChanges / 2; ++i) {
    other.SetActive(false);
    other.SetActive(true);
  }
  frames(1);
  EXPECT_EQ(testing::CountOf(out.str(), "crowd -1 (Green)"), 1) << out.str();
  frames(3);
  EXPECT_EQ(testing::CountOf(out.str(), "crowd"), 1) << "said once: " << out.str();

  members[1]->SetActive(true);  // back, and off again a frame later: a second leave
  frames(1);
  members[1]->SetActive(false);
  frames(1);
  EXPECT_EQ(testing::CountOf(out.str(), "crowd -1 (Green)"), 2) << out.str();
}

INSTANTIATE_TEST_SUITE_P(OtherChanges, CrowdAmongChangesTest,
                         ::testing::Values(0, 100, 2 * Engine::kActiveSelfChangesKept),
                         [](const auto& p) { return "Others" + std::to_string(p.param); });

}  // namespace
}  // namespace thumparo
