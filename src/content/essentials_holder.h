// The essentials holder every scene carries: "GameEssentials" with the saved-progress accessor,
// the scene loader and the sound manager (its effects source and its looping background music,
// which starts when the holder wakes) below it. The copy in a scene loaded later removes itself
// before anything below it wakes, so its music never starts.
#pragma once

namespace thumparo {

class Engine;
class GameEssentials;
class SceneObject;

SceneObject& BuildEssentialsHolder(Engine& engine);

// The holder that is live once the scene being built wakes: the surviving one or, in the first
// scene, the one just built there (not awake yet). Null when there is none. What a scene binds to
// the holder's parts (the music, the scene loader) must go to this one, since a later scene's
// own copy removes itself.
GameEssentials* LiveEssentials(Engine& engine);

}  // namespace thumparo
