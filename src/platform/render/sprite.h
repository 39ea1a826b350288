// A 2D picture the front end draws in code, named by what it shows ("crown", "plus", "hand").
// Sprites are shared assets: scenes hold them by shared pointer and never change them.
#pragma once

#include <memory>
#include <string>

#include "platform/math/math.h"

namespace thumparo {

struct Sprite {
  std::string name;        // what to draw; the front end knows how to draw each name
  Vec2 size{100, 100};     // natural size in canvas units (reference pixels)
  Color tint{1, 1, 1, 1};  // colour the picture is drawn in before the widget's own colour
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, Vec2 size = {100, 100}, Color tint = {1, 1, 1, 1}) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), size, tint});
}

}  // namespace thumparo
