// The scene's light, worked out each frame from what the level shows: its sky's two colours and
// its fog. One soft key light from above, left and in front, tinted a little by the horizon; the
// sky's top colour as a fill on what faces up; a rim in the horizon's colour that sets figures
// off the track; a contact shadow under each figure in a deep shade of the sky; the sky mirrored
// on the track at low angles; and a haze that turns to the sky's own colour at the fog's end, so
// the far track melts into the horizon instead of meeting it at a seam.
//
// Pure functions of their inputs. The surface and billboard shaders (scene_shaders.h) compute
// FogAmount, SkyColour and Hazed the same way on the GPU; these are the reference the tests read.
// A scene without a sky lights and hazes towards the camera's background colour, which shows
// behind it; fog distances that make no span (an end not beyond the start) mean no fog.
#pragma once

#include "platform/math/math.h"

namespace thumparo {

class RenderScene;

struct SceneLight {
  Vec3 toLight{0, 1, 0};    // unit, towards the key light
  Vec3 key{1, 1, 1};        // the key light's colour on the lit side; its brightest channel 1
  Vec3 fill{0, 0, 0};       // the sky's light added to what faces up, most in the shade
  Vec3 rim{0, 0, 0};        // added at the edges of rounded things, strength included
  Vec3 occlusion{0, 0, 0};  // the colour of the soft shadow under a figure
  float reflection = 0;     // how much of the sky a level surface mirrors at a grazing angle
  Vec3 skyTop{0, 0, 0};     // the sky's gradient, overhead
  Vec3 skyBottom{0, 0, 0};  // and at the horizon and below
  Vec3 fogColour{0, 0, 0};  // the haze of the middle distance
  bool fog = false;
  float fogStart = 0, fogEnd = 0;
};

// The light for a sky from `bottom` (horizon) to `top` (overhead) and a fog of `fogColour` from
// `fogStart` to `fogEnd` units from the eye (none when `fog` is false).
SceneLight LightFor(const Color& top, const Color& bottom, bool fog, const Color& fogColour,
                    float fogStart, float fogEnd);

// The light of the running scene: its sky material's gradient, else `background` all over.
SceneLight LightOf(const RenderScene& scene, const Color& background);

// How much of the haze lies over a surface `distance` units from the eye: 0 up to the fog's
// start, 1 from its end, easing in and out between; 0 everywhere without fog.
float FogAmount(const SceneLight& light, float distance);

// The sky's colour seen along `direction` (any length but zero), as the sky is drawn.
Vec3 SkyColour(const SceneLight& light, const Vec3& direction);

// `colour` seen through the haze at `distance` along `direction`: towards the fog colour, and
// the deeper in the haze the more towards the sky behind, which it reaches at the fog's end.
// `strength` below 1 lets a glowing or warning surface show through.
Vec3 Hazed(const SceneLight& light, const Vec3& colour, float distance, const Vec3& direction,
           float strength = 1);

}  // namespace thumparo
