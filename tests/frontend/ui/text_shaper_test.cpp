#include "frontend/ui/text_shaper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/ui/text_cache.h"

namespace thumparo {
namespace {

// The alpha of every pixel, rows top first.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<Uint8> alpha;

  explicit Ink(SDL_Surface* surface) {
    if (!surface) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    width = rgba->w;
    height = rgba->h;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        alpha.push_back(static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
  }
  int Inked() const {
    return static_cast<int>(
        std::count_if(alpha.begin(), alpha.end(), [](Uint8 a) { return a > 0; }));
  }
  // The first and one past the last column with ink.
  std::pair<int, int> Columns() const {
    int first = width;
    int last = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (alpha[static_cast<size_t>(y * width + x)] > 0) {
          first = std::min(first, x);
          last = std::max(last, x + 1);
        }
    return {first, last};
  }
};

struct Shaper : ::testing::Test {
  TTF_Font* main = nullptr;
  TTF_Font* emoji = nullptr;

  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    main = TTF_OpenFont(kBoldFontPath, 32);
    emoji = TTF_OpenFont(kEmojiFontPath, 32);
    // scripts/setup installs both (fonts-dejavu-core, fonts-symbola).
    ASSERT_NE(main, nullptr) << kBoldFontPath << ": " << TTF_GetError();
    ASSERT_NE(emoji, nullptr) << kEmojiFontPath << ": " << TTF_GetError();
  }
  void TearDown() override {
    if (main) TTF_CloseFont(main);
    if (emoji) TTF_CloseFont(emoji);
    TTF_Quit();
  }
  Ink Shaped(const std::string& text, bool fallback = true, int wrap = 0) {
    return Ink(RenderText({main, fallback ? emoji : nullptr}, text, wrap, LineAlign::Left, 0, 0));
  }
  // SDL2_ttf alone, left to right in the order given, in one font.
  Ink Plain(TTF_Font* font, const std::string& text) {
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, "Zyyy");
    return Ink(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  }
};

struct Order {
  const char* name;
  std::string logical;
  std::string visual;  // the same letters in the order they stand left to right
};

void PrintTo(const Order& order, std::ostream* out) {
  *out << order.name;
}

struct ShapedOrder : Shaper, ::testing::WithParamInterface<Order> {};

// Hebrew (no joining) drawn by the shaper must match its letters drawn plainly in visual order,
// pixel for pixel; storage order would put them mirrored.
TEST_P(ShapedOrder, RightToLeftLettersInkInVisualOrder) {
  const Order& order = GetParam();
  const Ink shaped = Shaped(order.logical);
  const Ink plain = Plain(main, order.visual);
  ASSERT_GT(shaped.Inked(), 0);
  EXPECT_EQ(shaped.width, plain.width);
  EXPECT_EQ(shaped.height, plain.height);
  EXPECT_EQ(shaped.alpha, plain.alpha);
  EXPECT_NE(shaped.alpha, Plain(main, order.logical).alpha);
}

// Alef, bet, gimel, dalet, he and vav.
INSTANTIATE_TEST_SUITE_P(
    Names, ShapedOrder,
    ::testing::Values(Order{"Hebrew", "\u05D0\u05D1\u05D2", "\u05D2\u05D1\u05D0"},
                      Order{"HebrewTwoWords", "\u05D3\u05D4 \u05D5\u05D0",
                            "\u05D0\u05D5 \u05D4\u05D3"},
                      Order{"HebrewAfterLatin", "Zoe \u05D0\u05D1", "Zoe \u05D1\u05D0"},
                      Order{"NumberInHebrew", "\u05D0\u05D1 42", "42 \u05D1\u05D0"}),
    [](const ::testing::TestParamInfo<Order>& run) { return std::string(run.param.name); });

TEST_F(Shaper, ArabicLettersJoin) {
  // Lam and alif join into one ligature, narrower than the two letters apart.
  const Ink joined = Shaped("\u0644\u0627");
  const auto [first, last] = joined.Columns();
  const auto lamInk = Plain(main, "\u0644").Columns();
  const auto alifInk = Plain(main, "\u0627").Columns();
  EXPECT_LT(last - first, (lamInk.second - lamInk.first) + (alifInk.second - alifInk.first));
  // A word in visual order, drawn without shaping, is its letters apart: not what is drawn.
  EXPECT_NE(Shaped("\u0644\u064A\u0644\u0649").alpha,
            Plain(main, "\u0649\u0644\u064A\u0644").alpha);
}

TEST_F(Shaper, EmojiDrawInTheFallbackFontNotAsTheMissingBox) {
  const std::string thumbsUp = "\U0001F44D";
  const Ink box = Shaped(thumbsUp, false);  // the main font's missing-letter box
  const Ink drawn = Shaped(thumbsUp);
  const Ink symbol = Plain(emoji, thumbsUp);
  ASSERT_GT(drawn.Inked(), 0);
  EXPECT_NE(drawn.alpha, box.alpha);
  const auto [first, last] = drawn.Columns();
  EXPECT_EQ(last - first, symbol.Columns().second - symbol.Columns().first);
  // In a name, with a skin tone, the emoji still comes from the fallback: as wide as alone.
  const Ink name = Shaped("ab\U0001F44D\U0001F3FD");
  EXPECT_EQ(name.width, Shaped("ab").width + Shaped("\U0001F44D\U0001F3FD").width);
}

TEST_F(Shaper, WrapsAtSpacesAndBreaksALongWordOnlyBetweenWholeEmoji) {
  const int line = std::max(TTF_FontLineSkip(main), TTF_FontAscent(main) - TTF_FontDescent(main));
  const std::string words = "Ada Ada Ada";
  const int oneWord = MeasureLine({main, emoji}, "Ada");
  const Ink wrapped = Shaped(words, true, oneWord + 4);
  EXPECT_EQ(wrapped.width, oneWord);
  EXPECT_EQ(wrapped.height, 3 * line);
  EXPECT_EQ(Shaped(words).height, line);

  // Man, joiner, woman, joiner, girl: three figures, one letter. Three families fit two to no
  // line: three lines, each a whole family.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const int familyWidth = MeasureLine({main, emoji}, family);
  const Ink families = Shaped(family + family + family, true, familyWidth * 3 / 2);
  const int emojiLine = std::max(line, TTF_FontAscent(emoji) - TTF_FontDescent(emoji));
  EXPECT_EQ(families.height, 3 * emojiLine);
  EXPECT_EQ(families.width, familyWidth);
}

}  // namespace
}  // namespace thumparo
