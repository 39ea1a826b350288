// Colour shapes, the player's setting for telling the crowd colours apart without seeing them:
// with "ColourShapes" stored as 1 when the level starts (before its first frame), every crowd
// colour also wears its own shape (ShapeOfColour): each crowd member and colour gate from the
// start, the player (until the stop point: the fight meets no colour) and the heads-up display's
// colour icon from then on, following their colour every frame. While the rainbow power-up runs
// the player wears the rainbow's star, since every crowd member counts then; the icon keeps
// showing the colour the player goes back to, and so its shape. With the setting off nothing is
// marked and the component does no more work.
//
// A member wears the shape of the colour material its colour matches (as the contact rules
// match it); a gate wears its colour name's shape on its pane, or its first renderer without
// one. The front end draws the marks (colour_mark.h).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/colour_mark.h"

namespace thumparo {

// Green a circle, Pink a triangle, Yellow a square; None for another name.
ColourShape ShapeOfColour(std::string_view colourName);
inline constexpr ColourShape kRainbowShape = ColourShape::Star;

class ColourShapes final : public Component {
 public:
  static inline Ref<ColourShapes> instance;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  bool On() const { return on_; }

 private:
  void MarkTrack();
  // The shape of the crowd colour whose material has this main colour; None for no such colour.
  ColourShape ShapeMatching(const Color& color) const;

  bool on_ = false;
};

}  // namespace thumparo
