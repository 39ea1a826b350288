/*
 * Gathers key events into pending flags that BeginFrame copies for the readers; the pressed and
 * released edges are then cleared, while down carries over.
 */
#include "platform/input/key_input.h"

namespace thumparo {

namespace {

// In the order of Key: both lookups convert between index and enum value.
constexpr std::array<const char*, kKeyCount> kNames = {"Left", "Right", "Up", "Down", "Escape"};

}  // namespace

bool ParseKey(std::string_view name, Key& key) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) {
      key = static_cast<Key>(i);
      return true;
    }
  return false;
}

const char* KeyName(Key key) {
  return kNames[static_cast<size_t>(key)];
}

const char* KeyNames() {
  return "Left, Right, Up, Down, Escape";
}

void KeyInput::Press(Key key) {
  Pending& state = pending_[Index(key)];
  if (!state.down) state.pressed = true;
  state.down = true;
}

void KeyInput::Release(Key key) {
  Pending& state = pending_[Index(key)];
  // Only a key that is down yields a release, so ReleaseAll reports nothing for idle keys.
  if (state.down) state.released = true;
  state.down = false;
}

void KeyInput::ReleaseAll() {
  for (size_t i = 0; i < kKeyCount; ++i) Release(static_cast<Key>(i));
}

void KeyInput::BeginFrame() {
  for (size_t i = 0; i < kKeyCount; ++i) {
    Pending& from = pending_[i];
    // After a quick tap down is already false, so pressed counts as held too.
    latched_[i] = {from.pressed, from.down || from.pressed, from.released};
    from.pressed = from.released = false;
  }
}

}  // namespace thumparo
