/*
 * Publishes the track's end markers through a static instance on creation.
 */
#include "level/finish.h"

namespace thumparo {

void Finish::OnCreate() {
  instance = this;
}

}  // namespace thumparo
