/*
 * Lets one holder claim the shared instance and outlive scene loads; a later one destroys its
 * object.
 */
#include "foundation/game_essentials.h"

#include "platform/core/engine.h"

namespace thumparo {

void GameEssentials::OnCreate() {
  if (instance && instance.Get() != this) {
    GetEngine().DestroyImmediate(Object());
    return;
  }
  instance = this;
  GetEngine().KeepAcrossLoads(Object());
}

}  // namespace thumparo
