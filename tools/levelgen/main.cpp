// levelgen: writes generated levels as level files, or checks level files against the rules
// that keep a level fair.
//
//   levelgen [--seed N] [--out DIR] FIRST [LAST]   write FIRST.json … LAST.json into DIR
//   levelgen --check FILE…                         check level files, hand-made ones too
//   levelgen --format FILE…                        rewrite level files in the house layout
//
// A level is written only when it reads back as the game reads it and passes the fairness
// checks; any problem is one line naming the level and what is wrong, and the exit status 1.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/level/level_file.h"
#include "levelgen/level_generator.h"
#include "levelgen/level_writer.h"
#include "levelgen/track_check.h"
#include "platform/data/json_reader.h"

namespace thumparo {
namespace {

constexpr const char* kUsage =
    "usage: levelgen [--seed N] [--out DIR] FIRST [LAST]   write levels FIRST to LAST (default "
    "seed 1, folder assets/levels)\n"
    "       levelgen --check FILE...                       check level files against the "
    "fairness rules\n"
    "       levelgen --format FILE...                      rewrite level files in the house "
    "layout\n";

bool ParseWhole(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The loader's checks and the fairness checks; true when there is nothing to say.
bool Check(const LevelData& level, const std::string& label) {
  const std::vector<std::string> problems = FairnessProblems(level);
  for (const std::string& problem : problems) std::cerr << label << ": " << problem << "\n";
  return problems.empty();
}

int CheckFiles(const std::vector<std::string>& files) {
  bool fair = true;
  for (const std::string& file : files) {
    try {
      fair = Check(LoadLevelFile(file), file) && fair;
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      fair = false;
    }
  }
  return fair ? 0 : 1;
}

// Rewrites each file in the writer's layout; a file that does not load is left as it was.
int FormatFiles(const std::vector<std::string>& files) {
  bool formatted = true;
  for (const std::string& file : files) {
    try {
      const std::string text = LevelFileText(LoadLevelFile(file));
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out.flush()) throw std::runtime_error("cannot write " + file);
    } catch (const std::exception& e) {
      std::cerr << "levelgen: " << e.what() << "\n";
      formatted = false;
    }
  }
  return formatted ? 0 : 1;
}

int Write(int first, int last, uint64_t seed, const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::cerr << "levelgen: " << folder.string() << " is not a folder\n";
    return 1;
  }
  for (int number = first; number <= last; ++number) {
    const std::filesystem::path file = folder / (std::to_string(number) + ".json");
    const std::string text = LevelFileText(GenerateLevel(number, seed));
    try {
      // What the game will read: the text, not the level in memory.
      const LevelData level = ParseLevel(nlohmann::json::parse(text), file.string());
      if (!Check(level, file.string())) return 1;
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out.flush()) {
        std::cerr << "levelgen: cannot write " << file.string() << "\n";
        return 1;
      }
      std::cout << "wrote " << file.string() << ": \"" << level.title << "\", "
                << level.pieces.size() << " pieces\n";
    } catch (const std::exception& e) {
      std::cerr << "levelgen: level " << number << " (seed " << seed << ") is refused: " << e.what()
                << "\n";
      return 1;
    }
  }
  return 0;
}

int Run(const std::vector<std::string>& args) {
  uint64_t seed = kLevelSeed;
  std::filesystem::path folder = "assets/levels";
  std::vector<int> numbers;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    if (arg == "--check") return CheckFiles(rest);
    if (arg == "--format") return FormatFiles(rest);
    if ((arg == "--seed" || arg == "--out") && i + 1 >= args.size()) {
      std::cerr << "levelgen: " << arg << " needs a value\n" << kUsage;
      return 2;
    }
    if (arg == "--seed") {
      if (!ParseWhole(args[++i], seed)) {
        std::cerr << "levelgen: --seed needs a whole number, got '" << args[i] << "'\n";
        return 2;
      }
      continue;
    }
    if (arg == "--out") {
      folder = args[++i];
      continue;
    }
    uint64_t number = 0;
    if (!ParseWhole(arg, number) || number < 1 || number > 999) {
      std::cerr << "levelgen: expected a level number from 1 to 999, got '" << arg << "'\n"
                << kUsage;
      return 2;
    }
    numbers.push_back(static_cast<int>(number));
  }
  if (numbers.empty() || numbers.size() > 2 || (numbers.size() == 2 && numbers[1] < numbers[0])) {
    std::cerr << kUsage;
    return 2;
  }
  return Write(numbers.front(), numbers.back(), seed, folder);
}

}  // namespace
}  // namespace thumparo

int main(int argc, char** argv) {
  return thumparo::Run({argv + 1, argv + argc});
}
