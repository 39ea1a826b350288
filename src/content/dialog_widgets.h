// Small builders for the level flow's dialogs: rectangles, pictures, labels and buttons on a
// canvas at the 1080 x 1920 reference. Positions are anchored positions in the parent rectangle
// (anchor and pivot at the same point), sizes in reference pixels. A picture or label lets the
// pointer through unless it is made a blocker; a button catches it on its whole rectangle.
#pragma once

#include <string>

#include "platform/math/math.h"

namespace thumparo {

class Button;
class Engine;
class Image;
class Text;
class Transform;
class UiRect;

namespace widgets {

struct Box {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

UiRect& Rect(Engine& engine, Transform& parent, const std::string& name, const Box& box);
// A rectangle filling its parent.
UiRect& Stretch(Engine& engine, Transform& parent, const std::string& name);
Image& Picture(Engine& engine, Transform& parent, const std::string& name, const Box& box,
               const std::string& sprite, const Color& color);
// A full-parent picture that swallows the pointer, so nothing under a dialog can be pressed.
Image& Blocker(Engine& engine, Transform& parent, const std::string& name, const Color& color);
Text& Label(Engine& engine, Transform& parent, const std::string& name, const Box& box,
            const std::string& words, int fontSize, const Color& color = colors::kWhite);
// A button drawn as `sprite` in `color`, with a caption when `caption` is not empty.
Button& ButtonWidget(Engine& engine, Transform& parent, const std::string& name, const Box& box,
                     const std::string& sprite, const Color& color, const std::string& caption,
                     int fontSize = 56);

}  // namespace widgets
}  // namespace thumparo
