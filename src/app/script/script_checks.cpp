// The script lines that look at the game: expect-*; the waits are in script_waits.cpp, the
// lines that set the game up in script_setup.cpp.
#include <cmath>
#include <cstdio>
#include <deque>

#include "app/script/script_runner.h"
#include "app/script/script_words.h"
#include "content/characters.h"
#include "foundation/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

namespace thumparo {

namespace {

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

}  // namespace

namespace {

// The first object NAME that `has` is true of: an active one, or, when none is active, an
// inactive one (a label of a hidden panel still holds its text and colour).
template <class Has>
const SceneObject* FirstNamed(const Engine& engine, const std::string& name, Has has) {
  // Objects of the name that fail `has` are skipped, so a wrapper sharing its label's name does
  // not hide the label. An inactive match is only held back: an active one later in the list still
  // wins.
  const SceneObject* inactive = nullptr;
  for (const SceneObject* object : engine.AllObjects()) {
    if (object->Name() != name || !has(*object)) continue;
    if (object->ActiveInHierarchy()) return object;
    if (!inactive) inactive = object;
  }
  return inactive;
}

}  // namespace

// Judges one expect line at once, without waiting. A check that holds leaves no trace; a miss
// calls Fail with what was seen instead. For the active, pressable and sound lines, step.on is the
// wanted state, so one lookup serves both forms.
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
    case ScriptCommand::ExpectText:
      ExpectText(step);
      return;
    case ScriptCommand::ExpectPref:
      ExpectPref(step);
      return;
    case ScriptCommand::ExpectPressable: {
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
    case ScriptCommand::ExpectColour:
    case ScriptCommand::ExpectAlpha:
      ExpectColour(step);
      return;
    case ScriptCommand::ExpectShare:
      ExpectShare(step);
      return;
    default:
      return;
  }
}

namespace {

// Where an inactive object was looked at, the failure says so.
std::string Inactive(const SceneObject& object) {
  return object.ActiveInHierarchy() ? "" : " (inactive: " + WhyInactive(object) + ")";
}

}  // namespace

void ScriptRunner::ExpectText(const ScriptStep& step) {
  std::string text;
  const SceneObject* object =
      FirstNamed(engine_, step.name, [&](const SceneObject& o) { return ShownText(o, text); });
  if (!object) {
    const std::string absent = DescribeAbsence(engine_, step.name);
    Fail(step, absent.empty() ? "'" + step.name + "' shows no text" : absent);
    return;
  }
  // The search calls ShownText on each object of the name it tries, so text holds what the last of
  // them showed. When the first of two inactive labels is returned, that is the second one's text;
  // reading again gives the text of the object actually found.
  ShownText(*object, text);
  if (text != step.text)
    Fail(step, "'" + PathOf(*object) + "'" + Inactive(*object) + " shows " + QuotedWord(text));
}

namespace {

// The colour a widget is drawn in: its image's, else its label's; null when it has neither.
const Color* WidgetColour(const SceneObject& object) {
  if (const Image* image = object.GetComponent<Image>()) return &image->color;
  if (const Text* label = object.GetComponent<Text>()) return &label->color;
  return nullptr;
}

// Colours are compared as written to two decimals.
bool ChannelMatches(float seen, float wanted) {
  // Half of the last written digit, plus a little for float rounding: for a wanted 0.50, a seen
  // 0.504 matches and 0.51 does not.
  return std::abs(seen - wanted) <= 0.005f + 1e-6f;
}

std::string ColourText(const Color& colour) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", colour.r, colour.g, colour.b,
                colour.a);
  return text;
}

}  // namespace

void ScriptRunner::ExpectColour(const ScriptStep& step) {
  const SceneObject* object = FirstNamed(
      engine_, step.name, [](const SceneObject& o) { return WidgetColour(o) != nullptr; });
  if (!object) {
    const std::string absent = DescribeAbsence(engine_, step.name);
    Fail(step, absent.empty() ? "'" + step.name + "' has no image or label" : absent);
    return;
  }
  const Color& seen = *WidgetColour(*object);
  bool matches = true;
  if (step.command == ScriptCommand::ExpectAlpha) {
    matches = ChannelMatches(seen.a, step.colour.a);
  } else {
    // With step.on the alpha is compared as the fourth channel; without it, a widget of the right
    // red, green and blue passes however faded it is.
    for (int channel = 0; channel < (step.on ? 4 : 3); ++channel)
      matches = matches && ChannelMatches(seen[channel], step.colour[channel]);
  }
  if (!matches)
    Fail(step,
         "'" + PathOf(*object) + "'" + Inactive(*object) + " is drawn in " + ColourText(seen));
}

