// The desktop's events to the game: the mouse and one finger become the engine's pointer, at
// engine screen pixels through the UI's letterbox; the arrow keys and Esc become the engine's
// keys, which the game reads (the runner steers by the arrows during a run, Esc is the back
// key); typing, Backspace and Enter go to the selected text field. Touches on a shown advert go
// to the advert (close, tap) and never reach the game.
//
// SDL reports a touch twice, once more as an emulated mouse (and the mouse as an emulated touch
// where so configured); the emulated copies are dropped, so a tap is one press.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/math/math.h"

namespace thumparo {

class Engine;

// An event SDL made from another device's event (a mouse event from a touch, a touch from the
// mouse), which the original already reported.
bool IsEmulatedEvent(const SDL_Event& event);

class InputFeeder {
 public:
  explicit InputFeeder(Engine& engine) : engine_(engine) {}

  // The window's size in the units of its mouse events (SDL window coordinates).
  void SetWindowSize(int width, int height) { windowSize_ = Vec2(width, height); }
  // True when the event was used.
  bool Handle(const SDL_Event& event);

  Vec2 ToEngine(Vec2 windowPoint) const;

 private:
  enum class Source { None, Mouse, Finger };

  void Press(Source source, Vec2 windowPoint);
  void Move(Source source, Vec2 windowPoint);
  void Release(Source source, Vec2 windowPoint);
  void ReleaseAny();
  bool AdvertTakes(Vec2 windowPoint);
  bool OnKey(const SDL_KeyboardEvent& key);

  Engine& engine_;
  Vec2 windowSize_{540, 960};
  Source holder_ = Source::None;  // what holds the pointer down
  bool swallowed_ = false;        // a press an advert took: its moves and release stay there
  SDL_FingerID finger_ = 0;
  Vec2 lastEnginePoint_{0, 0};
};

}  // namespace thumparo
