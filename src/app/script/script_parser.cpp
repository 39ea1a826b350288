/*
 * Turns a script's text into a list of steps and a list of problems. ParseScript cuts the text
 * into lines and has each split into words; ReadStep then finds the command's row in the table,
 * checks the word count and hands the words to that row's reader. Readers fill the step and report
 * through the returned text: empty means good, while any other text becomes a problem at that line
 * and the step is dropped. Kept steps are announced to ScriptBlocks one by one, and Finish closes
 * the pass after the last line.
 */
#include "app/script/script_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/script/script_blocks.h"
#include "app/script/script_words.h"
#include "content/characters.h"
#include "foundation/pref_keys.h"
#include "platform/data/decimal.h"
#include "platform/input/key_input.h"

namespace thumparo {

namespace {

constexpr double kLongestSeconds = 24 * 60 * 60;  // a longer wait is a slip of the keyboard
constexpr double kDefaultUntilSeconds = 30;
constexpr double kDefaultQuitSeconds = 5;  // the menu's exit closes a second after the press

std::string Said(const std::string& word) {
  return "'" + ShortenedWord(word) + "'";
}

// The nearest of `names` to `word` within two edits, for a "did you mean"; null when none is.
template <class Names, class NameOf>
const auto* Nearest(const std::string& word, const Names& names, NameOf nameOf) {
  // The result points into `names`, so the container must outlive it. On a tie the earlier entry
  // stays, because only a smaller distance replaces it.
  const typename Names::value_type* nearest = nullptr;
  size_t best = 3;  // suggest only close misspellings
  for (const auto& known : names) {
    const std::string_view name = nameOf(known);
    // The difference in length is a lower bound on the edits: "tp" against "screenshot" differs by
    // 8, so the costlier EditDistance is skipped. The bound tightens as `best` falls.
    const size_t apart =
        word.size() > name.size() ? word.size() - name.size() : name.size() - word.size();
    if (apart >= best) continue;  // at least that many edits: not worth measuring
    if (const size_t distance = EditDistance(word, name); distance < best) {
      best = distance;
      nearest = &known;
    }
  }
  return nearest;
}

std::optional<double> Number(const std::string& word) {
  double value = 0;
  if (!ParseDecimal(word, value)) return {};
  return value;
}

// Builds one step from the words after the command; returns a problem text, empty when good.
using StepReader = std::function<std::string(const std::vector<std::string>&, ScriptStep&)>;

// `least` and `most` are checked by ReadStep before `read` runs, so a reader may index its
// required words without looking, but must test the size for an optional one. `usage` is also read
// word by word to name a missing argument, so its words must stand in argument order.
struct CommandDefinition {
  const char* name;
  ScriptCommand command;
  const char* usage;  // the words after the command, as the docs write them
  size_t least;
  size_t most;
  StepReader read;
};

// Converts a word to whole frames, rounding to the nearest: 0.25 gives 15, and 0.008 (0.48 of a
// frame) gives 0. Callers that need at least one frame must therefore test the result, not the
// word. `frames` keeps its old value when the word is refused.
std::string ReadSeconds(const std::string& word, const char* what, int64_t& frames) {
  const std::optional<double> seconds = Number(word);
  if (!seconds) return std::string(what) + " must be a number of seconds, got " + Said(word);
  if (*seconds < 0) return std::string(what) + " must not be negative, got " + Said(word);
  // The cast to int makes the message read 86400, where to_string of a double would add six
  // decimals.
  if (*seconds > kLongestSeconds)
    return std::string(what) + " must be at most " + std::to_string(int(kLongestSeconds)) +
           " seconds, got " + Said(word);
  frames = std::llround(*seconds * kScriptFramesPerSecond);
  return {};
}

// The optional SECONDS of an until-command at `index`.
std::string ReadTimeout(const std::vector<std::string>& words, size_t index, ScriptStep& step) {
  // The default of 1800 frames goes in first, and a given word then overwrites it. `index` counts
  // from the first word after the command: 1 where a NAME or TEXT comes first, 0 where SECONDS
  // stands alone.
  step.frames = std::llround(kDefaultUntilSeconds * kScriptFramesPerSecond);
  return words.size() > index ? ReadSeconds(words[index], "SECONDS", step.frames) : std::string();
}

std::string ReadCoordinate(const std::string& word, const char* what, float& out) {
  const std::optional<double> value = Number(word);
  if (!value) return std::string(what) + " must be a number from 0 to 1, got " + Said(word);
  if (*value < 0 || *value > 1)
    return std::string(what) + " must lie from 0 to 1 (a share of the screen), got " + Said(word);
  out = static_cast<float>(*value);
  return {};
}

// A colour's channel, from 0 to 1 as the game's colours are.
std::string ReadChannel(const std::string& word, const char* what, float& out) {
  const std::optional<double> value = Number(word);
  if (!value || *value < 0 || *value > 1)
    return std::string(what) + " must be a number from 0 to 1, got " + Said(word);
  out = static_cast<float>(*value);
  return {};
}

std::string ReadChoice(const std::string& word, const char* yes, const char* no, bool& out) {
  // The match is exact, so "On" is refused for "on". `out` is written only once the word is known
  // to be one of the two.
  if (word != yes && word != no)
    return "expected " + std::string(yes) + " or " + no + ", got " + Said(word);
  out = word == yes;
  return {};
}

std::string ReadName(const std::string& word, const char* what, std::string& out) {
  // A quoted "" reaches here as an empty word. It has to be refused for a log text, since an empty
  // string is found in every line.
  if (word.empty()) return std::string(what) + " must not be empty";
  out = word;
  return {};
}

// A character of the shop, by the name its card shows.
std::string ReadCharacter(const std::string& word, std::string& out) {
  // Names are gathered along the way only for the message; a match returns before the list is
  // used.
  std::string names;
  for (const CharacterLook& character : Characters()) {
    if (character.name == word) {
      out = word;
      return {};
    }
    names += (names.empty() ? "" : ", ") + character.name;
  }
  return "unknown character " + Said(word) + " (the shop's: " + names + ")";
}

const KeyInfo* FindKey(const std::string& name) {
  for (const KeyInfo& key : KeyTable())
    if (key.name == name) return &key;
  return nullptr;
}

// A preference's KEY, and its VALUE of the key's own type.
std::string ReadPref(const std::string& key, const std::string& value, ScriptStep& step) {
  const KeyInfo* info = FindKey(key);
  if (!info) {
    const KeyInfo* nearest = Nearest(
        key, KeyTable(), [](const KeyInfo& known) -> std::string_view { return known.name; });
    return "unknown preference key " + Said(key) +
           (nearest ? " (did you mean '" + nearest->name + "'?)"
                    : " (the game's keys are in src/foundation/pref_keys.h)");
  }
  // `on` records the key's own type, not anything the script said. The set-pref reader compares it
  // with the type word, so it has to be set on both the string and the integer path.
  step.name = key;
  step.on = info->isString;
  if (info->isString) {
    // A string preference takes any value, the empty one included.
    step.text = value;
    return {};
  }
  int number = 0;
  const char* last = value.data() + value.size();
  // from_chars stops at the first character it can't use, so the test of `ptr` is what refuses
  // "12x". It takes "-5" but no leading "+" or space, and a value beyond the range of int comes
  // back as an error in `ec`.
  const auto [ptr, ec] = std::from_chars(value.data(), last, number);
  if (value.empty() || ec != std::errc() || ptr != last)
    return ShortenedWord(key) + " holds a whole number (32 bits), got " + Said(value);
  step.number = number;
  return {};
}

const std::vector<CommandDefinition>& Commands() {
  using W = std::vector<std::string>;
  // Built on the first call and kept for the rest of the run, so pointers and iterators into it
  // stay valid. The order matters little: names are looked up by equality, but it is the order of
  // the list in the unknown-command message and settles ties between suggestions.
  static const std::vector<CommandDefinition> commands = {
      {"wait", ScriptCommand::Wait, "SECONDS", 1, 1,
       [](const W& w, ScriptStep& s) { return ReadSeconds(w[0], "SECONDS", s.frames); }},
      {"press", ScriptCommand::Press, "NAME", 1, 1,
       [](const W& w, ScriptStep& s) { return ReadName(w[0], "NAME", s.name); }},
      {"tap", ScriptCommand::Tap, "X Y", 2, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadCoordinate(w[0], "X", s.from.x);
         if (error.empty()) error = ReadCoordinate(w[1], "Y", s.from.y);
         // Both ends of a tap are the same point, so `to` is never left at its default corner.
         s.to = s.from;
         return error;
       }},
      {"drag", ScriptCommand::Drag, "X1 Y1 X2 Y2 SECONDS", 5, 5,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadCoordinate(w[0], "X1", s.from.x);
         // Each word is read only while no error stands, so the problem names the first bad word
         // from the left.
         if (error.empty()) error = ReadCoordinate(w[1], "Y1", s.from.y);
         if (error.empty()) error = ReadCoordinate(w[2], "X2", s.to.x);
         if (error.empty()) error = ReadCoordinate(w[3], "Y2", s.to.y);
         if (error.empty()) error = ReadSeconds(w[4], "SECONDS", s.frames);
         return error;
       }},
      {"type", ScriptCommand::Type, "NAME TEXT", 2, 2,
       [](const W& w, ScriptStep& s) {
         // The text is stored unchecked, so an empty TEXT is allowed here while an empty NAME is
         // not.
         s.text = w[1];
         return ReadName(w[0], "NAME", s.name);
       }},
      {"key", ScriptCommand::Key, "NAME [SECONDS]", 1, 2,
       [](const W& w, ScriptStep& s) {
         // The parsed key serves only as a check that the word names one; the step carries the
         // word itself. Without SECONDS the frames stay at 0.
         Key key;
         if (!ParseKey(w[0], key)) return "unknown key '" + w[0] + "' (keys: " + KeyNames() + ")";
         s.name = w[0];
         return w.size() > 1 ? ReadSeconds(w[1], "SECONDS", s.frames) : std::string();
       }},
      {"autoplay", ScriptCommand::Autoplay, "on|off", 1, 1,
       [](const W& w, ScriptStep& s) { return ReadChoice(w[0], "on", "off", s.on); }},
      {"until-scene", ScriptCommand::UntilScene, "NAME [SECONDS]", 1, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadTimeout(w, 1, s) : error;
       }},
      {"until-log", ScriptCommand::UntilLog, "TEXT [SECONDS]", 1, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "TEXT", s.name);
         return error.empty() ? ReadTimeout(w, 1, s) : error;
       }},
      {"until-active", ScriptCommand::UntilActive, "NAME [SECONDS]", 1, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadTimeout(w, 1, s) : error;
       }},
      {"expect-scene", ScriptCommand::ExpectScene, "NAME", 1, 1,
       [](const W& w, ScriptStep& s) { return ReadName(w[0], "NAME", s.name); }},
      {"expect-active", ScriptCommand::ExpectActive, "NAME true|false", 2, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadChoice(w[1], "true", "false", s.on) : error;
       }},
      {"expect-text", ScriptCommand::ExpectText, "NAME TEXT", 2, 2,
       [](const W& w, ScriptStep& s) {
         // An empty TEXT passes, which lets a script expect that a text is blank.
         s.text = w[1];
         return ReadName(w[0], "NAME", s.name);
       }},
      {"expect-pref", ScriptCommand::ExpectPref, "KEY VALUE", 2, 2,
       [](const W& w, ScriptStep& s) { return ReadPref(w[0], w[1], s); }},
      {"expect-moving", ScriptCommand::ExpectMoving, "NAME true|false SECONDS", 3, 3,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         if (error.empty()) error = ReadChoice(w[1], "true", "false", s.on);
         if (error.empty()) error = ReadSeconds(w[2], "SECONDS", s.frames);
         // Tested after rounding, because a small positive number such as 0.008 also becomes 0
         // frames.
         if (error.empty() && s.frames == 0) error = "SECONDS must be at least one frame (1/60)";
         return error;
       }},
      {"expect-pressable", ScriptCommand::ExpectPressable, "NAME true|false", 2, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadChoice(w[1], "true", "false", s.on) : error;
       }},
      {"expect-sound", ScriptCommand::ExpectSound, "NAME playing|silent", 2, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadChoice(w[1], "playing", "silent", s.on) : error;
       }},
      {"expect-figure", ScriptCommand::ExpectFigure, "NAME CHARACTER", 2, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadCharacter(w[1], s.text) : error;
       }},
      {"expect-colour", ScriptCommand::ExpectColour, "NAME R G B [A]", 4, 5,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         const char* channels[] = {"R", "G", "B", "A"};
         // Word 0 is the NAME, so word i belongs to channel i - 1. For "box 1 0 0" the loop fills
         // R, G and B and leaves the alpha at 0. The table's limit of 5 words keeps the index
         // within the four channels.
         for (size_t i = 1; i < w.size() && error.empty(); ++i)
           error = ReadChannel(w[i], channels[i - 1], s.colour[static_cast<int>(i - 1)]);
         // Five words mean that an alpha was given; this flag tells a written alpha of 0 from one
         // left out.
         s.on = w.size() == 5;
         return error;
       }},
      {"expect-alpha", ScriptCommand::ExpectAlpha, "NAME A", 2, 2,
       [](const W& w, ScriptStep& s) {
         std::string error = ReadName(w[0], "NAME", s.name);
         return error.empty() ? ReadChannel(w[1], "A", s.colour.a) : error;
       }},
      {"expect-share", ScriptCommand::ExpectShare, "TITLE SUBJECT TEXT", 3, 3,
       [](const W& w, ScriptStep& s) {
         // All three texts may be empty, so this reader has nothing to refuse.
         s.name = w[0];
         s.text = w[1];
         s.body = w[2];
         return std::string();
       }},
      {"expect-no-log", ScriptCommand::ExpectNoLog, "TEXT SECONDS", 2, 2,
       [](const W& w, ScriptStep& s) {
         // `name` holds the TEXT here, and it goes through ReadName so that an empty one is
         // refused.
         std::string error = ReadName(w[0], "TEXT", s.name);
         if (error.empty()) error = ReadSeconds(w[1], "SECONDS", s.frames);
         if (error.empty() && s.frames == 0) error = "SECONDS must be at least one frame (1/60)";
         return error;
       }},
      {"expect-quit", ScriptCommand::ExpectQuit, "[SECONDS]", 0, 1,
       [](const W& w, ScriptStep& s) {
         // 300 frames unless a word replaces them. This default differs from the one in
         // ReadTimeout, hence the separate code.
         s.frames = std::llround(kDefaultQuitSeconds * kScriptFramesPerSecond);
         return w.empty() ? std::string() : ReadSeconds(w[0], "SECONDS", s.frames);
       }},
      {"until-first", ScriptCommand::UntilFirst, "[SECONDS]", 0, 1,
       [](const W& w, ScriptStep& s) { return ReadTimeout(w, 0, s); }},
      {"case", ScriptCommand::Case, "scene|active|log NAME", 2, 2,
       [](const W& w, ScriptStep& s) {
         if (w[0] == "scene")
           s.condition = ScriptCondition::Scene;
         else if (w[0] == "active")
           s.condition = ScriptCondition::Active;
         else if (w[0] == "log")
           s.condition = ScriptCondition::Log;
         else
           return "expected scene, active or log, got " + Said(w[0]);
         // One field holds what the case waits for, whatever its kind; only the label in the
         // message changes.
         return ReadName(w[1], s.condition == ScriptCondition::Log ? "TEXT" : "NAME", s.name);
       }},
      {"end", ScriptCommand::End, "", 0, 0, [](const W&, ScriptStep&) { return std::string(); }},
      {"set-pref", ScriptCommand::SetPref, "KEY int|string VALUE", 3, 3,
       [](const W& w, ScriptStep& s) {
         bool isString = false;
         // "string" is passed as the yes word, so `isString` is true for it and false for "int".
         std::string error = ReadChoice(w[1], "string", "int", isString);
         if (!error.empty()) return error;
         // The value is judged by the key's type before the type word is compared. For an integer
         // key, "string abc" therefore reports the bad number, while "string 5" gets past ReadPref
         // and reports the type mismatch.
         error = ReadPref(w[0], w[2], s);
         if (error.empty() && isString != s.on)
           error = w[0] + " holds " + (s.on ? "a string" : "an int") + ", not " +
                   (isString ? "a string" : "an int");
         return error;
       }},
      {"ads", ScriptCommand::Ads, "ready|none", 1, 1,
       [](const W& w, ScriptStep& s) { return ReadChoice(w[0], "ready", "none", s.on); }},
      {"close-advert", ScriptCommand::CloseAdvert, "[SECONDS]", 0, 1,
       [](const W& w, ScriptStep& s) { return ReadTimeout(w, 0, s); }},
      {"dump-prefs", ScriptCommand::DumpPrefs, "", 0, 0,
       [](const W&, ScriptStep&) { return std::string(); }},
      {"screenshot", ScriptCommand::Screenshot, "FILE", 1, 1,
       [](const W& w, ScriptStep& s) { return ReadName(w[0], "FILE", s.name); }},
  };
  return commands;
}

