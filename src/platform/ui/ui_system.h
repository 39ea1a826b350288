// The UI event system: pointer events to widgets, and the currently selected object.
//
// The engine calls DispatchPointer() once per frame, after physics and before OnFrame. A press
// goes to the topmost raycast target under the pointer, in draw order: canvases by ascending
// sortOrder, then each canvas's tree depth first, a parent below its children and later
// siblings on top. Raycast targets are active, enabled images and labels with raycastTarget,
// buttons (interactable or not), text inputs and event triggers; inactive objects are skipped.
// The event goes to the nearest object, from the target up through its parents, that carries
// a button, a text input or an event trigger; a target with none of them (an overlay) just
// swallows it.
//
// Press: an interactable button or text input becomes the selected object (anything else
// clears the selection), then the button's and the trigger's onPress run. Release goes to the
// pressed object wherever the pointer is: onRelease, then onClick if the pointer is still over
// it and it is still active. While a full-screen advert is shown, the UI takes no presses. Clicks
// by name (keys, tests) meet the same cover test as a finger's press.
// Positions are screen pixels, mapped per canvas from engine.ScreenWidth()/ScreenHeight(). Before
// the pointer's events of a frame, canvases that expand to the screen are refitted when the
// screen has changed size. Once its lists have grown to the scene's widgets, a pointer event
// allocates nothing.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace thumparo {

class Canvas;
class Engine;
class SceneObject;
class UiRect;

// One rectangle to draw, with the canvas whose mapping places it on the screen. Valid for the
// frame it was collected in.
struct UiDrawItem {
  UiRect* rect;
  Canvas* canvas;
};

class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void DispatchPointer();

  // "The object the event system has currently selected"; null once it is destroyed.
  Ref<SceneObject> SelectedObject() const { return selected_; }
  // The object a press went to and no release has reached yet.
  Ref<SceneObject> PressedObject() const { return pressed_; }

  // Every active rectangle of the active canvases, bottom first.
  std::vector<UiDrawItem> DrawOrder() const;
  // The same into `items` (cleared first), which keeps its room from frame to frame.
  void DrawOrder(std::vector<UiDrawItem>& items) const;
  // The topmost raycast target under a screen point, or null.
  SceneObject* RaycastTarget(Vec2 screenPixels) const;
  // Where a rectangle's centre lies on the screen, in pixels.
  Vec2 ScreenPositionOf(const UiRect& rect) const;

  // Whether a pointer press at the centre of `object`'s rectangle would reach it, as a finger's
  // would: a widget that takes the pointer (a button, a text input, an event trigger) gets the
  // press itself; for any other object (a panel, a dialog) the topmost target there is the object
  // or lies on it. False for an inactive object, one off the screen or without a rectangle, one
  // under another widget (a loading cover), and while a full-screen advert covers the screen.
  bool Reaches(const SceneObject& object) const;
  // The first active object named `name` that Reaches() is true for, or null.
  SceneObject* ReachableObject(std::string_view name) const;

  // For keys, tests and tools: the pointer pressed, released or clicked on the first active
  // object named `name` that takes pointer events (an interactable button or text input, or an
  // event trigger) and that a finger's press would reach (Reaches(): never one under a loading
  // cover or an advert). False when there is none; ReleaseObject is false when nothing is
  // pressed (it releases over `name`, clicking only if that is the pressed object).
  bool PressObject(std::string_view name);
  bool ReleaseObject(std::string_view name);
  bool ClickObject(std::string_view name);

 private:
  void FitCanvases();
  SceneObject* HandlerAt(Vec2 screenPixels) const;
  SceneObject* FindHandler(std::string_view name) const;
  bool Blocked() const;
  void Press(SceneObject* handler);
  void Release(SceneObject* over);

  Engine& engine_;
  Ref<SceneObject> selected_;
  Ref<SceneObject> pressed_;
  glm::ivec2 fittedScreen_{0, 0};
  // Kept from one pointer event to the next, so handling one allocates nothing.
  mutable std::vector<Canvas*> canvases_;
  // Every canvas of the scene, kept while the engine's objects version stands still: finding
  // them walks every object, and a drag presses the screen again and again.
  mutable std::vector<Canvas*> allCanvases_;
  mutable uint64_t allCanvasesVersion_ = 0;
  mutable bool allCanvasesFound_ = false;
  mutable std::vector<UiDrawItem> raycastItems_;
};

}  // namespace thumparo
