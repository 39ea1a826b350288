// The script lines that look at the game (until-*, expect-*) or set it up (autoplay, ads,
// set-pref, dump-prefs).
#include <cstdio>

#include "ads/primary_ads_loader.h"
#include "app/bot.h"
#include "app/script_log.h"
#include "app/script_runner.h"
#include "content/characters.h"
#include "foundation/pref_keys.h"
#include "platform/ads/ad_networks.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

namespace thumparo {

namespace {

// Puts a backslash before quotes and backslashes, so the end of the text stays recognisable: a"b
// is written as "a\"b".
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// A key as a script word: quoted only when it must be.
std::string Word(const std::string& text) {
  // A hash needs quotes only as the first character, so a#b stays bare. An empty key is quoted
  // because it would otherwise leave no word at all.
  const bool plain =
      !text.empty() && text[0] != '#' && text.find_first_of(" \t\"\\") == std::string::npos;
  return plain ? text : Quoted(text);
}

// The text an object shows: its text input's, else its label's; false when it has neither. A
// field's label only styles what the field draws, so the field's text comes first.
bool ShownText(const SceneObject& object, std::string& text) {
  if (const TextInput* input = object.GetComponent<TextInput>()) {
    text = input->Text();
    return true;
  }
  if (const Text* label = object.GetComponent<Text>()) {
    text = label->text;
    return true;
  }
  return false;
}

const KeyInfo* FindKey(const std::string& name) {
  for (const KeyInfo& key : KeyTable())
    if (key.name == name) return &key;
  return nullptr;
}

constexpr float kStill = 1e-3f;  // world units an object may drift and still count as still

template <class T, class... Rest>
void ForceEach(bool loaded, const std::shared_ptr<T>& ad, const Rest&... rest) {
  // An ad that was never created, or that is on the screen right now, is left as it is.
  if (ad && !ad->IsShowing()) {
    if (loaded && !ad->IsLoaded()) ad->ForceLoaded();
    if (!loaded) ad->ForceUnloaded();
  }
  // Handles one ad per call and passes on the rest. The compile-time test ends the recursion; a
  // plain if would still need an overload that takes no ad.
  if constexpr (sizeof...(rest) > 0) ForceEach(loaded, rest...);
}

}  // namespace

// Tells whether an until-* line has got what it waits for. The log case goes through Consume, not
// a plain lookup, so asking may change the log's state. Commands that wait for nothing count as
// met at once.
bool ScriptRunner::Condition(const ScriptStep& step) {
  switch (step.command) {
    case ScriptCommand::UntilScene:
      return engine_.ActiveSceneName() == step.name;
    case ScriptCommand::UntilActive:
      return engine_.FindObject(step.name) != nullptr;
    case ScriptCommand::UntilLog:
      return log_.Consume(step.name);
    default:
      return true;
  }
}

// The counterpart of Condition for the same three commands: it words what is still the case while
// the condition is unmet.
std::string ScriptRunner::StillSeen(const ScriptStep& step) const {
  switch (step.command) {
    case ScriptCommand::UntilScene:
      return "the scene is still \"" + engine_.ActiveSceneName() + "\"";
    case ScriptCommand::UntilActive:
      return DescribeAbsence(engine_, step.name);
    case ScriptCommand::UntilLog:
      return "no line holds " + Quoted(step.name);
    default:
      return {};
  }
}

// Checks an expect-* line against the present frame and calls Fail on a mismatch. For the commands
// that come in two forms, step.on picks the positive one, so a line fails either because something
// is absent or because it is there.
void ScriptRunner::Expect(const ScriptStep& step) {
  switch (step.command) {
    case ScriptCommand::ExpectScene:
      if (engine_.ActiveSceneName() != step.name)
        Fail(step, "the scene is \"" + engine_.ActiveSceneName() + "\"");
      return;
    case ScriptCommand::ExpectActive: {
      const SceneObject* object = engine_.FindObject(step.name);
      if (step.on && !object) Fail(step, DescribeAbsence(engine_, step.name));
      if (!step.on && object) Fail(step, "'" + PathOf(*object) + "' is active");
      return;
    }
    case ScriptCommand::ExpectText: {
      bool seen = false;
      std::string text;
      // Takes the first active object of the name that shows a text, so a namesake without any,
      // such as a plain container, does not spoil the check.
      for (SceneObject* object : engine_.AllObjects())
        if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == step.name &&
            ShownText(*object, text)) {
          seen = true;
          break;
        }
      if (!seen) {
        // An empty description means that an active object of the name exists, which leaves the
        // missing text as the reason.
        const std::string absent = DescribeAbsence(engine_, step.name);
        Fail(step, absent.empty() ? "'" + step.name + "' shows no text" : absent);
      } else if (text != step.text) {
        Fail(step, "'" + step.name + "' shows " + Quoted(text));
      }
      return;
    }
    case ScriptCommand::ExpectPref:
      ExpectPref(step);
      return;
    case ScriptCommand::ExpectPressable: {
      // The target's object is set only when a press would really arrive, so the negative form
      // also passes for a button that is merely covered or off the screen.
      const PressTarget target = FindPressTarget(engine_, step.name, PressKind::Button);
      if (step.on && !target.object) Fail(step, target.problem);
      if (!step.on && target.object)
        Fail(step, "'" + PathOf(*target.object) + "' can be pressed at " +
                       ViewportText(engine_, target.screen));
      return;
    }
    case ScriptCommand::ExpectSound:
      ExpectSound(step);
      return;
    case ScriptCommand::ExpectFigure:
      ExpectFigure(step);
      return;
    default:
      return;
  }
}

