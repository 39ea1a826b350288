// The on-screen notice of problems the player should know of, for the window build: each notice
// of the preferences store ("Progress can't be saved: …") and of the platform ("Could not open the
// link: https://…") shows once, over everything else, for a few seconds of real time (a paused
// game does not hold it up); notices that come together show together, the newest few of them.
// The notice is plain UI data on a canvas of its own that takes no taps: the front end draws it
// like any other widget. Kept across scene loads by Show().
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Text;

class PlayerNotice : public Component {
 public:
  static constexpr float kShowSeconds = 6;

  // Puts the notice on its own canvas in `engine`, kept across loads.
  static PlayerNotice& Show(Engine& engine);

  void OnFrame() override;

  // The notice showing now, empty when none is.
  std::string Showing() const;

 private:
  Ref<SceneObject> panel_;
  Ref<Text> text_;
  size_t storeShown_ = 0;
  size_t platformShown_ = 0;
  float left_ = 0;
};

}  // namespace thumparo
