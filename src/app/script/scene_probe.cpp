/*
 * Answers read-only questions about the running scene, mostly as text fit for a failure message.
 * FindPressTarget goes through the objects of a name, lets Takes drop those of the wrong kind and
 * has Unreachable test the rest, down to a raycast through PointerHandlerAt that must lead back to
 * the object. When nothing of the name is active, DescribeAbsence and WhyInactive give the reason.
 * From these two and from Unreachable an empty string means there is nothing to explain, and
 * callers test for that. DescribeScene stands apart: it walks the canvases for shown panels and
 * adds the advert.
 */
#include "app/script/scene_probe.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

constexpr float kTiny = 0.5f;  // canvas units: less than this is no rectangle at all

template <class T>
bool Live(const T* component) {
  return component && component->IsActiveAndEnabled();
}

// A disabled component is passed over here, so a press climbs on to a parent that can take it;
// interactable is not looked at.
bool HandlesPointer(const SceneObject& object) {
  return Live(object.GetComponent<Button>()) || Live(object.GetComponent<TextInput>()) ||
         Live(object.GetComponent<EventTrigger>());
}

// Asks whether the component exists, not whether it is enabled, so that a disabled button gets as
// far as Unreachable and is reported as disabled.
bool Takes(const SceneObject& object, PressKind kind) {
  if (kind == PressKind::TextInput) return object.GetComponent<TextInput>() != nullptr;
  return object.GetComponent<Button>() || object.GetComponent<EventTrigger>();
}

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

bool FullScreen(const UiRect& rect) {
  return rect.AnchorMin() == Vec2(0, 0) && rect.AnchorMax() == Vec2(1, 1);
}

// A shown panel or dialog: an active full-screen rectangle below a canvas that holds widgets of
// its own (a wrapper whose children are all full-screen again is not one).
bool ShownPanel(const SceneObject& object) {
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!rect || !FullScreen(*rect) || object.GetComponent<Canvas>()) return false;
  for (const Transform* child : object.GetTransform().Children()) {
    const SceneObject& below = child->Object();
    const UiRect* childRect = below.GetComponent<UiRect>();
    // ActiveSelf is enough, since CollectPanels comes down through active objects only.
    if (below.ActiveSelf() && childRect && !FullScreen(*childRect)) return true;
  }
  return false;
}

// A panel's children are searched too, so a dialog inside a panel is listed after it; an inactive
// object cuts off everything below it.
void CollectPanels(const Transform& transform, std::vector<std::string>& names) {
  if (!transform.Object().ActiveSelf()) return;
  if (ShownPanel(transform.Object())) names.push_back(transform.Object().Name());
  for (const Transform* child : transform.Children()) CollectPanels(*child, names);
}

std::string AdvertText(const AdNetworks& ads) {
  const auto& overlay = ads.Overlay();
  if (!overlay) return "none";
  char left[32];
  std::snprintf(left, sizeof left, "%.1f s left", overlay->secondsLeft);
  return std::string(overlay->network == AdNetwork::Primary ? "primary" : "secondary") +
         (overlay->format == AdFormat::RewardedVideo ? " rewarded video" : " interstitial") + ", " +
         left + (overlay->closable ? ", closable" : "");
}

// Why this candidate cannot be pressed where it shows; empty when it can.
std::string Unreachable(Engine& engine, SceneObject& object, PressKind kind, Vec2& screen) {
  if (kind == PressKind::TextInput) {
    // Not tested for null: Takes has already found the component.
    const TextInput* input = object.GetComponent<TextInput>();
    if (!input->IsActiveAndEnabled()) return "its text input is disabled";
    if (!input->interactable) return "its text input is not interactable";
  } else if (const Button* button = object.GetComponent<Button>()) {
    if (!button->IsActiveAndEnabled()) return "its button is disabled";
    if (!button->interactable) return "its button is not interactable";
  } else if (!Live(object.GetComponent<EventTrigger>())) {
    return "its event trigger is disabled";
  }
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!rect) return "it has no rectangle on the screen";
  screen = engine.GetUi().ScreenPositionOf(*rect);
  const auto corners = rect->WorldCorners();
  // Both sides are measured from corner 0, as a rectangle squeezed flat one way cannot be pressed
  // either: 200 by 0.3 units is refused.
  if (glm::length(corners[1] - corners[0]) < kTiny || glm::length(corners[3] - corners[0]) < kTiny)
    return "it is scaled to nothing (an entrance still to play?)";
  if (engine.GetAds().OverlayShown())
    return "an advert covers the screen (" + AdvertText(engine.GetAds()) + ")";
  const bool onScreen = screen.x >= 0 && screen.y >= 0 && screen.x <= engine.ScreenWidth() &&
                        screen.y <= engine.ScreenHeight();
  if (!onScreen) return "it lies off the screen at " + ViewportText(engine, screen);
  SceneObject* handler = PointerHandlerAt(engine, screen);
  if (handler == &object) return {};
  // Without a handler, the ray either hit something that has none on it or above it, which still
  // blocks the press, or hit nothing.
  if (!handler) {
    SceneObject* target = engine.GetUi().RaycastTarget(screen);
    return target ? "covered by " + Quoted(PathOf(*target)) + " at " + ViewportText(engine, screen)
                  : "nothing takes the pointer at " + ViewportText(engine, screen) +
                        " (scaled to nothing?)";
  }
  return "covered by " + Quoted(PathOf(*handler)) + " at " + ViewportText(engine, screen);
}

}  // namespace

