// The on-screen notice of saved-progress problems, for the window build. Each notice of the
// preferences store ("Progress can't be saved: …") shows once, over everything else, for a few
// seconds of real time (a paused game does not hold it up); notices that come together show
// together. The notice is plain UI data on a canvas of its own: the front end draws it like any
// other widget. Kept across scene loads by Show().
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Text;

class PrefsNotice : public Component {
 public:
  static constexpr float kShowSeconds = 6;

  // Puts the notice on its own canvas in `engine`, kept across loads.
  static PrefsNotice& Show(Engine& engine);

  void OnFrame() override;

  // The notice showing now, empty when none is.
  std::string Showing() const;

 private:
  Ref<SceneObject> panel_;
  Ref<Text> text_;
  size_t shown_ = 0;
  float left_ = 0;
};

}  // namespace thumparo
