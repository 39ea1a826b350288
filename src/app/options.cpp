#include "app/options.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace thumparo {

namespace {

struct OptionSpec {
  const char* name;
  const char* value;  // placeholder of the value, or null for a flag
  const char* help;
  // Applies the option; returns an error text, empty on success.
  std::function<std::string(AppOptions&, const std::string&)> apply;
};

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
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
      {"--platform", "NAME", "platform to behave as: android, ios, desktop-dev or desktop",
       [](AppOptions& o, const std::string& v) {
         RuntimePlatform platform;
         if (!ParseRuntimePlatform(v, platform))
           return "--platform must be android, ios, desktop-dev or desktop, got '" + v + "'";
         o.platform = platform;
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
  return specs;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      if (!arg.empty() && arg[0] == '-') {
        parsed.error = "unknown option '" + arg + "'";
        return parsed;
      }
      parsed.options.command.push_back(arg);
      continue;
    }
    std::string value;
    bool inlineValue = false;
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (const auto& candidate : Specs())
      if (arg == candidate.name) spec = &candidate;
    if (!spec) {
      parsed.error = "unknown option '" + arg + "'";
      return parsed;
    }
    if (spec->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        parsed.error = arg + " needs a value (" + spec->value + ")";
        return parsed;
      }
      value = args[++i];
    } else if (!spec->value && inlineValue) {
      parsed.error = arg + " takes no value";
      return parsed;
    }
    if (std::string error = spec->apply(parsed.options, value); !error.empty()) {
      parsed.error = error;
      return parsed;
    }
  }
  const auto& command = parsed.options.command;
  if (!command.empty() && !(command.size() == 2 && command[0] == "prefs" && command[1] == "dump"))
    parsed.error =
        "unknown command '" + command[0] + (command.size() > 1 ? " " + command[1] : "") + "'";
  return parsed;
}

std::string HelpText() {
  std::ostringstream text;
  text << "Thumparo, a one-finger 3D runner.\n\n"
          "Usage:\n"
          "  thumparo [options]                 play the game\n"
          "  thumparo prefs dump [--prefs PATH] print the saved progress as JSON\n\n"
          "Options:\n";
  for (const auto& spec : Specs()) {
    std::string left =
        std::string("  ") + spec.name + (spec.value ? std::string(" ") + spec.value : "");
    if (left.size() < 22) left.resize(22, ' ');
    text << left << " " << spec.help << "\n";
  }
  return text.str();
}

}  // namespace thumparo