// Remembers the object and where it stands. CheckMoving later compares against this, so it has to
// run first.
void ScriptRunner::StartWatching(const ScriptStep& step) {
  watched_ = engine_.FindObject(step.name);
  if (!watched_) {
    Fail(step, DescribeAbsence(engine_, step.name));
    return;
  }
  watchedFrom_ = watched_->GetTransform().Position();
}

void ScriptRunner::CheckMoving(const ScriptStep& step) {
  // The object may have been destroyed since StartWatching, which fails the line whether it
  // expected movement or not.
  if (!watched_) {
    Fail(step, "'" + step.name + "' went away while it was watched");
    return;
  }
  const Vec3 to = watched_->GetTransform().Position();
  // The straight distance between the two positions, not the path travelled: an object that went
  // out and came back counts as still.
  const float moved = glm::length(to - watchedFrom_);
  // One comparison serves both forms. A drift of 0.0005 is below the limit of 0.001, so it passes
  // when stillness was expected and fails when movement was.
  if ((moved > kStill) == step.on) return;
  char text[96];
  if (step.on)
    std::snprintf(text, sizeof text, "stayed at (%.2f, %.2f, %.2f)", to.x, to.y, to.z);
  else
    std::snprintf(text, sizeof text, "moved %.2f from (%.2f, %.2f, %.2f)", moved, watchedFrom_.x,
                  watchedFrom_.y, watchedFrom_.z);
  Fail(step, "'" + PathOf(*watched_) + "' " + text);
}

// linksSeen_ keeps its value between calls, so each opened link is printed once, in the order of
// opening.
void ScriptRunner::ReportLinks() {
  const std::vector<std::string>& links = engine_.GetPlatform().OpenedUrls();
  for (; linksSeen_ < links.size(); ++linksSeen_)
    out_ << "link opened: " << links[linksSeen_] << "\n";
}

void ScriptRunner::ExpectSound(const ScriptStep& step) {
  // The assignment inside the loop's condition is meant: the loop stops at the first active object
  // of the name that has a source, and passing over one without leaves this null.
  const AudioSource* source = nullptr;
  for (SceneObject* object : engine_.AllObjects())
    if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == step.name &&
        (source = object->GetComponent<AudioSource>()))
      break;
  if (!source) {
    const std::string absent = DescribeAbsence(engine_, step.name);
    Fail(step, absent.empty() ? "'" + step.name + "' has no sound source" : absent);
    return;
  }
  // The first reason that applies is kept, from the source itself down to its volume; null means
  // that it can be heard. Both forms of the line are decided by this one value.
  const char* silence = !source->IsActiveAndEnabled() ? "its source is disabled"
                        : !source->IsPlaying()        ? "nothing plays on it"
                        : source->mute                ? "it is muted"
                        : source->volume <= 0         ? "its volume is 0"
                                                      : nullptr;
  if (step.on && silence) Fail(step, "'" + step.name + "' is silent: " + silence);
  if (!step.on && !silence) {
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.2f", source->volume);
    Fail(step, "'" + step.name + "' is playing at volume " + volume);
  }
}

