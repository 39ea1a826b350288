// The keys the game listens to, as it reads them: the arrows and Esc (the phone's back button).
//
// Feeders (the desktop front end, a script, a test) report presses and releases between frames;
// BeginFrame() (called by the engine at the start of each Step, with the pointer's) latches them,
// so a key reads the same through a frame. A press and release between two frames reads as
// pressed, held and released in the same frame. A feeder's repeated press of a held key (the
// keyboard's auto-repeat) is no new press. What a key means is the game's: the runner steers by
// the arrows during a run, the back key goes back (platform/ui/back_key.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace thumparo {

enum class Key { Left, Right, Up, Down, Escape };
inline constexpr size_t kKeyCount = 5;

// "Left", "Right", "Up", "Down", "Escape"; false for any other name.
bool ParseKey(std::string_view name, Key& key);
const char* KeyName(Key key);
// The names ParseKey takes, for messages: "Left, Right, Up, Down, Escape".
const char* KeyNames();

class KeyInput {
 public:
  // Feeding, between frames.
  void Press(Key key);
  void Release(Key key);
  // Every key let go (the window lost the keyboard).
  void ReleaseAll();

  // Reading, during a frame.
  bool PressedThisFrame(Key key) const { return latched_[Index(key)].pressed; }
  bool Held(Key key) const { return latched_[Index(key)].held; }
  bool ReleasedThisFrame(Key key) const { return latched_[Index(key)].released; }

  void BeginFrame();

 private:
  struct Pending {
    bool down = false;
    bool pressed = false;
    bool released = false;
  };
  struct Latched {
    bool pressed = false;
    bool held = false;
    bool released = false;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  std::array<Pending, kKeyCount> pending_{};
  std::array<Latched, kKeyCount> latched_{};
};

}  // namespace thumparo
