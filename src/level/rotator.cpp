#include "level/rotator.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace thumparo {

void Rotator::OnFrame() {
  GetTransform().RotateLocal(Vec3(0, speed * GetTime().frameTime, 0));
}

}  // namespace thumparo