void ScriptRunner::ExpectFigure(const ScriptStep& step) {
  const SceneObject* object = engine_.FindObject(step.name);
  if (!object) {
    Fail(step, DescribeAbsence(engine_, step.name));
    return;
  }
  // The renderer may sit on a child, so the failure text below gives the path of the object that
  // carries the figure and not of the one named in the script.
  const SkinnedRenderer* body = object->GetComponentInChildren<SkinnedRenderer>();
  if (!body) {
    Fail(step, "'" + PathOf(*object) + "' has no figure on it or below it");
    return;
  }
  const CharacterLook* wearing = CharacterWearing(body->figure);
  // A look that belongs to no character comes back as null and fails the line with a text of its
  // own.
  if (wearing && wearing->name == step.text) return;
  Fail(step, "'" + PathOf(body->Object()) + "' wears " +
                 (wearing ? wearing->name : std::string("a look no character of the shop wears")));
}

void ScriptRunner::ExpectPref(const ScriptStep& step) {
  const PreferencesStore& prefs = engine_.GetPrefs();
  // Added to a failure so that a default is not mistaken for a saved value. A missing number whose
  // default is 1, checked against 0, is reported as 1 with this note.
  const char* unstored = prefs.HasKey(step.name) ? "" : " (not stored: the game reads its default)";
  const KeyInfo* key = FindKey(step.name);  // the parser let known keys through only
  // Here step.on tells the type, not a negation: set for a text, clear for a whole number. SetPref
  // reads it the same way.
  if (step.on) {
    const std::string value = prefs.GetString(step.name, key ? key->stringDefault : "");
    if (value != step.text) Fail(step, step.name + " is " + Quoted(value) + unstored);
    return;
  }
  const int value = prefs.GetInt(step.name, key ? key->intDefault : 0);
  if (value != step.number) Fail(step, step.name + " is " + std::to_string(value) + unstored);
}

void ScriptRunner::SetPref(const ScriptStep& step) {
  PreferencesStore& prefs = engine_.GetPrefs();
  if (step.on)
    prefs.SetString(step.name, step.text);
  else
    prefs.SetInt(step.name, step.number);
}

// Starts with the script's file and line, so several dumps in one run can be told apart. The type
// is written out because a number and a text of the same digits would look alike.
void ScriptRunner::DumpPrefs(const ScriptStep& step) {
  out_ << script_.file << ":" << step.line << ": dump-prefs in scene \""
       << engine_.ActiveSceneName() << "\"\n";
  for (const auto& [key, value] : engine_.GetPrefs().Entries()) {
    if (const int* number = std::get_if<int>(&value))
      out_ << "  " << Word(key) << " int " << *number << "\n";
    else
      out_ << "  " << Word(key) << " string " << Quoted(std::get<std::string>(value)) << "\n";
  }
}

void ScriptRunner::SetAutoplay(bool on) {
  const std::vector<Bot*> bots = engine_.FindObjectsOfType<Bot>();
  if (on) {
    // Asking twice leaves the bot that is already there, so two of them do not fight over the
    // pointer.
    if (!bots.empty()) return;
    SceneObject& bot = engine_.CreateObject("Bot");
    bot.AddComponent<Bot>();
    // Without this the bot would go with its scene at the next load and autoplay would stop after
    // one level.
    engine_.KeepAcrossLoads(bot);
    return;
  }
  // The bots were gathered into a list beforehand, so destroying them does not disturb the search.
  for (Bot* bot : bots) engine_.DestroyImmediate(bot->Object());
  // A finger the bot held down comes off the screen with it.
  engine_.GetInput().Release(engine_.GetInput().Position());
}

void ScriptRunner::SetAdverts(bool ready) {
  adverts_ = ready;
  AdNetworks& ads = engine_.GetAds();
  AdSimulationSettings& simulation = ads.Simulation();
  // The fill rate decides how later loads turn out; the forcing further down deals with adverts
  // that exist already.
  simulation.fillRate = ready ? 1.0 : 0.0;
  if (ready) {
    // Set before the pending loads are finished, so these already complete under the new values.
    // Switching adverts off leaves the delay as it is.
    simulation.loadDelaySeconds = 0;
    ads.FinishLoadsNow();
  }
  if (const Ref<PrimaryAdsLoader> loader = PrimaryAdsLoader::instance())
    ForceEach(ready, loader->interstitial, loader->rewardBasedVideo, loader->bannerView);
  SecondaryAdKit& secondary = ads.Secondary();
  // The second network is touched only once it has been initialized, and then both of its
  // placements are switched together.
  if (secondary.IsInitialized())
    for (const char* placement :
         {SecondaryAdKit::kDefaultPlacement, SecondaryAdKit::kRewardedPlacement})
      secondary.ForceReady(placement, ready);
}

}  // namespace thumparo
