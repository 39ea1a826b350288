// The essentials holder every scene carries: "GameEssentials" with the saved-progress accessor,
// the scene loader and the sound manager (its effects source and its looping background music,
// which starts when the holder wakes) below it. The copy in a scene loaded later removes itself
// before anything below it wakes, so its music never starts.
#pragma once

namespace thumparo {

class Engine;
class SceneObject;

SceneObject& BuildEssentialsHolder(Engine& engine);

}  // namespace thumparo
