/*
 * Checks how the engine changes scenes and how objects and components are looked up. Scenes are
 * given to the engine as pairs of a name and a function that fills the scene, and can be loaded by
 * name or by position in that list. LoadSceneNow acts at once, while LoadScene and LoadSceneAsync
 * only take effect when the frame ends, so those tests call Step before they look at the result.
 * Refused loads must leave the current scene alone and log why.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/recorder.h"

namespace thumparo {
namespace {

// The order of the list gives the build indices: First is 0 and Second is 1. First makes one
// object that goes with its scene and one that is kept across loads.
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
  // Held as Refs, since these turn null when their object is destroyed; the test can then ask
  // about both objects after the load without touching freed memory.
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
  // The list holds two scenes, so 7 is past its end.
  EXPECT_FALSE(engine.LoadScene(7));
  EXPECT_FALSE(engine.LoadSceneAsync("first"));  // names are case-sensitive
  // Runs a whole frame so that a load wrongly left pending by one of the refusals would take
  // effect and show in the checks below.
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(engine.ActiveSceneName(), "First");
  EXPECT_NE(engine.FindObject("first-only"), nullptr);
  EXPECT_TRUE(engine.GetLog().ContainsFragment("\"Third\" couldn't be loaded"));
  EXPECT_TRUE(engine.GetLog().ContainsFragment("build index 7 couldn't be loaded"));
}

// An unknown name is refused with the scene list: whole while it is short, else its first and
// last few names and its size.
struct SceneListCase {
  const char* name;
  int levels;  // scenes "1", "2", … after the menu and the start screen; -1: no scenes at all
  const char* listed;
};

class UnknownSceneTest : public ::testing::TestWithParam<SceneListCase> {};

TEST_P(UnknownSceneTest, ListsTheSceneList) {
  EngineOptions options;
  if (GetParam().levels >= 0) {
    options.scenes.push_back({"MenuManger", [](Engine&) {}});
    options.scenes.push_back({"Start", [](Engine&) {}});
  }
  // With levels at -1 neither this loop nor the block above adds anything, which gives the empty
  // list; with 0 there would still be two scenes.
  for (int level = 1; level <= GetParam().levels; ++level)
    options.scenes.push_back({std::to_string(level), [](Engine&) {}});
  Engine engine(std::move(options));
  EXPECT_FALSE(engine.LoadScene("Level 4"));
  EXPECT_EQ(engine.GetLog().Lines().back().text,
            "Scene \"Level 4\" couldn't be loaded: it is not in the scene list (" +
                std::string(GetParam().listed) + "); the current scene stays");
}

// Two named scenes come before the levels, so 10 levels make 12 names, still listed whole. 40
// levels make 42, shortened to the first four, the last three and the total.
INSTANTIATE_TEST_SUITE_P(
    Lists, UnknownSceneTest,
    ::testing::Values(SceneListCase{"Empty", -1, "no scenes"},
                      SceneListCase{"Short", 1, "\"MenuManger\", \"Start\", \"1\""},
                      SceneListCase{"LongestShownWhole", 10,
                                    "\"MenuManger\", \"Start\", \"1\", \"2\", \"3\", \"4\", \"5\", "
                                    "\"6\", \"7\", \"8\", \"9\", \"10\""},
                      SceneListCase{
                          "Long", 40,
                          "42 scenes: \"MenuManger\", \"Start\", \"1\", \"2\", …, \"38\", "
                          "\"39\", \"40\""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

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
  // Two are found, on "a" and on "nested"; the one on the deactivated object is left out.
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 2u);
  EXPECT_EQ(parent.GetComponentInChildren<Counter>(), &nested);
  EXPECT_EQ(hidden.GetComponentInChildren<Counter>(), nullptr);
  // Passing true includes inactive objects, and the search covers the object itself as well as its
  // children.
  EXPECT_NE(hidden.GetComponentInChildren<Counter>(true), nullptr);
}

}  // namespace
}  // namespace thumparo
