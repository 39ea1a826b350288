// Pointer listeners for any widget (an image, a label, a button): press, release and click,
// with the same rules as a button's but no interactable switch and no selection. On a button's
// object both the button and the trigger hear each event.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace thumparo {

class EventTrigger final : public Component {
 public:
  UiEvent onPress;
  UiEvent onRelease;
  UiEvent onClick;
};

}  // namespace thumparo
