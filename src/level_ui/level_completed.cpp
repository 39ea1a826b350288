#include "level_ui/level_completed.h"

#include <charconv>

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "level/game_master.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "level_ui/level_flow.h"
#include "level_ui/panel_entrance.h"
#include "platform/core/engine.h"
#include "platform/math/math.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace thumparo {

namespace {
constexpr int kDiamondBonus = 10;
constexpr float kSmileySeconds = 0.25f;
}  // namespace

// from_chars takes a minus sign but no plus or leading space, so the minus is refused by hand, and
// the whole name must be consumed: "12" gives 12, "12b" gives nothing, "07" gives 7. A number too
// large for int gives nothing as well. The empty check comes before the look at sceneName[0].
std::optional<int> LevelNumberOf(std::string_view sceneName) {
  int number = 0;
  const char* end = sceneName.data() + sceneName.size();
  const auto [at, error] = std::from_chars(sceneName.data(), end, number);
  if (sceneName.empty() || sceneName[0] == '-' || error != std::errc() || at != end) return {};
  return number;
}

void LevelCompleted::DeclareOperations(Operations<LevelCompleted>& ops) {
  ops.Add("Next", &LevelCompleted::Next);
  ops.AddSequence("StartingAnimations", &LevelCompleted::StartingAnimations);
}

void LevelCompleted::OnCreate() {
  instance = this;
  simlyImg->sprite = smilies.at(static_cast<size_t>(GetRandom().Range(0, int(smilies.size()))));
  GameEssentials::instance->SHM->PlayLevelCompleteSound();
  StartSequence(StartingAnimations());
  ShowLadderStep();
}

void LevelCompleted::ShowLadderStep() {
  if (!ladderStepTxt) return;
  const GameMaster* gm = GameMaster::instance.Get();
  const PointCube* step =
      gm && gm->pointsGrade ? gm->pointsGrade->LandingStep(gm->kickPower) : nullptr;
  ladderStepTxt->Object().SetActive(step != nullptr);
  if (step) ladderStepTxt->text = "Boss landed on X" + step->beforeDot + "." + step->afterDot;
}

void LevelCompleted::OnFirstFrame() {
  // A name that is no number leaves 0, which names no scene; Next() then wraps.
  scenename = LevelNumberOf(SceneLoader::instance->GetCurrentSceneByName()).value_or(-1) + 1;
}

Sequence LevelCompleted::StartingAnimations() {
  return PanelEntrance(youwin, simlyImg, nextBtn, kSmileySeconds);
}

int LevelCompleted::LevelSceneAfter(int number) {
  Engine& engine = GetEngine();
  const int count = SceneLoader::instance->GetTotalScenesInBuildSettings();
  // With 60 scenes in the list, 59 is looked up by name, while 60 goes straight to the random
  // pick.
  if (number <= count - 1 && engine.SceneIndexOf(std::to_string(number)) >= 0) return number;
  // Past the end, or a number the list lacks: any level scene there is.
  std::vector<int> levels;
  for (const SceneEntry& scene : engine.Scenes())
    if (const std::optional<int> level = LevelNumberOf(scene.name)) levels.push_back(*level);
  if (levels.empty()) return number;
  return levels[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(levels.size())))];
}

void LevelCompleted::Next() {
  GameMaster& gm = *GameMaster::instance;
  SavedData& keys = *SavedData::instance;
  PreferencesStore& prefs = GetPrefs();
  gm.totalDiamonds = AddSaturating(gm.totalDiamonds, kDiamondBonus);
  prefs.SetInt(keys.totalDimaonds, gm.totalDiamonds);
  prefs.SetInt(keys.levelNumber, AddSaturating(keys.GetLevelNumber(), 1));
  scenename = LevelSceneAfter(scenename);
  // Pressed with the flow's next button, the flow's choice of level is where the game goes on
  // ("4" after the last level), so the start screen resumes there.
  const std::string going = FlowLevelLeavingTo();
  prefs.SetString(keys.savedScene, going.empty() ? std::to_string(scenename) : going);
  // Pressed together with the flow's next button, the flow's wait and choice of scene hold.
  if (FlowIsLeaving()) return;
  SceneLoader::instance->LoadScene(std::to_string(scenename));
}

}  // namespace thumparo
