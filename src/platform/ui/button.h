// A button: its UiRect catches the pointer. A press over it calls onPress and selects it; the
// release calls onRelease, and onClick when the pointer is still over it. A button that is not
// interactable calls nothing and is not selected, but still blocks what lies under it.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace thumparo {

class Button final : public Component {
 public:
  bool interactable = true;
  UiEvent onClick;
  UiEvent onPress;
  UiEvent onRelease;

  // Interactable, enabled and on an active object.
  bool Usable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace thumparo
