// A small panel built in code for the script runner's tests, and a way to play a script on it
// from before the panel is built.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/script_log.h"
#include "app/script/script_runner.h"
#include "content/characters.h"
#include "menu/sharing.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

// Runs something a number of frames from now, as the game's delayed reactions do.
class Later : public Component {
 public:
  void After(int frames, std::function<void()> then) {
    frames_ = frames;
    then_ = std::move(then);
  }
  void OnFrame() override {
    if (frames_ > 0 && --frames_ == 0) then_();
  }

 private:
  int frames_ = 0;
  std::function<void()> then_;
};

// Writes down where the pointer is in each frame it is held or let go.
class PointerLog : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnFrame() override {
    const PointerInput& pointer = GetEngine().GetInput();
    if (pointer.Held() || pointer.ReleasedThisFrame())
      journal->push_back((pointer.ReleasedThisFrame() ? "up " : "at ") +
                         std::to_string(static_cast<int>(pointer.Position().x)));
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() : engine(Options()) { log.Watch(engine.GetLog()); }

  EngineOptions Options() {
    EngineOptions options;
    options.scenes = {{"Panel", [this](Engine& e) { BuildPanel(e); }}, {"Other", {}}};
    return options;
  }

  UiRect& Widget(Engine& e, Transform& parent, const std::string& name, Vec2 at,
                 Vec2 size = {300, 120}) {
    UiRect& rect = e.CreateObject(name, &parent).AddComponent<UiRect>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }

  Button& AddButton(Engine& e, Transform& parent, const std::string& name, Vec2 at) {
    UiRect& rect = Widget(e, parent, name, at);
    rect.Object().AddComponent<Image>();
    Button& button = rect.Object().AddComponent<Button>();
    button.onClick.AddListener([this, name] { journal.push_back(name + " clicked"); });
    return button;
  }

  // Buttons free, covered, hidden, stiff, shrunk and below the screen; a styled text field; two
  // labels; a pointer recorder; a sound source with nothing to play; a runner dressed as Tank.
  // Buttons that act a few frames late: Leave asks the game to close, Open shows the drawer
  // (and its label) with a log line; Reload loads the panel again, Share opens the share sheet.
  // A faded flash.
  void BuildPanel(Engine& e) {
    ++builds;
    Transform& canvas = Canvas::Create(e, "Canvas").GetTransform();
    AddButton(e, canvas, "Go", {-300, 500});
    AddButton(e, canvas, "Covered", {300, 500});
    Widget(e, canvas, "Curtain", {300, 500}, {400, 200}).Object().AddComponent<Image>();
    UiRect& drawer = Widget(e, canvas, "Drawer", {0, 0}, {1080, 400});
    AddButton(e, drawer.GetTransform(), "Hidden", {0, 0});
    drawer.Object().SetActive(false);
    AddButton(e, canvas, "Stiff", {300, 200}).interactable = false;
    AddButton(e, canvas, "Shrunk", {-300, 200}).GetTransform().SetLocalScale(Vec3(0));
    AddButton(e, canvas, "Below", {0, -1200});
    UiRect& field = Widget(e, canvas, "Field", {0, -300});
    field.Object().AddComponent<Image>();
    TextInput& input = field.Object().AddComponent<TextInput>();
    input.SetText("old");
    field.Object().AddComponent<Text>();  // the style it draws in, as the menu's name field has
    input.onEndEdit.AddListener([this, &input] { journal.push_back("typed " + input.Text()); });
    Widget(e, canvas, "Caption", {0, -600}).Object().AddComponent<Text>().text = "Hello";
    Widget(e, canvas, "Greeting", {0, -700}).Object().AddComponent<Text>().text =
        e.GetPrefs().GetString("Name", "nobody");
    e.CreateObject("Pointer").AddComponent<PointerLog>().journal = &pointer;
    e.CreateObject("Tune").AddComponent<AudioSource>();
    Transform& runner = e.CreateObject("Runner").GetTransform();
    e.CreateObject("Model", &runner).AddComponent<SkinnedRenderer>().figure =
        FigureLookOf(Characters()[2]);

    Widget(e, drawer.GetTransform(), "Note", {0, 100}).Object().AddComponent<Text>().text = "Later";
    Later& later = e.CreateObject("Later").AddComponent<Later>();
    AddButton(e, canvas, "Leave", {-300, -850}).onClick.AddListener([&e, &later] {
      later.After(3, [&e] { e.GetPlatform().RequestQuit(); });
    });
    AddButton(e, canvas, "Open", {300, -850}).onClick.AddListener([&e, &later, &drawer] {
      later.After(5, [&e, d = Ref<SceneObject>(&drawer.Object())] {
        d->SetActive(true);
        e.GetLog().Info("drawer opened");
      });
    });
    AddButton(e, canvas, "Reload", {-300, 800}).onClick.AddListener([&e] { e.LoadScene("Panel"); });
    Andriod_Sharing& sharing = e.CreateObject("Sharing").AddComponent<Andriod_Sharing>();
    AddButton(e, canvas, "Share", {300, 800}).onClick.AddListener([&sharing] {
      sharing.OnAndroid_TextSharing_Click();
    });
    Image& flash = Widget(e, canvas, "Flash", {0, 350}, {100, 40}).Object().AddComponent<Image>();
    flash.color = Color(1, 0.5f, 0, 0.85f);
    flash.raycastTarget = false;
  }

  // Plays `text` from before the panel is built; the failure, empty when every line held.
  std::string Play(const std::string& text) {
    ParsedScript parsed = ParseScript(text, "t.script");
    EXPECT_TRUE(parsed.problems.None()) << DescribeProblems("t.script", parsed.problems);
    ScriptRunner runner(engine, parsed.script, log, out);
    runner.Open();
    if (engine.ActiveSceneIndex() < 0) engine.LoadSceneNow("Panel");
    for (int frames = 0; runner.BeforeFrame() && frames < 10000; ++frames) {
      engine.Step(1.0 / 60.0);
      runner.AfterFrame();
    }
    return runner.Failure();
  }

  Engine engine;
  std::ostringstream out;
  ScriptLog log{out};
  std::vector<std::string> journal;
  std::vector<std::string> pointer;
  int builds = 0;  // of the panel
};

}  // namespace thumparo
