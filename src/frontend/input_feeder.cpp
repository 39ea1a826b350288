/*
 * Translates SDL events into pointer, key and text calls on the engine. One source at a time holds
 * the pointer: Press() claims it, Move() and Release() act only for the holder, and the release
 * frees it. Whether an advert takes a press is decided once, in Press(), and `swallowed_` then
 * keeps the rest of that gesture from the engine. Losing window focus ends a held press and all
 * keys.
 */
#include "frontend/input_feeder.h"

#include <SDL2/SDL.h>

#include <utility>

#include "frontend/ui/ad_overlay_layout.h"
#include "frontend/ui/ui_layout.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/input/key_input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

// Null when nothing is selected, when the selected object has no text field, or when the field is
// not usable.
TextInput* SelectedField(Engine& engine) {
  SceneObject* selected = engine.GetUi().SelectedObject().Get();
  auto* field = selected ? selected->GetComponent<TextInput>() : nullptr;
  return field && field->Usable() ? field : nullptr;
}

}  // namespace

// SDL marks a mouse event made from a touch with a special mouse id, and a touch made from the
// mouse with a special touch id. Other event types are never counted as copies.
bool IsEmulatedEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
      return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
      return event.wheel.which == SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
    default:
      return false;
  }
}

Vec2 InputFeeder::ToEngine(Vec2 windowPoint) const {
  return WindowToEngine(windowPoint, windowSize_, engine_.ScreenWidth(), engine_.ScreenHeight());
}

bool InputFeeder::Handle(const SDL_Event& event) {
  if (IsEmulatedEvent(event)) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      Press(Source::Mouse, Vec2(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      Release(Source::Mouse, Vec2(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      Move(Source::Mouse, Vec2(event.motion.x, event.motion.y));
      return true;
    case SDL_FINGERDOWN:
      if (holder_ != Source::None) return false;  // one finger steers; others are ignored
      finger_ = event.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window: (0.5, 0.5) in a 540 x 960 window is
      // (270, 480), the units mouse events already use.
      Press(Source::Finger, Vec2(event.tfinger.x, event.tfinger.y) * windowSize_);
      return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // After focus loss has let go of the pointer, the finger's late moves and lift stop here.
      if (holder_ != Source::Finger && !swallowed_) return false;
      if (event.tfinger.fingerId != finger_) return false;
      const Vec2 point = Vec2(event.tfinger.x, event.tfinger.y) * windowSize_;
      if (event.type == SDL_FINGERUP)
        Release(Source::Finger, point);
      else
        Move(Source::Finger, point);
      return true;
    }
    case SDL_TEXTINPUT:
      if (TextInput* field = SelectedField(engine_)) {
        field->Type(event.text.text);
        return true;
      }
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(event.key);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The matching key-up and release may go to another window, which would leave keys and
        // pointer held down. The event still counts as unused, so the caller can act on it too.
        engine_.GetKeys().ReleaseAll();
        ReleaseAny();
      }
      return false;
    default:
      return false;
  }
}

bool InputFeeder::AdvertTakes(Vec2 windowPoint) {
  // Window y runs down from the top while the canvas mapping takes y up from the bottom: in a
  // 960-high window, y = 100 becomes 860.
  const Vec2 screen(windowPoint.x, windowSize_.y - windowPoint.y);
  const Vec2 canvas = CanvasMapping::Fit(Canvas::kReferenceSize, static_cast<int>(windowSize_.x),
                                         static_cast<int>(windowSize_.y))
                          .ToCanvas(screen);
  AdNetworks& ads = engine_.GetAds();
  // A press is routed where it begins: one that began under the game stays with the game.
  switch (AdHitAt(engine_, canvas, Canvas::kReferenceSize, ads.Now())) {
    case AdHit::None:
      return false;
    // The press does nothing, yet it is still kept from the game.
    case AdHit::Blocked:
      return true;
    case AdHit::Close:
      ads.CloseOverlay();
      return true;
    case AdHit::TapAdvert:
      ads.TapAdvert();
      return true;
    case AdHit::TapBanner:
      ads.Primary().TapBanner();
      return true;
  }
  return false;
}

void InputFeeder::Press(Source source, Vec2 windowPoint) {
  if (holder_ != Source::None || swallowed_) return;
  if (AdvertTakes(windowPoint)) {
    swallowed_ = true;
    // The holder is set for an advert's press too, so that the release from the same source is
    // recognised and ends it.
    holder_ = source;
    return;
  }
  holder_ = source;
  lastEnginePoint_ = ToEngine(windowPoint);
  engine_.GetInput().Press(lastEnginePoint_);
}

void InputFeeder::Move(Source source, Vec2 windowPoint) {
  if (holder_ != source || swallowed_) return;
  lastEnginePoint_ = ToEngine(windowPoint);
  engine_.GetInput().MoveTo(lastEnginePoint_);
}

void InputFeeder::Release(Source source, Vec2 windowPoint) {
  if (holder_ != source) return;
  holder_ = Source::None;
  // Reads the flag and clears it in one step, so the next press starts clean whoever took this
  // one.
  if (std::exchange(swallowed_, false)) return;
  lastEnginePoint_ = ToEngine(windowPoint);
  engine_.GetInput().Release(lastEnginePoint_);
}

// There is no event to take a position from, so the engine gets the release at the last point it
// was sent.
void InputFeeder::ReleaseAny() {
  if (holder_ == Source::None) return;
  holder_ = Source::None;
  if (!std::exchange(swallowed_, false)) engine_.GetInput().Release(lastEnginePoint_);
}

bool InputFeeder::OnKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  Key game;
  switch (key.keysym.sym) {
    case SDLK_LEFT:
      game = Key::Left;
      break;
    case SDLK_RIGHT:
      game = Key::Right;
      break;
    case SDLK_UP:
      game = Key::Up;
      break;
    case SDLK_DOWN:
      game = Key::Down;
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      game = Key::Escape;
      break;
    case SDLK_BACKSPACE:
      // A held key repeats its down event, so Backspace goes on deleting. The key counts as used
      // even with no field selected, and on its way up.
      if (TextInput* field = SelectedField(engine_); field && down) field->Backspace();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Repeats are left out, so holding Enter ends the edit once.
      if (TextInput* field = SelectedField(engine_); field && down && !key.repeat) field->EndEdit();
      return true;
    default:
      return false;
  }
  if (down)
    engine_.GetKeys().Press(game);
  else
    engine_.GetKeys().Release(game);
  return true;
}

}  // namespace thumparo
