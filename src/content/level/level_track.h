// The track's parts, shared by its files: the looks of its props and the builders of its
// obstacles (level_obstacles.cpp). The track (level_track.cpp) builds the floor and every other
// piece and calls these in the order of the level file.
#pragma once

#include "content/level/level_looks.h"
#include "content/level/level_parts.h"

namespace thumparo {

struct TrackLooks {
  MaterialRef floor = PropMaterial("floor", Color(0.80f, 0.84f, 0.92f, 1));
  MaterialRef edge = PropMaterial("edge", Color(1, 1, 1, 1));
  MaterialRef line = PropMaterial("line", Color(0.68f, 0.73f, 0.85f, 1));
  MaterialRef brick = PropMaterial("brick", Color(0.85f, 0.38f, 0.22f, 1));
  MaterialRef hazard = [] {
    MaterialRef material = PropMaterial("hazard", Color(0.90f, 0.15f, 0.20f, 1));
    material->SetShader(ShaderKind::Hazard);
    return material;
  }();
  MaterialRef metal = PropMaterial("metal", Color(0.45f, 0.48f, 0.55f, 1));
  MaterialRef decoration = PropMaterial("decoration", Color(0.55f, 0.40f, 0.85f, 1));
  MaterialRef gem = PropMaterial("gem", Color(0.30f, 0.90f, 1.00f, 1));
  MaterialRef cap = PropMaterial("buttonCap", Color(0.20f, 0.85f, 0.35f, 1));
  MaterialRef white = PropMaterial("checkWhite", Color(1, 1, 1, 1));
  MaterialRef black = PropMaterial("checkBlack", Color(0.1f, 0.1f, 0.12f, 1));
  MaterialRef lava = [] {
    auto material = std::make_shared<Material>("lava", ShaderKind::Lava);
    material->SetColor(colors::kWhite);
    material->SetMainTexture(LavaTexture());
    return material;
  }();
};

void BuildButton(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                 const ButtonPiece& button);
void BuildSwinging(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                   const SwingingPiece& swinging);
void BuildSliding(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                  const SlidingPiece& sliding);
void BuildSpinning(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                   const SpinningPiece& spinning);
void BuildRotator(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                  const RotatorPiece& rotator);

// The floor's width (the track is 15 between its edges).
inline constexpr float kFloorWidth = 16;

}  // namespace thumparo
