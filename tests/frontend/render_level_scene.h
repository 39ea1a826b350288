// A real level for the render tests and the bench: loaded through the engine with the game's
// scenes, started with a tap and run for a while, or played by the bot up to the fight view.
#pragma once

#include <memory>
#include <string>

#include "app/bot/bot.h"
#include "content/assets.h"
#include "content/game_scenes.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace thumparo::testing {

class RunningLevel {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  RunningLevel(const std::string& level, int width, int height)
      : engine_(std::make_unique<Engine>(EngineOptions{.scenes = GameScenes({SourceAssetsDir()}),
                                                       .screenWidth = width,
                                                       .screenHeight = height})) {
    loaded_ = engine_->LoadSceneNow(level);
  }

  bool Loaded() const { return loaded_; }
  Engine& GetEngine() { return *engine_; }

  // Taps to start (after the first frame has set the display up) and runs `frames` frames.
  void StartAndRun(int frames) {
    engine_->Step(kFrame);
    InGame::instance->TapToStart();
    Run(frames);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
  }

  // Lets the bot play until the fight panel opens (the camera has reached the fight view),
  // then `after` frames more; false if the fight never came within `limit` frames.
  bool PlayToFight(int after = 30, int limit = 120 * 60,
                   AutoplayStyle style = AutoplayStyle::Best) {
    SceneObject& watcher = engine_->CreateObject("Watchers");
    watcher.AddComponent<Bot>(style);
    for (int i = 0; i < limit; ++i) {
      engine_->Step(kFrame);
      const Ref<InGame>& display = InGame::instance;
      if (display && display->fightingPanel && display->fightingPanel->ActiveSelf()) {
        Run(after);
        return true;
      }
    }
    return false;
  }

 private:
  std::unique_ptr<Engine> engine_;
  bool loaded_ = false;
};

}  // namespace thumparo::testing
