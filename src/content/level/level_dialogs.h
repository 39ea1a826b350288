// The level flow's dialogs, built in code at the 1080 x 1920 reference on a canvas above the
// heads-up display: the run overlay, the pause, rate, level-complete, level-failed and loading
// dialogs, and the level flow (Game_Manager_ZOR) that owns them. The screen before the run is the
// heads-up display's start screen, which gets the flow's play button. Every button's object is
// named after the first operation its press runs, every widget a component holds after its field
// (docs/scenes.md lists them). None of the dialogs is shown at start; the flow shows them.
#pragma once

#include "platform/math/math.h"

namespace thumparo {

class Game_Manager_ZOR;
class Transform;
struct LevelBuild;

// The result dialogs (level_result_dialogs.cpp): each holds its panel (LevelCompleted,
// LevelFailed), which the panel switcher gets as levelcompleteObj and levelfailObj.
void BuildLevelCompleteDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow);
void BuildLevelFailDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow);

namespace dialog_colors {
inline constexpr Color kGo{0.30f, 0.78f, 0.38f, 1};        // play, resume, next
inline constexpr Color kAgain{1.0f, 0.62f, 0.18f, 1};      // retry
inline constexpr Color kAway{0.30f, 0.55f, 0.95f, 1};      // menu, later
inline constexpr Color kQuiet{0.62f, 0.64f, 0.70f, 1};     // no thanks
inline constexpr Color kShade{0.02f, 0.03f, 0.08f, 0.6f};  // behind a dialog
inline constexpr Color kInk{0.16f, 0.17f, 0.22f, 1};
}  // namespace dialog_colors

}  // namespace thumparo