std::string UnknownCommand(const std::string& word) {
  std::string text = "unknown command " + Said(word);
  const CommandDefinition* nearest = Nearest(
      word, Commands(), [](const CommandDefinition& d) -> std::string_view { return d.name; });
  // A close match replaces the full list of commands, which is printed only when nothing is near.
  if (nearest) return text + " (did you mean '" + nearest->name + "'?)";
  text += " (commands:";
  for (const CommandDefinition& definition : Commands()) text += std::string(" ") + definition.name;
  return text + ")";
}

std::string Usage(const CommandDefinition& definition) {
  // The separating space is added only for a command that takes words, so "end" is shown without a
  // trailing blank.
  return std::string(definition.name) + (*definition.usage ? " " : "") + definition.usage;
}

// Reads one line's words into `step`; a problem text, empty when the line is good.
std::string ReadStep(const std::vector<std::string>& words, ScriptStep& step) {
  // Needs at least one word, which the caller ensures by skipping empty lines. A quoted "" still
  // counts as a word and ends up as an unknown command.
  const auto& commands = Commands();
  const auto definition = std::find_if(commands.begin(), commands.end(),
                                       [&](const auto& d) { return words[0] == d.name; });
  if (definition == commands.end()) return UnknownCommand(words[0]);
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  if (arguments.size() < definition->least) {
    std::istringstream usage(definition->usage);
    std::string missing;
    // Reads one usage word more than there are arguments, which leaves the first absent one in
    // `missing`. For "tap 0.5" the loop runs twice over "X Y" and stops at "Y".
    for (size_t i = 0; i <= arguments.size(); ++i) usage >> missing;
    return "missing " + missing + ": " + Usage(*definition);
  }
  if (arguments.size() > definition->most)
    return "too many words: " + Usage(*definition) + " (quote a text with spaces)";
  // Set before the reader runs; readers fill only the other fields and leave the command alone.
  step.command = definition->command;
  return definition->read(arguments, step);
}

