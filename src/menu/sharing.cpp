/*
 * Sends the invitation out of the game: a tap starts a sequence that passes subject and body to
 * Android's chooser, or opens body alone on another platform. OnCreate has to run before the first
 * share, since it fills body. LIKE_US stands apart from this and reads its link from the settings
 * at each press.
 */
#include "menu/sharing.h"

#include "platform/bridge/android_java.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {
constexpr const char* kIntentClass = "android.content.Intent";
}  // namespace

void Andriod_Sharing::DeclareOperations(Operations<Andriod_Sharing>& ops) {
  ops.Add("OnAndroid_TextSharing_Click", &Andriod_Sharing::OnAndroid_TextSharing_Click);
  ops.Add("OniOSTextSharingClick", &Andriod_Sharing::OniOSTextSharingClick);
  ops.Add("LIKE_US", &Andriod_Sharing::LIKE_US);
  ops.AddSequence("ShareAndroidText", &Andriod_Sharing::ShareAndroidText);
}

void Andriod_Sharing::OnCreate() {
  instance = this;
  body = GetEngine().GetSettings().links.storePage;
}

void Andriod_Sharing::OnAndroid_TextSharing_Click() {
  StartSequence(ShareAndroidText());
}

void Andriod_Sharing::OniOSTextSharingClick() {}

void Andriod_Sharing::LIKE_US() {
  GetEngine().GetPlatform().OpenUrl(GetEngine().GetSettings().links.socialMediaPage);
}

Sequence Andriod_Sharing::ShareAndroidText() {
  co_await WaitEndOfFrame{};
  const RuntimePlatform platform = GetEngine().GetPlatform().Platform();
  if (platform != RuntimePlatform::Android) {
    // No share sheet here: the link that would be shared opens instead, for the player to pass on.
    GetLog().Info(std::string("Sharing opens the Android share sheet; none on ") +
                  RuntimePlatformName(platform) + ", so the shared link opens instead");
    GetEngine().GetPlatform().OpenUrl(body);
    co_return;
  }
  // The class wrapper gives the static constants and createChooser; the object is the new intent
  // that the calls below fill.
  AndroidJavaClass intentClass(kIntentClass);
  AndroidJavaObject intentObject(kIntentClass);
  // In Java these setters return the intent itself, so each call names an object as its return
  // type. The results can be dropped because intentObject already holds the change.
  intentObject.Call<AndroidJavaObject>("setAction",
                                       intentClass.GetStatic<std::string>("ACTION_SEND"));
  intentObject.Call<AndroidJavaObject>("setType", "text/plain");
  intentObject.Call<AndroidJavaObject>(
      "putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), subject);
  intentObject.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                                       body);
  AndroidJavaClass player(kPlayerActivityClass);
  const AndroidJavaObject currentActivity = player.GetStatic<AndroidJavaObject>("currentActivity");
  const AndroidJavaObject chooser =
      intentClass.CallStatic<AndroidJavaObject>("createChooser", intentObject, "Share Via");
  // Started from the activity now running, with the chooser wrapped around the intent.
  currentActivity.Call("startActivity", chooser);
}

}  // namespace thumparo
