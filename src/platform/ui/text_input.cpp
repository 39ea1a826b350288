#include "platform/ui/text_input.h"

#include "platform/core/engine.h"
#include "platform/text/graphemes.h"

namespace thumparo {

void TextInput::SetText(std::string text) {
  if (characterLimit > 0) text.resize(text::GraphemePrefix(text, characterLimit));
  Changed(std::move(text));
}

void TextInput::Type(std::string_view typed) {
  std::string text = text_;
  for (char byte : typed) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x20 || value == 0x7F) continue;
    text.push_back(byte);
  }
  // What is typed may join the last letter (a mark, a joiner and the emoji after it): the cut
  // keeps whole letters only.
  if (characterLimit > 0) text.resize(text::GraphemePrefix(text, characterLimit));
  Changed(std::move(text));
}

void TextInput::Backspace() {
  std::string text = text_;
  text.resize(text::LastGraphemeStart(text));
  Changed(std::move(text));
}

void TextInput::EndEdit() {
  onEndEdit.Invoke(GetEngine(), Object().Name() + ".onEndEdit");
}

void TextInput::Changed(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Invoke(GetEngine(), Object().Name() + ".onValueChanged");
}

}  // namespace thumparo
