// A one-line text input field. Pressing it selects it; the front end (or a script) then feeds
// what is typed to the selected field through Type(), Backspace() and EndEdit().
//
// characterLimit counts characters as a reader sees them (grapheme clusters: a letter with its
// marks, a whole emoji sequence, a flag), 0 for no limit: typing past it is dropped and SetText()
// keeps the first characterLimit of them, so a cut never splits one. Backspace() takes off the
// last one whole. Typed control characters (a newline, a tab) are dropped; the field stays one
// line. onValueChanged runs after every
// change of the text, onEndEdit when editing ends; both read the text through Text().
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace thumparo {

class TextInput final : public Component {
 public:
  std::string placeholder;  // shown while the text is empty
  int characterLimit = 0;
  bool interactable = true;
  UiEvent onValueChanged;
  UiEvent onEndEdit;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // What the field shows: the text, or the placeholder while it is empty.
  const std::string& DisplayText() const { return text_.empty() ? placeholder : text_; }

  void Type(std::string_view typed);
  void Backspace();
  void EndEdit();

  bool Usable() const { return interactable && IsActiveAndEnabled(); }

 private:
  void Changed(std::string text);

  std::string text_;
};

}  // namespace thumparo
