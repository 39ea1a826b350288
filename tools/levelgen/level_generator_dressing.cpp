// What dresses a generated track: its random sequence, environment, title and fight.
#include <algorithm>
#include <array>

#include "levelgen/level_generator_parts.h"

namespace thumparo::levelgen {

namespace {

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Color Hex(const char* text) {
  auto channel = [&](int at) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    return static_cast<float>(digit(text[at]) * 16 + digit(text[at + 1])) / 255.0f;
  };
  return Color(channel(1), channel(3), channel(5), 1);
}

struct Theme {
  const char* top;
  const char* bottom;
  const char* fog;
  const char* water;
};

// Light skies; a level may add a night sky last (the fourth sky whitens the power-up meter).
constexpr std::array<Theme, 10> kDaySkies = {{
    {"#4FA8FF", "#DDF1FF", "#CFE8FF", "lagoon"},
    {"#FF9A5C", "#FFE3B8", "#FFD9B0", "dusk"},
    {"#7C6CFF", "#D9D2FF", "#DCD5FF", "mint"},
    {"#FF7A59", "#FFE0C2", "#FFD3B8", "dusk"},
    {"#3A4D9F", "#B9C6FF", "#C3CCF5", "ocean"},
    {"#2FB3A5", "#D8FFF6", "#CFF5EE", "mint"},
    {"#6FC3FF", "#F2FBFF", "#E3F4FF", "ocean"},
    {"#FF8FB1", "#FFF0D9", "#FFE3E6", "candy"},
    {"#8B7BFF", "#E5E0FF", "#E6E1FF", "lagoon"},
    {"#F2B134", "#FFF4CF", "#FCEBC0", "lagoon"},
}};
constexpr std::array<Theme, 2> kNightSkies = {{
    {"#1B1D3A", "#6B5FA8", "#6E6396", "night"},
    {"#20163A", "#7A4F8F", "#6F4F84", "night"},
}};
constexpr std::array<Theme, 3> kRainbows = {{
    {"#FF5FD2", "#5FFFF0", "#FFD6F5", "rainbow"},
    {"#FF5FD2", "#FFF35F", "#FFE1F6", "rainbow"},
    {"#9B5FFF", "#5FFFB0", "#E9DDFF", "rainbow"},
}};

// One word for each level number: 50 words and a step of 7 give each level from 13 to 59 its
// own word.
constexpr std::array<const char*, 50> kWords = {
    "Amber",   "Bright", "Coral", "Dizzy",  "Electric", "Frosty", "Golden", "Hidden", "Icy",
    "Jolly",   "Keen",   "Lucky", "Misty",  "Neon",     "Odd",    "Proud",  "Quick",  "Rosy",
    "Silver",  "Tidy",   "Upper", "Velvet", "Wild",     "Young",  "Zesty",  "Azure",  "Bold",
    "Crimson", "Daring", "Early", "Fiery",  "Gentle",   "Humble", "Indigo", "Jade",   "Kindly",
    "Lively",  "Mellow", "Noble", "Orange", "Pearly",   "Quiet",  "Rapid",  "Sunny",  "Tricky",
    "Ultra",   "Vivid",  "Windy", "Yellow", "Zippy",
};

}  // namespace

Random::Random(int number, uint64_t seed) : state_(seed * 0xD1B54A32D192ED03ull) {
  state_ ^= static_cast<uint64_t>(number) * 0x8CB92BA72F3D8DD7ull;
  SplitMix(state_);
}

uint64_t Random::Next() {
  return SplitMix(state_);
}

float Random::Range(float low, float high) {
  const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
  return low + (high - low) * unit;
}

int Random::Int(int low, int high) {
  const auto span = static_cast<uint64_t>(high - low + 1);
  return low + static_cast<int>(Next() % span);
}

LevelEnvironment MakeEnvironment(int number, Random& random) {
  LevelEnvironment environment;
  // Three different day skies, and from time to time a night sky.
  std::vector<size_t> order(kDaySkies.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (size_t i = order.size() - 1; i > 0; --i)
    std::swap(order[i], order[static_cast<size_t>(random.Int(0, static_cast<int>(i)))]);
  std::vector<Theme> themes;
  for (size_t i = 0; i < 3; ++i) themes.push_back(kDaySkies[order[i]]);
  if (number % 3 == 0) themes.push_back(kNightSkies[static_cast<size_t>(random.Int(0, 1))]);
  for (const Theme& theme : themes) {
    environment.skies.push_back({Hex(theme.top), Hex(theme.bottom)});
    environment.fogColors.push_back(Hex(theme.fog));
    environment.waterTextures.push_back(theme.water);
  }
  const Theme& rainbow = kRainbows[static_cast<size_t>(random.Int(0, 2))];
  environment.rainbowSky = {Hex(rainbow.top), Hex(rainbow.bottom)};
  environment.rainbowFog = Hex(rainbow.fog);
  environment.rainbowWater = rainbow.water;
  return environment;
}

std::string MakeTitle(int number, uint64_t seed, const std::string& theme) {
  const auto index = (static_cast<uint64_t>(number) * 7 + seed * 13) % kWords.size();
  return std::string(kWords[index]) + " " + theme;
}

void TuneFight(LevelData& level, float difficulty) {
  // Health is the size's length (1.73 at size 1) × mulRate. The boss strikes three times while
  // a quick player lands its 12 hits; a runner no wider than 1.4 is always hit for 0.5, so it
  // falls at the third blow. Blows of 0.30 to 0.54 let a runner of 1.5 survive three of them
  // until, at the hardest, only one of 1.625 or more does.
  level.player.increaseRate = 0.125f;
  level.player.mulRate = 0.6f;
  level.player.damageRate = Round(0.30f + 0.24f * difficulty, 0.01f);
  constexpr int kBossHits = 12;
  level.boss.scale = Round(2.8f + 0.5f * difficulty, 0.05f);
  level.boss.mulRate = 1.0f;
  const float bossHealth = 1.7320508f * level.boss.scale * level.boss.mulRate;
  level.boss.damageRate = Round(bossHealth / (static_cast<float>(kBossHits) - 0.5f), 0.001f);
}

}  // namespace thumparo::levelgen
