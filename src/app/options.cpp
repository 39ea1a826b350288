/*
 * Turns the words of the command line into AppOptions and builds the help text, both from one
 * table of options. ParseCommandLine hands the words to ParseWords, which reads them left to
 * right: an option is looked up in the table, given its value and applied at once, while other
 * words gather into a sub-command. Parsing stops at the first error, so the options may be half
 * filled when an error text is set. Rules about combinations are checked after the last word, so
 * they do not depend on the order of the options.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/run_log.h"
#include "content/sound_bank.h"
#include "platform/data/text_escape.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

// One row of the table. A non-null `value` makes the parser demand a value and is also the
// placeholder printed in the help; optionalValues matters just for rows where it is null.
struct OptionDefinition {
  const char* name;
  const char* value;  // placeholder of the value, or null for a flag
  const char* help;
  // Applies the option; returns an error text, empty on success.
  std::function<std::string(AppOptions&, const std::string&)> apply;
  // For a flag: words that may follow it as its value ("--autoplay careless").
  std::vector<std::string> optionalValues = {};
};

// Accepts the text only when the number uses up all of it: "12" passes, while "12x", " 12", "+12"
// and the empty text fail. A number too large for T fails as well, and so does a minus sign when T
// is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

const std::vector<OptionDefinition>& Definitions() {
  // Built on the first call and kept for the whole run, so the parser can hold a pointer to a row.
  // The rows' order is the order of the help, and a new row is enough for both parsing and help.
  static const std::vector<OptionDefinition> definitions = {
      {"--headless", nullptr, "run without a window at a fixed 60 frames per second",
       [](AppOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames",
       [](AppOptions& o, const std::string& v) {
         int64_t n = 0;
         if (!ParseNumber(v, n) || n <= 0)
           return "--frames needs a positive whole number, got '" + v + "'";
         o.frames = n;
         return std::string();
       }},
      {"--scene", "NAME", "start in the scene NAME instead of the first one",
       [](AppOptions& o, const std::string& v) {
         // The literal is wrapped in std::string because the returns of a lambda without a
         // declared return type must all have the same type.
         if (v.empty()) return std::string("--scene needs a scene name");
         o.scene = v;
         return std::string();
       }},
      {"--prefs", "PATH", "preferences file (default: ~/.local/share/Thumparo/preferences.db)",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--prefs needs a file path");
         o.prefsPath = v;
         return std::string();
       }},
      {"--seed", "N", "seed of the random choices (default 1); the same seed replays the same run",
       [](AppOptions& o, const std::string& v) {
         // Unsigned, so "-1" is refused, while 0 is a valid seed.
         uint64_t n = 0;
         if (!ParseNumber(v, n)) return "--seed needs a whole number, got '" + v + "'";
         o.seed = n;
         return std::string();
       }},
      {"--assets", "DIR", "the game's data folder (default: found next to the program)",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--assets needs a folder");
         o.assetsDir = v;
         return std::string();
       }},
      {"--settings", "FILE", "settings read over assets/settings.json",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--settings needs a file");
         o.settingsFile = v;
         return std::string();
       }},
      {"--platform", "NAME", "platform to behave as: android, ios, desktop-dev, desktop or web",
       [](AppOptions& o, const std::string& v) {
         RuntimePlatform platform;
         if (!ParseRuntimePlatform(v, platform))
           return "--platform must be android, ios, desktop-dev, desktop or web, got '" + v + "'";
         o.platform = platform;
         return std::string();
       }},
      {"--autoplay",
       nullptr,
       "let the bot play: it steers, taps and prints what happens; '--autoplay careless' "
       "collects every colour and minds no wall or lava",
       [](AppOptions& o, const std::string& v) {
         o.autoplay = true;
         // ParseWords lets through either "careless" or no value at all, so anything else here
         // means the bare flag.
         o.autoplayStyle = v == "careless" ? AutoplayStyle::Careless : AutoplayStyle::Best;
         return std::string();
       },
       {"careless"}},
      {"--levels", "N",
       "with --autoplay headless: play N levels through the menus and dialogs (default 1)",
       [](AppOptions& o, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n <= 0)
           return "--levels needs a positive whole number, got '" + v + "'";
         o.levels = n;
         return std::string();
       }},
      {"--level-file", "PATH", "play this level file directly (a bad file: one line, status 1)",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--level-file needs a file");
         o.levelFile = v;
         return std::string();
       }},
      {"--window", "WxH", "size of the desktop window in pixels (default 540x960)",
       [](AppOptions& o, const std::string& v) {
         const auto x = v.find('x');
         int w = 0;
         int h = 0;
         // The missing 'x' is tested first, before the text is cut at its position. "540x960"
         // gives 540 and 960; "540x" leaves an empty height and "1x2x3" a height of "2x3", which
         // ParseNumber both refuses. Sides of exactly 64 and 16384 are allowed.
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
             !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
           return "--window needs a size like 540x960, got '" + v + "'";
         o.windowWidth = w;
         o.windowHeight = h;
         return std::string();
       }},
      {"--fullscreen", nullptr, "start full screen (F11 toggles)",
       [](AppOptions& o, const std::string&) {
         o.fullscreen = true;
         return std::string();
       }},
      {"--render-scale", "S",
       "draw the 3D scene at S times the window's resolution, 0.5 to 1, the UI always at full; "
       "'auto' adjusts it to hold 60 frames a second (default in a played window; 1 for "
       "--screenshot and --script)",
       [](AppOptions& o, const std::string& v) {
         if (v == "auto") {
           // The whole RenderScale is replaced, so a later --render-scale leaves nothing of an
           // earlier one behind.
           o.renderScale = RenderScale{.adjusted = true};
           return std::string();
         }
         char* end = nullptr;
         const float scale = std::strtof(v.c_str(), &end);
         // The end pointer must reach the end of the text, which refuses "0.8x". The range test is
         // negated because strtof reads "nan" as a number, and NaN fails every comparison.
         if (v.empty() || end != v.c_str() + v.size() || !(scale >= 0.5f && scale <= 1.0f))
           return "--render-scale needs 'auto' or a scale from 0.5 to 1, got '" + v + "'";
         o.renderScale = RenderScale{.fixed = scale};
         return std::string();
       }},
      {"--frame-stats", nullptr,
       "in the window: print the frames drawn a second after the first 2 s and the 3D scene's "
       "scale when the run ends",
       [](AppOptions& o, const std::string&) {
         o.frameStats = true;
         return std::string();
       }},
      {"--screenshot", "FILE", "render frame N of --frames N (default 1) to a PNG file and exit",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot needs a file");
         o.screenshotFile = v;
         return std::string();
       }},
      {"--script", "FILE", "play the script FILE (docs/automation.md); exit 1 when a line fails",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--script needs a file");
         o.scriptFile = v;
         return std::string();
       }},
      {"--help", nullptr, "show this help and exit",
       [](AppOptions& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--version", nullptr, "print the version and exit",
       [](AppOptions& o, const std::string&) {
         o.version = true;
         return std::string();
       }},
  };
  return definitions;
}

// Empty when the words make a known sub-command.
std::string CheckCommand(const std::vector<std::string>& command) {
  if (command.empty()) return {};
  if (command.size() == 2 && command[0] == "prefs" && command[1] == "dump") return {};
  // A short "prefs set" is already reported by TakeKeyAndValue, so from ParseWords this fails on
  // extra words, as in "prefs set KEY VALUE -- more".
  if (command.size() >= 2 && command[0] == "prefs" && command[1] == "set")
    return command.size() == 4 ? std::string() : "prefs set needs a KEY and a VALUE";
  if (command.size() >= 2 && command[0] == "sound" && command[1] == "export")
    return command.size() == 4 ? std::string() : "sound export needs a sound NAME and a FILE";
  if (command[0] == "contact-sheet")
    return command.size() == 2 ? std::string() : "contact-sheet needs one FILE";
  return "unknown command '" + command[0] + (command.size() > 1 ? " " + command[1] : "") + "'";
}

// A script decides how long the run lasts, what it taps and what it draws.
std::string CheckScriptOptions(const AppOptions& options) {
  if (!options.scriptFile) return {};
  if (options.frames) return "--frames does not go with --script: the script decides the length";
  if (options.autoplay) return "--autoplay does not go with --script: write \"autoplay on\" in it";
  if (options.screenshotFile)
    return "--screenshot does not go with --script: write \"screenshot FILE\" in it";
  return {};
}

// "prefs set" takes the two words after it as they are, so a key or value may start with "-";
// options go before "set", or after a "--" that follows the value. Leaves `i` on the last word
// taken; returns an error, empty when the words are there.
std::string TakeKeyAndValue(const std::vector<std::string>& args, size_t& i,
                            std::vector<std::string>& command) {
  // `i` stands on "set" when this is called.
  size_t first = i + 1;
  if (first < args.size() && args[first] == "--") ++first;  // "prefs set -- KEY VALUE"
  // Checked before either word is read: with "prefs set KEY", first is 2 and the size 3, so 4 > 3
  // reports the missing value.
  if (first + 2 > args.size()) return "prefs set needs a KEY and a VALUE";
  command.push_back(args[first]);
  command.push_back(args[first + 1]);
  i = first + 1;
  if (i + 1 < args.size()) {
    // A further word must be the closing "--". Without this rule, an option written after the
    // value could be mistaken for part of what is stored.
    if (args[i + 1] != "--")
      return "prefs set takes one KEY and one VALUE, then '" + args[i + 1] +
             "'; options go before 'set' or after '--'";
    // Steps onto the "--" so that the caller's loop goes on with the word after it; ParseWords
    // itself would refuse a bare "--" as an unknown option.
    ++i;
  }
  return {};
}

ParsedCommandLine ParseWords(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  std::vector<std::string>& command = parsed.options.command;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Words that do not begin with "--" belong to the sub-command, except those with a single
    // dash, which are errors. An empty word is kept and later fails as an unknown command.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      if (!arg.empty() && arg[0] == '-') {
        parsed.error = "unknown option '" + arg + "'";
        return parsed;
      }
      command.push_back(arg);
      // Runs at the moment "set" arrives, before the loop can look at the next words, or a value
      // such as "-5" would be taken for an option. Options between "prefs" and "set" do not
      // disturb this, since they never enter `command`.
      if (command.size() == 2 && command[0] == "prefs" && command[1] == "set") {
        parsed.error = TakeKeyAndValue(args, i, command);
        if (!parsed.error.empty()) return parsed;
      }
      continue;
    }
    std::string value;
    bool inlineValue = false;
    // The split is at the first '=', so "--scene=a=b" gives the value "a=b". The value is copied
    // out before the name is shortened.
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      // Remembered apart from the value, because "--scene=" has an inline value that is empty: the
      // next word must not be taken for it.
      inlineValue = true;
    }
    const OptionDefinition* definition = nullptr;
    for (const auto& candidate : Definitions())
      if (arg == candidate.name) definition = &candidate;
    if (!definition) {
      parsed.error = "unknown option '" + arg + "'";
      return parsed;
    }
    const auto& optional = definition->optionalValues;
    const auto isOptionalValue = [&](const std::string& word) {
      return std::find(optional.begin(), optional.end(), word) != optional.end();
    };
    if (definition->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        parsed.error = arg + " needs a value (" + definition->value + ")";
        return parsed;
      }
      // The next word is taken whatever it looks like, so "--scene --headless" names a scene
      // "--headless".
      value = args[++i];
    } else if (!definition->value && !inlineValue && i + 1 < args.size() &&
               isOptionalValue(args[i + 1])) {
      // The word is taken just when it is on the option's list: "--autoplay careless" uses both
      // words, while in "--autoplay prefs dump" the word "prefs" starts the sub-command.
      value = args[++i];
    } else if (!definition->value && inlineValue && !isOptionalValue(value)) {
      // For "--autoplay=fast" the message becomes "--autoplay takes no value or careless, got
      // 'fast'"; a flag with no list gets the short form.
      std::string allowed;
      for (const std::string& word : optional) allowed += " or " + word;
      parsed.error = optional.empty() ? arg + " takes no value"
                                      : arg + " takes no value" + allowed + ", got '" + value + "'";
      return parsed;
    }
    // Applied at once, so when an option is repeated the last valid value stands.
    if (std::string error = definition->apply(parsed.options, value); !error.empty()) {
      parsed.error = error;
      return parsed;
    }
  }
  parsed.error = CheckCommand(parsed.options.command);
  // Each later check runs just when no error has been found, so the user gets the first one alone.
  if (parsed.error.empty() && parsed.options.levels && !parsed.options.autoplay)
    parsed.error = "--levels needs --autoplay: it counts the levels the bot plays";
  if (parsed.error.empty()) parsed.error = CheckScriptOptions(parsed.options);
  return parsed;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = ParseWords(args);
  // The words come from outside: a newline or a terminal's escape in one stays on its line.
  parsed.error = EscapeControls(parsed.error);
  return parsed;
}

// Builds the help from fixed usage text, the sound names, the option table and the default paths,
// so new sounds and options show up without a change here.
std::string HelpText() {
  std::ostringstream text;
  text << "Thumparo, a one-finger 3D runner.\n\n"
          "Usage:\n"
          "  thumparo [options]                 play the game\n"
          "  thumparo [--prefs PATH] prefs dump print the saved progress as JSON\n"
          "  thumparo [--prefs PATH] prefs set KEY VALUE\n"
          "                                     store one of the game's keys; KEY and VALUE are\n"
          "                                     taken as they are (\"-5\" too): options go\n"
          "                                     before 'set', or after a '--' that follows VALUE\n"
          "  thumparo sound export NAME FILE    write a game sound as a 16-bit WAV file\n"
          "  thumparo contact-sheet FILE        a PNG of every level mid-run, one small picture\n"
          "                                     each (--window sets the size they are drawn at)\n\n"
          "Sound names (bgMusic is the background tune, buttonClick the button click):\n";
  std::string line = " ";
  for (std::string_view name : GameSoundNames()) {
    // One more space goes in with the name, so a sum of 78 still fits as a line of 79 characters.
    // The single space a line starts with makes the indent two.
    if (line.size() + name.size() > 78) {
      text << line << "\n";
      line = " ";
    }
    line += " " + std::string(name);
  }
  text << line << "\n\nOptions:\n";
  for (const auto& definition : Definitions()) {
    std::string left = std::string("  ") + definition.name +
                       (definition.value ? std::string(" ") + definition.value : "");
    // Pads short names to a common column; resizing without the test would cut a longer one.
    if (left.size() < 22) left.resize(22, ' ');
    text << left << " " << definition.help << "\n";
  }
  const std::filesystem::path log = DefaultLogPath();
  text << "\nFiles:\n"
       << "  saved progress       " << DefaultPreferencesPath().string() << "\n"
       << "  the game's log       " << (log.empty() ? "none (HOME is not set)" : log.string())
       << "\n"
       << "                       (window runs; headless runs print it to the error output)\n";
  return text.str();
}

}  // namespace thumparo
