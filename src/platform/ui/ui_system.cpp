/*
 * Turns the pointer's press and release into widget events and keeps the pressed and the selected
 * object between them. A point is tested against the draw order from the top down, and the first
 * target hit is followed up its parents to an object that handles the pointer. Press stores that
 * object and Release takes it back, so a click needs both to name the same one. Calls by name use
 * the same Press and Release, after checking that the widget can be reached at its centre.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {

template <class T>
bool Live(const T* component) {
  return component && component->IsActiveAndEnabled();
}

// A button counts here even when it is not usable, so it still covers what lies below it; whether
// its events run is settled later, in Listeners::Run.
bool CatchesPointer(const SceneObject& object) {
  const auto* image = object.GetComponent<Image>();
  const auto* text = object.GetComponent<Text>();
  return (Live(image) && image->raycastTarget) || (Live(text) && text->raycastTarget) ||
         Live(object.GetComponent<Button>()) || Live(object.GetComponent<TextInput>()) ||
         Live(object.GetComponent<EventTrigger>());
}

bool HandlesPointer(const SceneObject& object) {
  return Live(object.GetComponent<Button>()) || Live(object.GetComponent<TextInput>()) ||
         Live(object.GetComponent<EventTrigger>());
}

bool Selectable(const SceneObject& object) {
  const auto* button = object.GetComponent<Button>();
  const auto* input = object.GetComponent<TextInput>();
  return (button && button->Usable()) || (input && input->Usable());
}

// The object's own flag is enough: the walk starts at an active canvas and turns back at an
// inactive object, so nothing below one is reached. Pushing before the children puts a parent
// beneath them.
void CollectTree(Transform& transform, Canvas& canvas, std::vector<UiDrawItem>& items) {
  if (!transform.Object().ActiveSelf()) return;
  if (auto* rect = transform.Object().GetComponent<UiRect>()) items.push_back({rect, &canvas});
  for (Transform* child : transform.Children()) CollectTree(*child, canvas, items);
}

// A canvas inside another is left out of the roots, because the outer canvas's walk already
// gathers its rectangles; keeping both would list them twice.
bool UnderAnotherCanvas(const Canvas& canvas) {
  for (Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
    if (t->Object().GetComponent<Canvas>()) return true;
  return false;
}

// The pieces of an event, held by handle: a handler may destroy the widget under our feet.
struct Listeners {
  Ref<SceneObject> widget;
  Ref<Button> button;
  Ref<EventTrigger> trigger;

  explicit Listeners(SceneObject& object)
      : widget(object),
        button(object.GetComponent<Button>()),
        trigger(object.GetComponent<EventTrigger>()) {}

  void Run(Engine& engine, UiEvent Button::*onButton, UiEvent EventTrigger::*onTrigger,
           const char* event) const {
    // Handed over as a function so that the string is built only when the label is asked for, and
    // it copes with a widget destroyed by then.
    const std::function<std::string()> label = [this, event] {
      return (widget ? widget->Name() : std::string("a destroyed widget")) + "." + event;
    };
    if (button && button->Usable()) (button.Get()->*onButton).Invoke(engine, label);
    // Looked at after the button's handlers have run, so a trigger they destroyed or disabled is
    // passed over.
    if (Live(trigger.Get())) (trigger.Get()->*onTrigger).Invoke(engine, label);
  }
};

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  raycastItems_.reserve(256);  // a level's widgets, so a press finds its target without allocating
}
UiSystem::~UiSystem() = default;

void UiSystem::FitCanvases() {
  const glm::ivec2 screen(engine_.ScreenWidth(), engine_.ScreenHeight());
  if (screen == fittedScreen_) return;
  fittedScreen_ = screen;
  for (Canvas* canvas : engine_.FindObjectsOfType<Canvas>()) canvas->FitScreen(screen.x, screen.y);
}

void UiSystem::DispatchPointer() {
  FitCanvases();
  const PointerInput& input = engine_.GetInput();
  // Press comes before release, so a tap that starts and ends within one frame still finds its
  // pressed object.
  if (input.PressedThisFrame() && !Blocked()) Press(HandlerAt(input.PressPosition()));
  // Nothing pressed, nothing to release: the drag that steers the runner presses no widget.
  if (input.ReleasedThisFrame() && pressed_)
    Release(Blocked() ? nullptr : HandlerAt(input.Position()));
}

std::vector<UiDrawItem> UiSystem::DrawOrder() const {
  std::vector<UiDrawItem> items;
  DrawOrder(items);
  return items;
}

void UiSystem::DrawOrder(std::vector<UiDrawItem>& items) const {
  items.clear();
  const uint64_t version = engine_.ObjectsVersion();
  if (!allCanvasesFound_ || version != allCanvasesVersion_) {
    allCanvases_.clear();
    engine_.FindObjectsOfType<Canvas>(allCanvases_);
    allCanvasesVersion_ = version;
    allCanvasesFound_ = true;
  }
  // The kept list is copied and filtered afresh each time, so a canvas switched on or off is
  // noticed even if the objects version has not moved.
  canvases_.assign(allCanvases_.begin(), allCanvases_.end());
  std::erase_if(canvases_, [](const Canvas* canvas) {
    return !canvas->IsActiveAndEnabled() || UnderAnotherCanvas(*canvas);
  });
  // Canvases by sort order, ties in creation order (an insertion sort: a stable sort would
  // allocate, and there are a handful).
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j)
      std::swap(canvases_[j], canvases_[j - 1]);
  for (Canvas* canvas : canvases_) CollectTree(canvas->GetTransform(), *canvas, items);
}

SceneObject* UiSystem::RaycastTarget(Vec2 screenPixels) const {
  std::vector<UiDrawItem>& items = raycastItems_;
  DrawOrder(items);
  const int width = engine_.ScreenWidth();
  const int height = engine_.ScreenHeight();
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    SceneObject& object = item->rect->Object();
    if (!CatchesPointer(object)) continue;
    if (item->rect->ContainsCanvasPoint(item->canvas->ScreenToCanvas(screenPixels, width, height)))
      return &object;
  }
  return nullptr;
}

Vec2 UiSystem::ScreenPositionOf(const UiRect& rect) const {
  const Canvas* canvas = nullptr;
  for (const Transform* t = &rect.GetTransform(); t && !canvas; t = t->Parent())
    canvas = t->Object().GetComponent<Canvas>();
  const CanvasMapping mapping =
      canvas ? canvas->MappingFor(engine_.ScreenWidth(), engine_.ScreenHeight())
             : CanvasMapping::Fit(Canvas::kReferenceSize, engine_.ScreenWidth(),
                                  engine_.ScreenHeight());
  return mapping.ToScreen(Vec2(rect.WorldCenter()));
}

SceneObject* UiSystem::HandlerAt(Vec2 screenPixels) const {
  // Only the topmost target and its parents are tried. If none handles the pointer the answer is
  // null, and widgets underneath are not considered.
  for (SceneObject* object = RaycastTarget(screenPixels); object; object = object->Parent())
    if (HandlesPointer(*object)) return object;
  return nullptr;
}

SceneObject* UiSystem::FindHandler(std::string_view name) const {
  for (SceneObject* object : engine_.AllObjects()) {
    if (!object->IsAlive() || !object->ActiveInHierarchy() || object->Name() != name) continue;
    if (!Selectable(*object) && !Live(object->GetComponent<EventTrigger>())) continue;
    // The same cover test a finger meets: a widget under a loading cover takes no click.
    if (Reaches(*object)) return object;
  }
  return nullptr;
}

bool UiSystem::Blocked() const {
  return engine_.GetAds().OverlayShown();
}

void UiSystem::Press(SceneObject* handler) {
  pressed_ = handler;
  // A press on nothing, or on an object with just an event trigger, gives null here and clears the
  // selection.
  selected_ = handler && Selectable(*handler) ? Ref<SceneObject>(handler) : nullptr;
  if (handler)
    Listeners(*handler).Run(engine_, &Button::onPress, &EventTrigger::onPress, "onPress");
}

void UiSystem::Release(SceneObject* over) {
  // Cleared before any listener runs, so a handler that asks sees nothing pressed, and one that
  // starts a new press does not have it wiped afterwards.
  Ref<SceneObject> target = std::exchange(pressed_, nullptr);
  if (!target) return;
  // Compared before onRelease, which may destroy the object. Under an advert `over` is null and
  // cannot match, so the widget gets its onRelease without a click.
  const bool overTarget = over == target.Get();
  const Listeners listeners(*target);
  listeners.Run(engine_, &Button::onRelease, &EventTrigger::onRelease, "onRelease");
  if (overTarget && target && target->ActiveInHierarchy())
    listeners.Run(engine_, &Button::onClick, &EventTrigger::onClick, "onClick");
}

bool UiSystem::Reaches(const SceneObject& object) const {
  const auto* rect = object.GetComponent<UiRect>();
  if (Blocked() || !rect || !object.IsAlive() || !object.ActiveInHierarchy()) return false;
  const Vec2 screen = ScreenPositionOf(*rect);
  if (screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(engine_.ScreenWidth()) ||
      screen.y > static_cast<float>(engine_.ScreenHeight()))
    return false;
  // A handler must itself be what a press would find: a label on a button leads up to the button,
  // while a button lying on a panel with a trigger takes the press from the panel.
  if (HandlesPointer(object)) return HandlerAt(screen) == &object;
  for (const SceneObject* on = RaycastTarget(screen); on; on = on->Parent())
    if (on == &object) return true;
  return false;
}

SceneObject* UiSystem::ReachableObject(std::string_view name) const {
  for (SceneObject* object : engine_.AllObjects())
    if (object->Name() == name && Reaches(*object)) return object;
  return nullptr;
}

bool UiSystem::PressObject(std::string_view name) {
  SceneObject* handler = Blocked() ? nullptr : FindHandler(name);
  if (!handler) return false;
  Press(handler);
  return true;
}

bool UiSystem::ReleaseObject(std::string_view name) {
  if (!pressed_) return false;
  // Ends the press even when the name finds nothing: the pressed object then gets onRelease alone,
  // and the call still returns true.
  Release(Blocked() ? nullptr : FindHandler(name));
  return true;
}

bool UiSystem::ClickObject(std::string_view name) {
  SceneObject* handler = Blocked() ? nullptr : FindHandler(name);
  if (!handler) return false;
  // The press handlers may destroy the object. The handle then yields null, and pressed_ is empty
  // as well, so Release does nothing.
  Ref<SceneObject> object(handler);
  Press(handler);
  Release(object.Get());
  return true;
}

}  // namespace thumparo
