/*
 * Edits text stored as UTF-8 bytes while counting in characters. Each edit prepares a whole new
 * string and passes it to Changed, which stores it and raises onValueChanged only when it differs.
 */
#include "platform/ui/text_input.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace thumparo {

namespace {

bool StartsCharacter(char byte) {
  // Continuation bytes have the form 10xxxxxx: of the two bytes C3 A9, only C3 starts a character.
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The byte length of the first `limit` characters of `text`.
size_t PrefixOfCharacters(std::string_view text, int limit) {
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (StartsCharacter(text[i]) && seen++ == limit) return i;
  return text.size();
}

int CountCharacters(std::string_view text) {
  int count = 0;
  for (char byte : text) count += StartsCharacter(byte) ? 1 : 0;
  return count;
}

}  // namespace

void TextInput::SetText(std::string text) {
  if (characterLimit > 0) text.resize(PrefixOfCharacters(text, characterLimit));
  Changed(std::move(text));
}

void TextInput::Type(std::string_view typed) {
  std::string text = text_;
  // -1 stands for no limit; the max covers text already longer than the limit.
  int room = characterLimit > 0 ? std::max(characterLimit - CountCharacters(text), 0) : -1;
  for (size_t i = 0; i < typed.size(); ++i) {
    const auto byte = static_cast<unsigned char>(typed[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    if (StartsCharacter(typed[i])) {
      // Stops only at a character's first byte, so an accepted character keeps its remaining
      // bytes.
      if (room == 0) break;
      if (room > 0) --room;
    }
    text.push_back(typed[i]);
  }
  Changed(std::move(text));
}

void TextInput::Backspace() {
  std::string text = text_;
  while (!text.empty()) {
    // Bytes go from the back up to and including the first byte of the last character.
    const bool start = StartsCharacter(text.back());
    text.pop_back();
    if (start) break;
  }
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
