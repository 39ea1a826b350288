/*
 * Checks that one essentials holder, with its managers and its music, lives on through scene
 * loads. Scenes A, B and C each build a holder, so loading a second one brings a copy that must be
 * gone when the load returns, without having taken over the static instance pointers or started
 * its music. Bare builds none, which shows whether a holder was carried over or newly made. Those
 * pointers are shared by the whole process, so each test begins with a load in an engine of its
 * own.
 */
#include "content/essentials_holder.h"

#include <gtest/gtest.h>

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

EngineOptions ScenesWithHolders() {
  EngineOptions options;
  for (const char* name : {"A", "B", "C"})
    options.scenes.push_back({name, [](Engine& engine) { BuildEssentialsHolder(engine); }});
  options.scenes.push_back({"Bare", [](Engine&) {}});
  return options;
}

int CountHolders(Engine& engine) {
  return static_cast<int>(engine.FindObjectsOfType<GameEssentials>().size());
}

TEST(EssentialsHolderTest, TheFirstHolderStaysThroughLoads) {
  Engine engine(ScenesWithHolders());
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  GameEssentials* first = GameEssentials::instance.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->sd);
  // The accessor has to point into this holder, not merely be set.
  EXPECT_EQ(SavedData::instance.Get(), first->sd.Get());

  ASSERT_TRUE(engine.LoadSceneNow("B"));
  EXPECT_EQ(CountHolders(engine), 1);
  EXPECT_EQ(GameEssentials::instance.Get(), first);
  EXPECT_EQ(SavedData::instance.Get(), first->sd.Get()) << "the copy's accessor never ran";
  // The loader that survived must follow the change of scene, although it was built with A.
  EXPECT_EQ(SceneLoader::instance->GetCurrentSceneByName(), "B");
}

TEST(EssentialsHolderTest, DestroyingTheHolderLetsTheNextOneTakeItsPlace) {
  Engine engine(ScenesWithHolders());
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  // Destroyed at once, not at the end of a frame, so the instance must already be empty on the
  // next line.
  engine.DestroyImmediate(GameEssentials::instance->Object());
  EXPECT_FALSE(GameEssentials::instance);
  // With the old holder gone, a scene that builds none leaves the count at 0; the one counted
  // after C is therefore new.
  ASSERT_TRUE(engine.LoadSceneNow("Bare"));
  EXPECT_EQ(CountHolders(engine), 0);
  ASSERT_TRUE(engine.LoadSceneNow("C"));
  EXPECT_EQ(CountHolders(engine), 1);
  ASSERT_TRUE(GameEssentials::instance);
  EXPECT_TRUE(GameEssentials::instance->SL);
}

// Counts by clip name over the audio system's list of plays, so a second start of the same music
// would show as 2.
int CountPlaysOf(Engine& engine, const std::string& clip) {
  const auto& plays = engine.GetAudio().Plays();
  return static_cast<int>(
      std::count_if(plays.begin(), plays.end(), [&](auto& play) { return play.clip == clip; }));
}

TEST(EssentialsHolderTest, CarriesTheSoundManagerWithLoopingMusicAndEveryCueClip) {
  Engine engine(ScenesWithHolders());
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  GameEssentials* essentials = GameEssentials::instance.Get();
  ASSERT_TRUE(essentials && essentials->SHM);
  EXPECT_EQ(essentials->Object().Components().at(1).get(), essentials)
      << "first after the transform, so a copy goes before anything below it wakes";
  SoundHapticManager& manager = *essentials->SHM;
  EXPECT_EQ(SoundHapticManager::instance.Get(), &manager);
  EXPECT_TRUE(manager.GetTransform().IsChildOf(essentials->GetTransform()));
  for (const AudioClipPtr* clip :
       {&manager.levelComplete, &manager.levelFail, &manager.confettinBlast, &manager.punching,
        &manager.kicking, &manager.diamondCollecting, &manager.collectingHuman, &manager.powerUp,
        &manager.powerDown, &manager.colorChange, &manager.powerIncrease})
    EXPECT_TRUE(*clip);
  EXPECT_TRUE(manager.bgAS->IsPlaying()) << "the music starts on its own";
  EXPECT_TRUE(manager.bgAS->loop);
  // Cues have a source of their own, which stays silent until one is played.
  EXPECT_FALSE(manager.audioSource->IsPlaying());

  // Half a second of play moves the music off its start; at position 0 a restart could not be told
  // from music running on.
  testing::StepFrames(engine, 30);
  const double musicAt = manager.bgAS->PlaybackSeconds();
  ASSERT_TRUE(engine.LoadSceneNow("B"));
  EXPECT_EQ(CountPlaysOf(engine, "bgMusic"), 1) << "the copy's music never started";
  EXPECT_EQ(SoundHapticManager::instance.Get(), &manager);
  // Compared without a step in between, so the load itself must neither move nor restart the
  // music.
  EXPECT_DOUBLE_EQ(manager.bgAS->PlaybackSeconds(), musicAt) << "the music runs on, uncut";
}

}  // namespace
}  // namespace thumparo
