// What a play-through script looks at in the running scene, read only: where a named button can be
// pressed and why it cannot, why an object is not active, and a short account of the scene for a
// failed line ("scene "3", frame 1234 (20.57 s of play), time frozen; up: ingameObj, TapToStart,
// Rate_Us_dilogue; advert: none").
//
// Press targets are found the way a finger meets them: the first active object of the name that
// takes the pointer (a button or an event trigger; for `type`, a text input), pressed at its
// rectangle's centre, where the topmost raycast target must lead back to it. Viewport points
// run from 0 to 1 from the left and from the bottom of the screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace thumparo {

class Engine;
class SceneObject;

enum class PressKind { Button, TextInput };

struct PressTarget {
  Ref<SceneObject> object;  // null when nothing of the name can be pressed
  Vec2 screen{0, 0};        // where the pointer goes, engine screen pixels
  std::string problem;      // why it cannot be pressed; empty when it can
};

PressTarget FindPressTarget(Engine& engine, std::string_view name, PressKind kind);

// The object that takes a press at a screen point (what the UI would give it to), or null.
SceneObject* PointerHandlerAt(Engine& engine, Vec2 screen);

// Why an object is not active: "it is inactive" or "'Rate_Us_dilogue' above it is inactive";
// empty when it is active.
std::string WhyInactive(const SceneObject& object);

// "'NAME' is not active: …", "there is no object named 'NAME'", or, for an active one, empty.
std::string DescribeAbsence(Engine& engine, std::string_view name);

// The object's place below its canvas, at most its last three parts ("levelcompleteObj/Card").
std::string PathOf(const SceneObject& object);

// "(0.50, 0.21)"
std::string ViewportText(Engine& engine, Vec2 screen);

// A line's worth on the scene: its name, the frame, whether time is frozen, the shown panels
// and dialogs (active full-screen rectangles that hold widgets), and the advert on the screen.
std::string DescribeScene(Engine& engine);

}  // namespace thumparo