// The next line of `text` from `at`, without its end (LF, CR LF or a lone CR); moves `at` past it.
std::string_view NextLine(std::string_view text, size_t& at) {
  // Each call moves `at` forward by at least one character while text remains, which is what ends
  // the caller's loop. The result is a view into `text`, not a copy.
  const size_t begin = at;
  // On a last line without an ending the search gives npos, which min turns into the size of the
  // text.
  const size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
  at = end;
  // CR LF has to be tested as a pair, or it would count as two line ends and shift every later
  // line number. In "a\r\nb" the line ends at 1 and `at` moves to 3.
  if (at < text.size()) at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  return text.substr(begin, end - begin);
}

}  // namespace

ParsedScript ParseScript(std::string_view text, std::string file) {
  ParsedScript parsed;
  parsed.script.file = std::move(file);
  std::vector<ScriptStep>& steps = parsed.script.steps;
  // Works on the same steps and problems as the loop below, so block problems join those of single
  // lines in one list.
  ScriptBlocks blocks(steps, parsed.problems);
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  // substr shortens itself to a text of fewer than three bytes, so the comparison then simply
  // fails and reading starts at 0.
  size_t at = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  // The number goes up in the loop header, so lines left by `continue` are counted too and the
  // reported numbers match the file.
  for (int number = 1; at < text.size(); ++number) {
    const ScriptWords words = SplitScriptLine(NextLine(text, at));
    if (!words.error.empty()) {
      // A bad line doesn't stop the reading, so one pass can report problems from many lines.
      parsed.problems.Add({number, words.error});
      continue;
    }
    // A line with no words yields no step, which also keeps ReadStep from indexing an empty list.
    if (words.words.empty()) continue;
    ScriptStep step;
    step.line = number;
    step.source = words.source;
    if (std::string problem = ReadStep(words.words, step); !problem.empty()) {
      parsed.problems.Add({number, std::move(problem)});
      continue;
    }
    // Only a step that was read without a problem gets here, and Added() must follow the push so
    // that the new step is already in the list.
    steps.push_back(std::move(step));
    blocks.Added();
  }
  // Called once, after all steps are in, since only then can a block be known to lack its end.
  blocks.Finish();
  return parsed;
}

}  // namespace thumparo