// Climbs from the topmost target to the nearest ancestor that handles the pointer, so a hit on a
// button's label gives the button.
SceneObject* PointerHandlerAt(Engine& engine, Vec2 screen) {
  for (SceneObject* object = engine.GetUi().RaycastTarget(screen); object;
       object = object->Parent())
    if (HandlesPointer(*object)) return object;
  return nullptr;
}

PressTarget FindPressTarget(Engine& engine, std::string_view name, PressKind kind) {
  PressTarget found;
  std::string firstProblem;
  bool anyActive = false;
  for (SceneObject* object : engine.AllObjects()) {
    if (!object->IsAlive() || !object->ActiveInHierarchy() || object->Name() != name) continue;
    anyActive = true;
    if (!Takes(*object, kind)) continue;
    Vec2 screen(0, 0);
    std::string problem = Unreachable(engine, *object, kind, screen);
    if (problem.empty()) {
      found.object = object;
      found.screen = screen;
      return found;
    }
    // The search goes on after a failure, because a later object of the same name may be
    // pressable; if none is, the first reason is the one told.
    if (firstProblem.empty()) firstProblem = problem;
  }
  if (!firstProblem.empty())
    found.problem = firstProblem;
  else if (anyActive)
    found.problem = Quoted(name) + " has no " +
                    (kind == PressKind::TextInput ? "text input" : "button or event trigger");
  else
    found.problem = DescribeAbsence(engine, name);
  return found;
}

std::string WhyInactive(const SceneObject& object) {
  if (object.ActiveInHierarchy()) return {};
  const SceneObject* topmost = object.ActiveSelf() ? nullptr : &object;
  // Goes on past the first inactive ancestor to the highest: while that one is off, activating
  // those below it would not show the object.
  for (const SceneObject* above = object.Parent(); above; above = above->Parent())
    if (!above->ActiveSelf()) topmost = above;
  if (!topmost || topmost == &object) return "it is inactive";
  return Quoted(topmost->Name()) + " above it is inactive";
}

std::string DescribeAbsence(Engine& engine, std::string_view name) {
  const SceneObject* inactive = nullptr;
  for (SceneObject* object : engine.AllObjects()) {
    if (!object->IsAlive() || object->Name() != name) continue;
    // One active object of the name settles it, even when inactive ones came first.
    if (object->ActiveInHierarchy()) return {};
    if (!inactive) inactive = object;
  }
  if (!inactive) return "there is no object named " + Quoted(name);
  return Quoted(name) + " is not active: " + WhyInactive(*inactive);
}

std::string PathOf(const SceneObject& object) {
  std::vector<const SceneObject*> parts;
  for (const SceneObject* at = &object; at && !at->GetComponent<Canvas>(); at = at->Parent())
    parts.push_back(at);
  if (parts.empty()) return object.Name();
  std::string path;
  const size_t shown = std::min<size_t>(parts.size(), 3);
  // The parts run from the object upwards, so they are read backwards: a, b, c, d, e from the top
  // give c/d/e.
  for (size_t i = shown; i-- > 0;) path += (path.empty() ? "" : "/") + parts[i]->Name();
  return path;
}

std::string ViewportText(Engine& engine, Vec2 screen) {
  char text[48];
  // The size is held to at least 1 so that an empty screen does not divide by zero.
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", screen.x / std::max(engine.ScreenWidth(), 1),
                screen.y / std::max(engine.ScreenHeight(), 1));
  return text;
}

std::string DescribeScene(Engine& engine) {
  const Time& time = engine.GetTime();
  char head[160];
  std::snprintf(head, sizeof head, "scene \"%s\", frame %lld (%.2f s of play)%s",
                engine.ActiveSceneName().c_str(), static_cast<long long>(time.frameCount),
                time.time, time.timeScale == 0 ? ", time frozen" : "");
  // Bottom first, as they are drawn.
  std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  // Walks start only at canvases without a parent; one below them is reached on the way, and
  // starting there too would list its panels twice.
  std::vector<std::string> panels;
  for (Canvas* canvas : canvases)
    if (!canvas->GetTransform().Parent()) CollectPanels(canvas->GetTransform(), panels);
  std::string up;
  for (const std::string& panel : panels) up += (up.empty() ? "" : ", ") + panel;
  return std::string(head) + "; up: " + (up.empty() ? "nothing" : up) +
         "; advert: " + AdvertText(engine.GetAds());
}

}  // namespace thumparo
