// Button icons: white glyphs with a soft shadow below, so a widget's colour tints them and they
// read on light and dark buttons alike. "Off" icons carry a slash.
#include <cmath>
#include <numbers>

#include "frontend/ui/sdf.h"
#include "frontend/ui/sprite_pictures.h"

namespace thumparo {

namespace {

constexpr float kStroke = 0.1f;  // half width of the glyphs' lines

float Speaker(Vec2 p) {
  const float box = sdf::Box(p, {-0.55f, 0}, {0.16f, 0.22f}, 0.05f);
  const float cone =
      sdf::Polygon(p, {{-0.5f, 0.2f}, {-0.05f, 0.6f}, {-0.05f, -0.6f}, {-0.5f, -0.2f}});
  return sdf::Union(box, cone) - 0.03f;
}

// Two full rings cut down to arcs by the wedge, which is negative only to the right. At (0.27, 0)
// the inner ring gives -0.07 and the wedge about -0.2, so the point is inside; at (-0.37, 0) the
// wedge is about 0.38 and hides the ring.
float Waves(Vec2 p) {
  const float wedge = std::abs(p.y) - (p.x - 0.05f) * 0.9f;  // a cone opening to the right
  float d = sdf::Ring(p, {-0.05f, 0}, 0.32f, 0.07f);
  d = sdf::Union(d, sdf::Ring(p, {-0.05f, 0}, 0.6f, 0.07f));
  return sdf::Intersect(d, wedge);
}

// Each stem starts at the height of its head's centre, -0.5 and -0.36, and the slanted beam covers
// both tops. Moving a head means moving its stem and beam end as well.
float MusicNote(Vec2 p) {
  float d = sdf::Ellipse(p, {-0.42f, -0.5f}, {0.24f, 0.18f});
  d = sdf::Union(d, sdf::Ellipse(p, {0.42f, -0.36f}, {0.24f, 0.18f}));
  d = sdf::Union(d, sdf::Box(p, {-0.24f, 0.08f}, {0.055f, 0.58f}, 0.02f));
  d = sdf::Union(d, sdf::Box(p, {0.6f, 0.22f}, {0.055f, 0.58f}, 0.02f));
  d = sdf::Union(d,
                 sdf::Polygon(p, {{-0.3f, 0.66f}, {0.66f, 0.82f}, {0.66f, 0.58f}, {-0.3f, 0.42f}}));
  return d;
}

float Phone(Vec2 p) {
  // The absolute value turns the filled box into an outline 0.14 thick, centred on the box's edge.
  const float body = std::abs(sdf::Box(p, {0, 0}, {0.32f, 0.6f}, 0.12f)) - 0.07f;
  float d = sdf::Union(body, sdf::Capsule(p, {-0.06f, -0.46f}, {0.06f, -0.46f}, 0.045f));
  for (float side : {-1.0f, 1.0f}) {
    d = sdf::Union(d, sdf::Capsule(p, {0.55f * side, 0.3f}, {0.55f * side, -0.3f}, 0.06f));
    d = sdf::Union(d, sdf::Capsule(p, {0.78f * side, 0.18f}, {0.78f * side, -0.18f}, 0.06f));
  }
  return d;
}

float Slash(Vec2 p) {
  return sdf::Capsule(p, {-0.72f, 0.72f}, {0.72f, -0.72f}, kStroke);
}

// A slash over a glyph, with a clear gap around it so both still read.
float Crossed(float glyph, Vec2 p) {
  // The gap is cut before the slash is added; the other way round the slash would be cut away too.
  // The glyph resumes 0.19 from the slash's centre line, 0.1 of stroke plus 0.09 of gap.
  return sdf::Union(sdf::Subtract(glyph, Slash(p) - 0.09f), Slash(p));
}

float Arrow(Vec2 p) {
  const float shaft = sdf::Capsule(p, {-0.6f, 0}, {0.35f, 0}, kStroke * 1.2f);
  const float head = sdf::Polygon(p, {{0.05f, 0.5f}, {0.72f, 0}, {0.05f, -0.5f}}) - 0.04f;
  return sdf::Union(shaft, head);
}

// The radius swings with the cosine of eight times the angle, giving eight teeth that reach 0.78,
// and no seam where atan2 jumps from pi to -pi. The circle of 0.62 fills the valleys, which would
// otherwise sink to 0.6.
float Gear(Vec2 p) {
  const float angle = std::atan2(p.y, p.x);
  const float teeth = 0.6f + 0.18f * glm::smoothstep(-0.1f, 0.4f, std::cos(angle * 8));
  const float outline = glm::length(p) - teeth;
  return sdf::Subtract(sdf::Union(outline, sdf::Circle(p, {0, 0}, 0.62f)),
                       sdf::Circle(p, {0, 0}, 0.24f));
}

float Retry(Vec2 p) {
  // Three quarters of a ring with an arrow head at its open end.
  constexpr float kPi = std::numbers::pi_v<float>;
  const float angle = std::atan2(p.y, p.x);
  float d = sdf::Ring(p, {0, 0}, 0.52f, kStroke);
  // Opens the top quarter, from 45 to 135 degrees, by forcing the distance to at least 0.2, which
  // is outside the shape. The arrow head sits on the 45 degree end.
  if (angle > kPi / 4 && angle < kPi * 0.75f) d = std::max(d, 0.2f);
  const Vec2 end(std::cos(kPi / 4) * 0.52f, std::sin(kPi / 4) * 0.52f);
  const float head = sdf::Polygon(
      p, {end + Vec2(-0.34f, 0.14f), end + Vec2(0.12f, 0.3f), end + Vec2(0.14f, -0.22f)});
  return sdf::Union(d, head);
}

// Signed distance of the icon at p, with y pointing up. Pictures without a case here get the plain
// rounded square.
float Glyph(Picture picture, Vec2 p) {
  switch (picture) {
    case Picture::Sound:
      return sdf::Union(Speaker(p), Waves(p));
    case Picture::SoundOff:
      return sdf::Union(
          Speaker(p + Vec2(0.12f, 0)),
          sdf::Union(sdf::Capsule(p, {0.3f, 0.25f}, {0.75f, -0.25f}, kStroke * 0.8f),
                     sdf::Capsule(p, {0.3f, -0.25f}, {0.75f, 0.25f}, kStroke * 0.8f)));
    case Picture::Music:
      return MusicNote(p);
    case Picture::MusicOff:
      return Crossed(MusicNote(p), p);
    case Picture::Haptics:
      return Phone(p);
    case Picture::HapticsOff:
      return Crossed(Phone(p), p);
    case Picture::Pause:
      return sdf::Union(sdf::Box(p, {-0.28f, 0}, {0.15f, 0.6f}, 0.07f),
                        sdf::Box(p, {0.28f, 0}, {0.15f, 0.6f}, 0.07f));
    case Picture::Play:
      return sdf::Polygon(p, {{-0.4f, 0.62f}, {0.62f, 0}, {-0.4f, -0.62f}}) - 0.06f;
    case Picture::Close:
      return sdf::Union(sdf::Capsule(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, kStroke * 1.3f),
                        sdf::Capsule(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, kStroke * 1.3f));
    case Picture::Check:
      return sdf::Union(sdf::Capsule(p, {-0.55f, 0.02f}, {-0.15f, -0.4f}, kStroke * 1.3f),
                        sdf::Capsule(p, {-0.15f, -0.4f}, {0.6f, 0.45f}, kStroke * 1.3f));
    case Picture::ArrowRight:
      return Arrow(p);
    case Picture::ArrowLeft:
      // Mirroring the sample point mirrors the shape.
      return Arrow({-p.x, p.y});
    case Picture::Home: {
      const float roof = sdf::Polygon(p, {{-0.75f, 0.05f}, {0, 0.72f}, {0.75f, 0.05f}}) - 0.03f;
      const float walls = sdf::Box(p, {0, -0.3f}, {0.48f, 0.38f}, 0.04f);
      // The door reaches down to -0.69, just past the walls' foot at -0.68, so no sliver of wall
      // is left under it.
      return sdf::Subtract(sdf::Union(roof, walls),
                           sdf::Box(p, {0, -0.46f}, {0.13f, 0.23f}, 0.04f));
    }
    case Picture::Retry:
      return Retry(p);
    case Picture::Gear:
      return Gear(p);
    default:
      return sdf::Box(p, {0, 0}, {0.6f, 0.6f}, 0.2f);
  }
}

}  // namespace

Color PaintIcon(Picture picture, Vec2 p, float pixel) {
  sdf::Layers layers(pixel);
  // Sampling 0.06 higher draws the same glyph 0.06 lower.
  const float shadow = Glyph(picture, p + Vec2(0, 0.06f));
  // Coverage over three pixels softens the shadow's edge. Blend leaves the nearest-shape record
  // alone, so clear pixels take the white of the glyph painted next and not the shadow's black.
  layers.Blend({0, 0, 0, 0.28f}, sdf::Coverage(shadow, pixel * 3));
  layers.Paint(Glyph(picture, p), colors::kWhite);
  return layers.Result();
}

}  // namespace thumparo
