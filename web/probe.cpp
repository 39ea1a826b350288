// What the page's tests ask the running game, from JavaScript: the scene, an object's state and
// where it is, a saved key. Read-only; the tests tap and drag as a player does.
//   Module.ccall('thumparo_probe', 'string', ['string', 'string'], [object, key])
// returns JSON: {"scene", "screen": [w, h], "advert": a full-screen advert is shown, "notices": the
// store's, "object":
// {"active", "screen": [x, y] (UI, y up), "world": [x, y, z], "sound": whether its sound source is
// heard now, as the scripts' expect-sound says (absent without a source)} or null, "pref": the
// key's number or text, or null}.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/ad_networks.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* thumparo_probe(const char* name, const char* key) {
  static std::string answer;
  using thumparo::Engine;
  nlohmann::json out = {{"scene", nullptr}, {"object", nullptr}, {"pref", nullptr}};
  Engine* engine = Engine::Current();
  if (engine) {
    out["scene"] = engine->ActiveSceneName();
    out["screen"] = {engine->ScreenWidth(), engine->ScreenHeight()};
    out["advert"] = engine->GetAds().OverlayShown();
    out["notices"] = engine->GetPrefs().Notices();
    if (name && *name) {
      if (thumparo::SceneObject* object = engine->FindObject(name)) {
        nlohmann::json found = {{"active", object->ActiveInHierarchy()}};
        const thumparo::Vec3 world = object->GetTransform().Position();
        found["world"] = {world.x, world.y, world.z};
        if (const auto* rect = object->GetComponent<thumparo::UiRect>()) {
          const thumparo::Vec2 at = engine->GetUi().ScreenPositionOf(*rect);
          found["screen"] = {at.x, at.y};
        }
        if (const auto* source = object->GetComponent<thumparo::AudioSource>())
          found["sound"] = source->IsActiveAndEnabled() && source->IsPlaying() && !source->mute &&
                           source->volume > 0;
        out["object"] = found;
      }
    }
    if (key && *key && engine->GetPrefs().HasKey(key)) {
      const auto& entries = engine->GetPrefs().Entries();
      const auto entry = entries.find(std::string_view(key));
      if (entry != entries.end()) {
        if (const int* number = std::get_if<int>(&entry->second))
          out["pref"] = *number;
        else
          out["pref"] = std::get<std::string>(entry->second);
      }
    }
  }
  answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return answer.c_str();
}
