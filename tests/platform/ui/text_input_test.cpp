/*
 * Drives a text field through typing, backspacing and setting its whole text, and checks what it
 * keeps. A table of emoji, flags and marked letters runs through one parameterized test: each
 * piece is typed in turn, one backspace follows, then the joined pieces are set at once and must
 * be cut to the same text. Plain tests cover the change event, the placeholder and selection by a
 * tap.
 */
#include "platform/ui/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_system.h"
#include "ui_test_scene.h"

namespace thumparo {
namespace {

TEST(TextInputTest, TheLimitCountsCharactersNotBytes) {
  testing::UiScene ui;
  UiRect& rect = ui.Rect("InputText", {0, 0}, {600, 100});
  TextInput& input = rect.Object().AddComponent<TextInput>();
  input.placeholder = "Enter name";
  input.characterLimit = 4;
  int changes = 0;
  // Counts the edits that changed the text: one for Type, two for the backspaces and one for the
  // first SetText make the 4 expected at the end.
  input.onValueChanged.AddListener([&] { ++changes; });

  EXPECT_EQ(input.DisplayText(), "Enter name");
  input.Type("Zoë\n!!");  // the newline is dropped, the limit cuts the rest
  EXPECT_EQ(input.Text(), "Zoë!");
  input.Backspace();
  // The first backspace took the "!", this one takes the whole "ë", which is more than one byte in
  // UTF-8. Removing a single byte would leave broken text behind.
  input.Backspace();
  EXPECT_EQ(input.Text(), "Zo");
  input.SetText("Åsa Lind");
  EXPECT_EQ(input.Text(), "Åsa ");
  input.SetText("Åsa ");  // no change, no event
  EXPECT_EQ(changes, 4);
}

struct Cut {
  const char* name;
  int limit;
  std::vector<std::string> typed;  // one Type() each
  std::string kept;
  // What is left of `kept` after one backspace: a thumb goes together with its skin tone, a flag
  // with both of its code points.
  std::string afterBackspace;
};

void PrintTo(const Cut& cut, std::ostream* out) {
  *out << cut.name;
}

struct TextInputCut : ::testing::TestWithParam<Cut> {};

TEST_P(TextInputCut, TheLimitNeverSplitsALetterAndBackspaceTakesAWholeOne) {
  const Cut& cut = GetParam();
  testing::UiScene ui;
  TextInput& input = ui.Rect("InputText", {0, 0}, {600, 100}).Object().AddComponent<TextInput>();
  input.characterLimit = cut.limit;
  // Pieces arrive separately, so a full field must still accept what joins its last letter. With
  // limit 3, "ab" and the man fill it; the joiner and the woman extend the third letter, and "d"
  // would be a fourth and is dropped.
  for (const std::string& typed : cut.typed) input.Type(typed);
  EXPECT_EQ(input.Text(), cut.kept);
  input.Backspace();
  EXPECT_EQ(input.Text(), cut.afterBackspace);
  // The same text set at once is cut alike.
  std::string whole;
  for (const std::string& typed : cut.typed) whole += typed;
  input.SetText(whole);
  EXPECT_EQ(input.Text(), cut.kept);
}

// Family: man, joiner, woman, joiner, girl. Thumbs up with a skin tone. The flag of France.
INSTANTIATE_TEST_SUITE_P(
    Names, TextInputCut,
    ::testing::Values(
        Cut{"FamilyAtTheCut",
            3,
            {"ab\U0001F468\u200D\U0001F469\u200D\U0001F467c"},
            "ab\U0001F468\u200D\U0001F469\u200D\U0001F467",
            "ab"},
        Cut{"FamilyTypedPieceByPieceAtTheLimit",
            3,
            {"ab", "\U0001F468", "\u200D", "\U0001F469", "d"},
            "ab\U0001F468\u200D\U0001F469",
            "ab"},
        Cut{"SkinToneStaysWithItsHand",
            2,
            {"\U0001F44D\U0001F3FD\U0001F44D\U0001F3FFx"},
            "\U0001F44D\U0001F3FD\U0001F44D\U0001F3FF",
            "\U0001F44D\U0001F3FD"},
        Cut{"FlagsAreOneLetter",
            2,
            {"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5"},
            "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA",
            "\U0001F1EB\U0001F1F7"},
        Cut{"HebrewPointsStayOnTheirLetter",
            2,
            {"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9"},
            "\u05E9\u05C1\u05B8\u05DC",
            "\u05E9\u05C1\u05B8"},
        Cut{"AMarkTypedAtTheLimitJoinsTheLastLetter", 2, {"Zo", "\u0308", "e"}, "Zo\u0308", "Z"},
        // Five Arabic letters with their marks, a space, three emoji, a space and six letters.
        Cut{"SixteenOfThem",
            16,
            {"\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 \U0001F600\u2764\uFE0F"
             "\U0001F469\U0001F3FD\u200D\U0001F4BB abcdefgh"},
            "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 \U0001F600\u2764\uFE0F"
            "\U0001F469\U0001F3FD\u200D\U0001F4BB abcdef",
            "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 \U0001F600\u2764\uFE0F"
            "\U0001F469\U0001F3FD\u200D\U0001F4BB abcde"}),
    [](const ::testing::TestParamInfo<Cut>& run) { return std::string(run.param.name); });

TEST(TextInputTest, PressingTheFieldSelectsItForTyping) {
  testing::UiScene ui;
  UiRect& rect = ui.Rect("InputText", {0, 0}, {600, 100});
  rect.Object().AddComponent<TextInput>();
  ui.TapAt(Vec2(rect.WorldCenter()));
  EXPECT_EQ(ui.engine.GetUi().SelectedObject(), &rect.Object());
}

}  // namespace
}  // namespace thumparo
