// Sharing: an invitation with the game's store page link through the Android share sheet, and the
// developer's social-media page in the browser.
//
// OnAndroid_TextSharing_Click starts ShareAndroidText, which waits for the end of the frame and
// then, through the Java bridge, builds a send intent ("android.content.Intent", setAction
// ACTION_SEND, setType "text/plain", EXTRA_SUBJECT `subject`, EXTRA_TEXT `body`) and starts the
// chooser "Share Via" from the running activity. Each tap shares anew. On any other platform no
// share sheet opens: the sequence writes one log line saying so and opens `body`, the link it
// would have shared, in the browser instead. OniOSTextSharingClick does
// nothing anywhere. A failing Java call is one error line; the player sees no sheet.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class Andriod_Sharing : public Component {
 public:
  static inline Ref<Andriod_Sharing> instance;
  static void DeclareOperations(Operations<Andriod_Sharing>& ops);

  void OnCreate() override;

  void OnAndroid_TextSharing_Click();
  void OniOSTextSharingClick();
  void LIKE_US();

  Sequence ShareAndroidText();

 private:
  std::string subject = "Hey,Please Install Thumparo and compete with me";
  std::string body;  // the game's store page link, from the build's settings
};

}  // namespace thumparo
