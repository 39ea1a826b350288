#include "app/bot/bot_menu.h"

#include "content/menu/menu_scene.h"
#include "foundation/pref_keys.h"
#include "menu/main_menu.h"
#include "menu/menu_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

constexpr double kSettleSeconds = 0.5;  // a player reads the panel first
constexpr double kRetapSeconds = 2.0;
constexpr int kCharacterPrice = 1000;  // the shop sells for strictly more cash than this

bool Owned(const PreferencesStore& prefs, int character) {
  return prefs.GetInt(CharacterOwnershipKey(character), 0) == character;
}

// The lowest character still locked when the cash buys one, else -1.
int CharacterToBuy(const PreferencesStore& prefs) {
  if (Read(prefs, keys::kTotalCash) <= kCharacterPrice) return -1;
  for (int k = 0; k < keys::kCharacterCount; ++k)
    if (!Owned(prefs, k)) return k;
  return -1;
}

// Whether the level selection offers "Level Number": it has a button for it (one a level scene)
// and the button is open, levels 1 to "Level Completed" - 1 being open. Before the selection
// first shows, both counters read 0 and it seeds them: level 1 of 2. Past the last level of the
// set the flow plays on from the saved scene, and so does the bot: "Level Number" stays on the
// last level then, while the saved scene moves on.
bool LevelOffered(const Engine& engine, const PreferencesStore& prefs) {
  const int level = Read(prefs, keys::kLevelNumberSelected);
  const int completed = Read(prefs, keys::kLevelCompleted);
  if (level == 0 && completed == 0) return true;
  const int last = LevelSceneCount(engine);
  if (level == last && Read(prefs, keys::kSavedScene) != std::to_string(level)) return false;
  return level >= 1 && level < completed && level <= last;
}

bool TakesPointer(const SceneObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<TextInput>() ||
         object.GetComponent<EventTrigger>();
}

// Where a tap would press `button`: its centre, when the button is usable and nothing above it
// takes the tap there.
bool ReachableAt(Engine& engine, const SceneObject& button, Vec2& at) {
  const Button* usable = button.GetComponent<Button>();
  const UiRect* rect = button.GetComponent<UiRect>();
  if (!usable || !usable->Usable() || !rect) return false;
  UiSystem& ui = engine.GetUi();
  at = ui.ScreenPositionOf(*rect);
  for (const SceneObject* hit = ui.RaycastTarget(at); hit; hit = hit->Parent()) {
    if (hit == &button) return true;
    if (TakesPointer(*hit)) return false;
  }
  return false;
}

}  // namespace

int CharactersOwned(const PreferencesStore& prefs) {
  int owned = 0;
  for (int k = 0; k < keys::kCharacterCount; ++k) owned += Owned(prefs, k) ? 1 : 0;
  return owned;
}

void BotMenu::OnLateFrame() {
  if (!MenuManager::instance && !MainMenu::instance) return;
  Engine& engine = GetEngine();
  if (releaseNext_) {
    engine.GetInput().Release(pointer_);
    releaseNext_ = false;
    return;
  }
  if (engine.GetAds().OverlayShown()) return;

  const PreferencesStore& prefs = GetPrefs();
  if (buying_ >= 0 && Owned(prefs, buying_)) {
    selecting_ = buying_;
    buying_ = -1;
  }
  if (selecting_ >= 0 && Read(prefs, keys::kCharacterIndex) == selecting_) selecting_ = -1;

  // In the order a player would look for them; the panels on show decide which are reachable.
  if (TapWhenReady("Accept_Privacy") || TapWhenReady("False_Back:NO_Money")) return;
  if (selecting_ >= 0 && TapWhenReady("Select_Char:" + std::to_string(selecting_))) return;
  if (const int character = CharacterToBuy(prefs); character >= 0) {
    if (TapWhenReady("Buy:" + std::to_string(character))) {
      buying_ = character;
      return;
    }
    if (TapWhenReady("Shop_Btn")) return;
  }
  if (TapWhenReady("Play_Btn_car") || TapWhenReady("Play_Btn")) return;
  // The level the flow would play next: from the level selection while it is unlocked, else
  // from the saved level on the start screen, which the mode panel leads to.
  // The shop leads to the level selection, which is left for the mode panel when it does not
  // offer the level (locked, or the flow playing on past the last level).
  const bool offered = LevelOffered(engine, prefs);
  if (TapWhenReady(offered ? "Mode_Levels" : "LoadScene:Start")) return;
  const int level = Read(prefs, keys::kLevelNumberSelected);
  if ((offered && TapWhenReady("SelectLevels:" + std::to_string(level))) ||
      TapWhenReady("BackLevel_Mode"))
    return;
  if (TapWhenReady("Play")) return;
  waitingFor_.Reset();
}

bool BotMenu::TapWhenReady(const std::string& name) {
  Engine& engine = GetEngine();
  SceneObject* button = engine.FindObject(name);
  Vec2 at;
  if (!button || !ReachableAt(engine, *button, at)) return false;
  const double now = GetTime().pacedRealTime;
  if (waitingFor_ != button) {
    waitingFor_ = button;
    seenAt_ = now;
  }
  if (now - seenAt_ < kSettleSeconds) return true;
  *out_ << "bot taps " << name << "\n";
  pointer_ = at;
  engine.GetInput().Press(pointer_);
  releaseNext_ = true;
  // A tap that did not take (the button still there a while later) is tried again.
  seenAt_ = now + kRetapSeconds;
  return true;
}

}  // namespace thumparo
