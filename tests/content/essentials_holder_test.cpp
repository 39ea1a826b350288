#include "content/essentials_holder.h"

#include <gtest/gtest.h>

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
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
  EXPECT_EQ(SavedData::instance.Get(), first->sd.Get());

  ASSERT_TRUE(engine.LoadSceneNow("B"));
  EXPECT_EQ(CountHolders(engine), 1);
  EXPECT_EQ(GameEssentials::instance.Get(), first);
  EXPECT_EQ(SavedData::instance.Get(), first->sd.Get()) << "the copy's accessor never ran";
  EXPECT_EQ(SceneLoader::instance->GetCurrentSceneByName(), "B");
}

TEST(EssentialsHolderTest, DestroyingTheHolderLetsTheNextOneTakeItsPlace) {
  Engine engine(ScenesWithHolders());
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  engine.DestroyImmediate(GameEssentials::instance->Object());
  EXPECT_FALSE(GameEssentials::instance);
  ASSERT_TRUE(engine.LoadSceneNow("Bare"));
  EXPECT_EQ(CountHolders(engine), 0);
  ASSERT_TRUE(engine.LoadSceneNow("C"));
  EXPECT_EQ(CountHolders(engine), 1);
  ASSERT_TRUE(GameEssentials::instance);
  EXPECT_TRUE(GameEssentials::instance->SL);
}

}  // namespace
}  // namespace thumparo
