// A canvas in a fresh engine, with helpers to build widgets and to touch the screen.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "support/recorder.h"

namespace thumparo::testing {

class UiScene {
 public:
  explicit UiScene(int screenWidth = 1080, int screenHeight = 1920) {
    engine.SetScreenSize(screenWidth, screenHeight);
    canvas = &Canvas::Create(engine, "Canvas");
  }

  // A rectangle under `parent` (the canvas by default), anchored at the parent's centre.
  UiRect& Rect(std::string name, Vec2 anchoredPosition, Vec2 size, UiRect* parent = nullptr) {
    Transform& parentTransform = parent ? parent->GetTransform() : canvas->Object().GetTransform();
    SceneObject& object = engine.CreateObject(std::move(name), &parentTransform);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  Vec2 ToScreen(Vec2 canvasPoint) const {
    return canvas->CanvasToScreen(canvasPoint, engine.ScreenWidth(), engine.ScreenHeight());
  }
  void PressAt(Vec2 canvasPoint) {
    engine.GetInput().Press(ToScreen(canvasPoint));
    engine.Step(1.0 / 60.0);
  }
  void ReleaseAt(Vec2 canvasPoint) {
    engine.GetInput().Release(ToScreen(canvasPoint));
    engine.Step(1.0 / 60.0);
  }
  void TapAt(Vec2 canvasPoint) {
    PressAt(canvasPoint);
    ReleaseAt(canvasPoint);
  }

  Engine engine;
  Canvas* canvas = nullptr;
};

}  // namespace thumparo::testing
