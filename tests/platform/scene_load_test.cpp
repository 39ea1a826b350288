/*
 * Runs scene loads and component searches on a real Engine. LoadSceneNow() switches at once, while
 * LoadScene() and LoadSceneAsync() only accept a request that the next Step() carries out, so the
 * tests look at the engine both before and after a step. An unknown scene is refused and leaves
 * the current one in place.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace thumparo {
namespace {

// A scene's build index is its place in this list, counted from 0, so "Second" is 1.
EngineOptions TwoScenes() {
  EngineOptions options;
  options.scenes.push_back({"First", [](Engine& engine) {
                              engine.CreateObject("first-only");
                              engine.KeepAcrossLoads(engine.CreateObject("survivor"));
                            }});
  options.scenes.push_back({"Second", [](Engine& engine) { engine.CreateObject("second-only"); }});
  return options;
}

TEST(SceneLoadTest, SurvivorsStayAndEverythingElseGoes) {
  Engine engine(TwoScenes());
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  // A Ref tests false once its object is destroyed, so it can be asked after the load, when a
  // plain pointer would dangle.
  Ref<SceneObject> survivor(engine.FindObject("survivor"));
  Ref<SceneObject> firstOnly(engine.FindObject("first-only"));

  ASSERT_TRUE(engine.LoadScene("Second"));
  EXPECT_TRUE(firstOnly) << "a load takes effect at the end of the frame";
  engine.Step(1.0 / 60.0);
  EXPECT_FALSE(firstOnly);
  EXPECT_TRUE(survivor);
  EXPECT_NE(engine.FindObject("second-only"), nullptr);
  EXPECT_EQ(engine.ActiveSceneName(), "Second");
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  EXPECT_EQ(engine.SceneCount(), 2);
}

TEST(SceneLoadTest, LoadsByBuildIndex) {
  Engine engine(TwoScenes());
  ASSERT_TRUE(engine.LoadSceneNow(1));
  EXPECT_EQ(engine.ActiveSceneName(), "Second");
}

TEST(SceneLoadTest, UnknownNameOrIndexKeepsTheCurrentScene) {
  Engine engine(TwoScenes());
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  EXPECT_FALSE(engine.LoadScene("Third"));
  EXPECT_FALSE(engine.LoadScene(7));
  EXPECT_FALSE(engine.LoadSceneAsync("first"));  // names are case-sensitive
  // The step gives a wrongly accepted request the chance to take effect; without it the scene
  // would look unchanged either way.
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(engine.ActiveSceneName(), "First");
  EXPECT_NE(engine.FindObject("first-only"), nullptr);
  EXPECT_TRUE(engine.GetLog().ContainsFragment("\"Third\" couldn't be loaded"));
  EXPECT_TRUE(engine.GetLog().ContainsFragment("build index 7 couldn't be loaded"));
}

TEST(SceneLoadTest, AsyncLoadTakesEffectAtTheEndOfTheFrame) {
  Engine engine(TwoScenes());
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  ASSERT_TRUE(engine.LoadSceneAsync("Second"));
  EXPECT_EQ(engine.ActiveSceneName(), "First");
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(engine.ActiveSceneName(), "Second");
}

class Counter : public Component {
 public:
  int* found = nullptr;
};

TEST(FindTest, FindsActiveComponentsInEveryLoadedScene) {
  Engine engine;
  engine.CreateObject("a").AddComponent<Counter>();
  SceneObject& hidden = engine.CreateObject("hidden");
  hidden.AddComponent<Counter>();
  hidden.SetActive(false);
  SceneObject& parent = engine.CreateObject("parent");
  auto& nested = engine.CreateObject("nested", &parent.GetTransform()).AddComponent<Counter>();
  // Two of the three count: the one on "a" and the nested one. The third sits on an inactive
  // object.
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 2u);
  EXPECT_EQ(parent.GetComponentInChildren<Counter>(), &nested);
  // The search includes the object it starts from. It skips the inactive one unless true is
  // passed, as on the next line.
  EXPECT_EQ(hidden.GetComponentInChildren<Counter>(), nullptr);
  EXPECT_NE(hidden.GetComponentInChildren<Counter>(true), nullptr);
}

}  // namespace
}  // namespace thumparo
