/*
 * Types into, deletes from and sets a text field, checking that its limit and Backspace work on
 * whole characters of one or more bytes, and that a tap selects the field.
 */
#include "platform/ui/text_input.h"

#include <gtest/gtest.h>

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
  input.onValueChanged.AddListener([&] { ++changes; });

  EXPECT_EQ(input.DisplayText(), "Enter name");
  input.Type("Zoë\n!!");  // the newline is dropped, the limit cuts the rest
  EXPECT_EQ(input.Text(), "Zoë!");
  input.Backspace();
  input.Backspace();
  EXPECT_EQ(input.Text(), "Zo");
  input.SetText("Åsa Lind");
  EXPECT_EQ(input.Text(), "Åsa ");
  input.SetText("Åsa ");  // no change, no event
  // One event for the whole Type call, one for each Backspace and one for the first SetText; the
  // second leaves the text as it is.
  EXPECT_EQ(changes, 4);
}

TEST(TextInputTest, PressingTheFieldSelectsItForTyping) {
  testing::UiScene ui;
  UiRect& rect = ui.Rect("InputText", {0, 0}, {600, 100});
  rect.Object().AddComponent<TextInput>();
  ui.TapAt(Vec2(rect.WorldCenter()));
  EXPECT_EQ(ui.engine.GetUi().SelectedObject(), &rect.Object());
}

}  // namespace
}  // namespace thumparo
