#include "frontend/input_feeder.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "frontend/ad_overlay_layout.h"
#include "frontend/ui_layout.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

// Where the arrow keys hold the pointer: low on the screen, clear of the top bar's buttons.
constexpr float kKeyPointerHeight = 0.3f;

TextInput* SelectedField(Engine& engine) {
  SceneObject* selected = engine.GetUi().SelectedObject().Get();
  auto* field = selected ? selected->GetComponent<TextInput>() : nullptr;
  return field && field->Usable() ? field : nullptr;
}

}  // namespace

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
      Press(Source::Finger, Vec2(event.tfinger.x, event.tfinger.y) * windowSize_);
      return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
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
      Key(event.key);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        leftHeld_ = rightHeld_ = false;
        ReleaseAny();
      }
      return false;
    default:
      return false;
  }
}

bool InputFeeder::AdvertTakes(Vec2 windowPoint) {
  const Vec2 screen(windowPoint.x, windowSize_.y - windowPoint.y);
  const Vec2 canvas = CanvasMapping::Fit(Canvas::kReferenceSize, static_cast<int>(windowSize_.x),
                                         static_cast<int>(windowSize_.y))
                          .ToCanvas(screen);
  AdNetworks& ads = engine_.GetAds();
  // A press is routed where it begins: one that began under the game stays with the game.
  switch (AdHitAt(engine_, canvas, Canvas::kReferenceSize, ads.Now())) {
    case AdHit::None:
      return false;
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
  if (std::exchange(swallowed_, false)) return;
  lastEnginePoint_ = ToEngine(windowPoint);
  engine_.GetInput().Release(lastEnginePoint_);
}

void InputFeeder::ReleaseAny() {
  if (holder_ == Source::None) return;
  holder_ = Source::None;
  if (!std::exchange(swallowed_, false)) engine_.GetInput().Release(lastEnginePoint_);
}

void InputFeeder::Key(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  switch (key.keysym.sym) {
    case SDLK_LEFT:
      leftHeld_ = down;
      break;
    case SDLK_RIGHT:
      rightHeld_ = down;
      break;
    case SDLK_ESCAPE:
      if (down && !key.repeat) {
        // The level's pause during a run, its resume while paused, else the back button of the
        // menu panel that is up (on the main panel, the exit confirmation), as a phone's back.
        static constexpr const char* kBacks[] = {"Puase_dialogue_On",
                                                 "Puase_dialogue_oFF",
                                                 "False_Back:NO_Money",
                                                 "ExitNO_Btn",
                                                 "BackLevel_Mode",
                                                 "BackShop_Menu",
                                                 "BackMode_Menu",
                                                 "True_Back_Ads:MainMenu_Pannel",
                                                 "LoadScene:MenuManger",
                                                 "ExitButton",
                                                 "BackButton"};
        UiSystem& ui = engine_.GetUi();
        for (const char* back : kBacks)
          if (ui.ClickObject(back)) break;
      }
      return;
    case SDLK_BACKSPACE:
      if (TextInput* field = SelectedField(engine_); field && down) field->Backspace();
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (TextInput* field = SelectedField(engine_); field && down && !key.repeat) field->EndEdit();
      return;
    default:
      return;
  }
  KeySteer();
}

// Holds the pointer while an arrow key is down, lets go when none is.
void InputFeeder::KeySteer() {
  const bool steering = leftHeld_ || rightHeld_;
  if (steering && holder_ == Source::None) {
    holder_ = Source::Keys;
    keyX_ = static_cast<float>(engine_.ScreenWidth()) * 0.5f;
    lastEnginePoint_ = {keyX_, static_cast<float>(engine_.ScreenHeight()) * kKeyPointerHeight};
    engine_.GetInput().Press(lastEnginePoint_);
  } else if (!steering && holder_ == Source::Keys) {
    holder_ = Source::None;
    engine_.GetInput().Release(lastEnginePoint_);
  }
}

void InputFeeder::Update(double realSeconds) {
  if (holder_ != Source::Keys) return;
  const float direction = (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f);
  const float width = static_cast<float>(engine_.ScreenWidth());
  keyX_ = std::clamp(keyX_ + direction * kKeySteerRate * width * static_cast<float>(realSeconds),
                     0.0f, width);
  lastEnginePoint_.x = keyX_;
  engine_.GetInput().MoveTo(lastEnginePoint_);
}

}  // namespace thumparo