namespace {

// A Java string argument as the bridge's journal writes it ("text", quotes and backslashes
// escaped), read back; false for anything else (null, an object).
bool JavaText(const std::string& arg, std::string& text) {
  if (arg.size() < 2 || arg.front() != '"' || arg.back() != '"') return false;
  text.clear();
  for (size_t i = 1; i + 1 < arg.size(); ++i) {
    // Drops the backslash and keeps the character after it as it is, so an escaped quote becomes a
    // plain quote. The bound keeps the skip from landing on the closing quote.
    if (arg[i] == '\\' && i + 2 < arg.size()) ++i;
    text.push_back(arg[i]);
  }
  return true;
}

// What the Android share sheet was last opened with, read from the bridge's journal: the
// chooser's title and its send intent's extras, and whether the activity started it.
struct ShareSheet {
  std::string chooser;  // the chooser object's name, empty when none was made
  std::string title, subject, text;
  bool started = false;
};

// The first pass runs backwards to the latest createChooser call, whose result names the chooser
// and whose first argument names the send intent. The second collects the calls that mention those
// two names.
ShareSheet LastShareSheet(const std::deque<JavaCall>& journal) {
  ShareSheet sheet;
  std::string intent;
  for (auto call = journal.rbegin(); call != journal.rend(); ++call)
    if (call->kind == JavaCallKind::CallStatic && call->target == "android.content.Intent" &&
        call->member == "createChooser" && call->args.size() == 2) {
      sheet.chooser = call->result;
      intent = call->args[0];
      JavaText(call->args[1], sheet.title);
      break;
    }
  if (sheet.chooser.empty()) return sheet;
  // Starts from the beginning because extras can be put on the intent before the chooser is made.
  // Going forwards also lets a later putExtra of the same key replace an earlier one.
  for (const JavaCall& call : journal) {
    if (call.kind != JavaCallKind::Call) continue;
    if (call.member == "startActivity" && call.args.size() == 1 && call.args[0] == sheet.chooser)
      sheet.started = true;
    if (call.target != intent || call.member != "putExtra" || call.args.size() != 2) continue;
    std::string key;
    JavaText(call.args[0], key);
    if (key == "android.intent.extra.SUBJECT") JavaText(call.args[1], sheet.subject);
    if (key == "android.intent.extra.TEXT") JavaText(call.args[1], sheet.text);
  }
  return sheet;
}

}  // namespace

// A sheet can satisfy one line only: its chooser's name is kept in shareSeen_, and the next
// expect-share fails until a chooser with another name turns up. In the step, name holds the
// wanted title, text the subject and body the text.
void ScriptRunner::ExpectShare(const ScriptStep& step) {
  PlatformServices& platform = engine_.GetPlatform();
  const ShareSheet sheet = LastShareSheet(platform.Java().Journal());
  if (sheet.chooser.empty() || sheet.chooser == shareSeen_) {
    std::string why = sheet.chooser.empty()
                          ? "no share sheet was opened"
                          : "no share sheet was opened since the last expect-share";
    if (platform.Platform() != RuntimePlatform::Android)
      why += std::string(" (the platform is ") + RuntimePlatformName(platform.Platform()) +
             "; the share sheet is Android's: --platform android)";
    Fail(step, why);
    return;
  }
  // Marked before the contents are compared, so a sheet that fails below is not judged again by
  // the next expect-share.
  shareSeen_ = sheet.chooser;
  if (!sheet.started)
    Fail(step, "the chooser " + QuotedWord(sheet.title) + " was made but never started");
  else if (sheet.title != step.name)
    Fail(step, "the share sheet's title is " + QuotedWord(sheet.title));
  else if (sheet.subject != step.text)
    Fail(step, "the share sheet's subject is " + QuotedWord(sheet.subject));
  else if (sheet.text != step.body)
    Fail(step, "the share sheet's text is " + QuotedWord(sheet.text));
}

