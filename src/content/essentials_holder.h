// The essentials holder every scene carries: "GameEssentials" with the saved-progress accessor
// and the scene loader below it. The copy in a scene loaded later removes itself.
#pragma once

namespace thumparo {

class Engine;
class SceneObject;

SceneObject& BuildEssentialsHolder(Engine& engine);

}  // namespace thumparo
