// The menu scene "MenuManger", built in code at the 1080 x 1920 reference: what every scene
// carries (the essentials holder, the advert facade and its loader), the sharing object, and the
// menu canvas with MenuManager and its panels: the privacy panel, the main panel, the mode panel,
// the level selection (one button per level scene; the button of level k passes k and its lock
// overlay lies over it), the character shop, the settings with the name entry, the exit
// confirmation and the two loading panels. No panel is shown at start; MenuManager shows the
// privacy panel or the loading panel before its first frame. docs/scenes.md lists the names.
//
// The start screen (build index 1) is built by BuildStartScene (start_scene.cpp).
#pragma once

namespace thumparo {

class Engine;

void BuildMenuScene(Engine& engine);
void BuildStartScene(Engine& engine);

// How many level scenes follow the two menu scenes: the scenes "1", "2", … at build indices 2,
// 3, … in an unbroken run.
int LevelSceneCount(const Engine& engine);

}  // namespace thumparo