// First half of a movement check: it keeps the object and its position, and CheckMoving compares
// against them later. A second call replaces what is being watched.
void ScriptRunner::StartWatching(const ScriptStep& step) {
  watched_ = engine_.FindObject(step.name);
  if (!watched_) {
    Fail(step, DescribeAbsence(engine_, step.name));
    return;
  }
  watchedFrom_ = watched_->GetTransform().Position();
}

void ScriptRunner::CheckMoving(const ScriptStep& step) {
  if (!watched_) {
    Fail(step, "'" + step.name + "' went away while it was watched");
    return;
  }
  const Vec3 to = watched_->GetTransform().Position();
  // The straight distance between start and end, not the way covered: an object that went off and
  // came back counts as still.
  const float moved = glm::length(to - watchedFrom_);
  // With step.on movement is wanted. A drift of 0.0005 is below kStill, so it passes the line that
  // wants the object still and fails the one that wants it to move.
  if ((moved > kStill) == step.on) return;
  char text[96];
  if (step.on)
    std::snprintf(text, sizeof text, "stayed at (%.2f, %.2f, %.2f)", to.x, to.y, to.z);
  else
    std::snprintf(text, sizeof text, "moved %.2f from (%.2f, %.2f, %.2f)", moved, watchedFrom_.x,
                  watchedFrom_.y, watchedFrom_.z);
  Fail(step, "'" + PathOf(*watched_) + "' " + text);
}

// linksSeen_ lasts between calls and moves on with each line printed, so a link is reported once.
// With three links opened and linksSeen_ at 2, just the third is written. This relies on the list
// only growing.
void ScriptRunner::ReportLinks() {
  const std::vector<std::string>& links = engine_.GetPlatform().OpenedUrls();
  for (; linksSeen_ < links.size(); ++linksSeen_)
    out_ << "link opened: " << links[linksSeen_] << "\n";
}

void ScriptRunner::ExpectSound(const ScriptStep& step) {
  const AudioSource* source = nullptr;
  // The assignment has to stay last in the condition: it then runs only for a live, active object
  // of the name, and source is non-null after the loop only if the search broke off at one.
  for (SceneObject* object : engine_.AllObjects())
    if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == step.name &&
        (source = object->GetComponent<AudioSource>()))
      break;
  if (!source) {
    const std::string absent = DescribeAbsence(engine_, step.name);
    Fail(step, absent.empty() ? "'" + step.name + "' has no sound source" : absent);
    return;
  }
  // Null stands for audible. The first test that applies is the one told, so a muted source with
  // nothing playing is reported as playing nothing. Only the source's own state and settings are
  // asked.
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
  const SkinnedRenderer* body = object->GetComponentInChildren<SkinnedRenderer>();
  if (!body) {
    Fail(step, "'" + PathOf(*object) + "' has no figure on it or below it");
    return;
  }
  // Goes from the figure back to the character that has it. Null means none has, and then the line
  // fails whatever name it expected.
  const CharacterLook* wearing = CharacterWearing(body->figure);
  if (wearing && wearing->name == step.text) return;
  Fail(step, "'" + PathOf(body->Object()) + "' wears " +
                 (wearing ? wearing->name : std::string("a look no character of the shop wears")));
}

void ScriptRunner::ExpectPref(const ScriptStep& step) {
  const PreferencesStore& prefs = engine_.GetPrefs();
  // Shown on a failure only. An unstored key can still pass, since the value read is then the
  // default from the key table.
  const char* unstored = prefs.HasKey(step.name) ? "" : " (not stored: the game reads its default)";
  const KeyInfo* key = FindKey(step.name);  // the parser let known keys through only
  // step.on picks the type: a string is compared with step.text, otherwise a whole number with
  // step.number. An unstored number with default 0 fails a line that wants 1.
  if (step.on) {
    const std::string value = prefs.GetString(step.name, key ? key->stringDefault : "");
    if (value != step.text) Fail(step, step.name + " is " + QuotedWord(value) + unstored);
    return;
  }
  const int value = prefs.GetInt(step.name, key ? key->intDefault : 0);
  if (value != step.number) Fail(step, step.name + " is " + std::to_string(value) + unstored);
}

}  // namespace thumparo
