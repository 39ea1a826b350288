#include "app/program.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <nlohmann/json.hpp>

#include "app/contact_sheet.h"
#include "app/desktop_runner.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "content/assets.h"
#include "content/game_scenes.h"
#include "content/sound_bank.h"
#include "foundation/pref_keys.h"
#include "platform/audio/wav_file.h"
#include "platform/data/file_access.h"
#include "platform/data/json_reader.h"
#include "platform/data/text_escape.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

constexpr int kDemoLevels = 3;

// Prints the saved progress as JSON. It only reads: the store file is never created, renamed or
// changed, and a file that cannot be read is one line and exit status 1.
int DumpPreferences(const AppOptions& options, std::ostream& out, std::ostream& err) {
  const auto path = options.prefsPath.value_or(DefaultPreferencesPath());
  std::error_code ignored;
  // The error_code overload reports failure without throwing. This call runs outside RunProgram's
  // try block, so an exception here would leave the program's entry function.
  if (!std::filesystem::exists(path, ignored)) {
    out << "{}\n";
    return 0;
  }
  PrefEntries entries;
  std::vector<std::string> warnings;
  std::string problem;
  const bool read = ReadPreferencesFile(path, entries, warnings, problem);
  // Warnings are printed before the result is looked at, so they show up for a failed read too.
  for (const std::string& warning : warnings) err << "thumparo: " << warning << "\n";
  if (!read) {
    err << "thumparo: " << problem << "\n";
    return 1;
  }
  nlohmann::json dump = nlohmann::json::object();
  for (const auto& [key, value] : entries) {
    if (const int* number = std::get_if<int>(&value))
      dump[key] = *number;
    else
      dump[key] = std::get<std::string>(value);
  }
  // The replace handler swaps invalid UTF-8 for a replacement character. With the default handler
  // dump() would throw on such a stored text, and no catch in RunProgram covers this call.
  out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

// The scenes the game would have, for the level counters' domains; none known when the game's
// data cannot be found.
std::optional<int> SceneCount(const AppOptions& options, const std::string& executable) {
  try {
    return static_cast<int>(GameScenes({FindAssetsDir(options.assetsDir, executable)}).size());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// One of the game's keys, as the game types it (a whole number or a text) and within the values
// the game can use.
int SetPreference(const AppOptions& options, const std::string& executable, std::ostream& out,
                  std::ostream& err) {
  const std::string& key = options.command[2];
  const std::string& value = options.command[3];
  const KeyInfo* known = FindKeyInfo(key);
  if (!known) {
    std::string names;
    for (const KeyInfo& info : KeyTable()) names += (names.empty() ? "" : ", ") + info.name;
    err << "thumparo: unknown key '" << EscapeControls(key) << "'; known keys: " << names << "\n";
    return 2;
  }
  int number = 0;
  const char* end = value.data() + value.size();
  std::string outside;
  if (!known->isString) {
    const auto [stop, problem] = std::from_chars(value.data(), end, number);
    if (problem != std::errc() || stop != end) {
      err << "thumparo: '" << key << "' holds a whole number, not '" << EscapeControls(value)
          << "'\n";
      return 2;
    }
    outside = OutsideDomain(*known, number, SceneCount(options, executable));
  } else {
    outside = OutsideDomain(*known, value);
  }
  if (!outside.empty()) {
    err << "thumparo: '" << key << "' takes " << outside << ", not '" << EscapeControls(value)
        << "'\n";
    return 2;
  }
  Log log;
  log.AddSink([&](const LogLine& line) { err << "thumparo: " << line.text << "\n"; });
  PreferencesStore store(log, options.prefsPath.value_or(DefaultPreferencesPath()));
  if (known->isString)
    store.SetString(key, value);
  else
    store.SetInt(key, number);
  if (!store.FlushBeforeExit()) return 1;
  out << "stored " << key << " = " << EscapeControls(value) << "\n";
  return 0;
}

int ExportSound(const AppOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& name = options.command[2];
  const std::filesystem::path file = options.command[3];
  const AudioClipPtr clip = FindGameSound(name);
  if (!clip) {
    std::string valid;
    for (std::string_view known : GameSoundNames())
      valid += (valid.empty() ? "" : ", ") + std::string(known);
    err << "thumparo: unknown sound '" << EscapeControls(name) << "'; valid names: " << valid
        << "\n";
    return 2;
  }
  std::string error;
  if (!WriteWav(*clip, file, error)) {
    err << "thumparo: " << error << "\n";
    return 1;
  }
  out << "wrote " << name << " (" << clip->SampleCount() << " samples, " << std::fixed
      << std::setprecision(2) << clip->Duration() << " s) to " << file.string() << "\n";
  return 0;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const std::string& executable,
               std::ostream& out, std::ostream& err) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    err << "thumparo: " << parsed.error << " (see --help)\n";
    return 2;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    out << HelpText();
    return 0;
  }
  if (options.version) {
    out << "thumparo " << THUMPARO_VERSION << "\n";
    return 0;
  }
  // A preferences path named on the command line holds a store or nothing yet: a FIFO would hang
  // the run, a device would be read, a link written through, a folder lose the run's progress.
  if (options.prefsPath)
    if (const std::string standing = NotRegularOrAbsent(*options.prefsPath); !standing.empty()) {
      err << "thumparo: --prefs " << EscapeControls(options.prefsPath->string()) << " " << standing
          << "; the preferences path must be a regular file or absent\n";
      return 1;
    }
  if (!options.command.empty() && options.command[0] == "sound")
    return ExportSound(options, out, err);
  if (options.command.size() == 4 && options.command[1] == "set")
    return SetPreference(options, executable, out, err);
  const bool contactSheet = !options.command.empty() && options.command[0] == "contact-sheet";
  if (!options.command.empty() && !contactSheet) return DumpPreferences(options, out, err);

  try {
    RunSetup setup;
    setup.options = options;
    setup.assetsDir = FindAssetsDir(options.assetsDir, executable);
    setup.settings = LoadSettings(setup.assetsDir / "settings.json");
    if (options.settingsFile) setup.settings = LoadSettings(*options.settingsFile, setup.settings);
    if (contactSheet) return MakeContactSheet(setup, options.command[1], out, err);
    if (options.headless) return RunHeadless(setup, out, err);
    const DesktopRun desktop = RunDesktop(setup, out, err);
    if (desktop.windowOpened) return desktop.status;
    if (options.screenshotFile) {
      err << "thumparo: cannot take the screenshot, no window: " << desktop.reason << "\n";
      return 1;
    }
    // Nowhere to show the game: let the bot play a short stretch of it headless instead, from
    // the menu on, so the demo shows the whole game and ends (a script plays itself). The demo
    // is the bot's game, not the player's: it plays on a store in memory unless told which file.
    const bool demoInMemory = !options.scriptFile && !options.prefsPath;
    err << "thumparo: cannot open a window (" << desktop.reason << "); "
        << (options.scriptFile ? "running the script headless instead\n"
            : demoInMemory     ? "playing the headless demo instead, on progress of its own "
                                 "in memory (your saved progress is left alone)\n"
                               : "playing the headless demo instead\n");
    RunSetup demo = setup;
    demo.options.autoplay = !options.scriptFile;
    if (demo.options.autoplay && !demo.options.levels) demo.options.levels = kDemoLevels;
    if (demoInMemory) demo.options.prefsPath = std::filesystem::path();  // empty: in memory
    return RunHeadless(demo, out, err);
  } catch (const std::exception& e) {
    err << "thumparo: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace thumparo
