// The game's things, in their own colours: the helping hand, crown, diamond, cash, coin, stars,
// smileys, lock, heart, and the plus and minus points that rise above the player's head; and a
// runner's figure in white, for the widget's colour to paint.
#include <array>
#include <cmath>
#include <numbers>

#include "frontend/ui/sdf.h"
#include "frontend/ui/sprite_pictures.h"

namespace thumparo {

namespace {

// Rim width in picture units. The painters lay the shape down first with its distance reduced by
// this, in a dark colour, then paint the true shape on top, so only the outer band stays visible.
constexpr float kOutline = 0.07f;

Color Rgb(float r, float g, float b) {
  return {r, g, b, 1};
}

// A light from the top left over a body colour.
Color Lit(Color base, Vec2 p, float amount = 0.18f) {
  // Brightness depends on the position in the picture, not on the shape: with the default amount,
  // (0, 1) gains about 0.15 and (0, -1) loses as much. Clamping keeps the channels within 0 to 1.
  const float light = glm::dot(p, glm::normalize(Vec2(-0.6f, 1))) * amount;
  return {glm::clamp(Vec3(base) + light, 0.0f, 1.0f), base.a};
}

void Hand(sdf::Layers& layers, Vec2 p) {
  float d = sdf::Box(p, {0.08f, -0.38f}, {0.4f, 0.36f}, 0.22f);                  // palm
  d = sdf::Union(d, sdf::Capsule(p, {-0.2f, -0.1f}, {-0.2f, 0.72f}, 0.15f));     // index finger
  d = sdf::Union(d, sdf::Capsule(p, {-0.34f, -0.42f}, {-0.62f, -0.1f}, 0.13f));  // thumb
  for (float x : {0.06f, 0.26f, 0.44f})                                          // folded fingers
    d = sdf::Union(d, sdf::Capsule(p, {x, -0.12f}, {x, -0.02f}, 0.12f));
  const float cuff = sdf::Box(p, {0.1f, -0.86f}, {0.42f, 0.13f}, 0.05f);
  const Color outline = Rgb(0.36f, 0.2f, 0.14f);
  // One rim is painted round hand and cuff together, so no dark line runs between them. The cuff
  // is painted after the hand and covers the strip where they meet.
  layers.Paint(sdf::Union(d, cuff) - kOutline, outline);
  layers.Paint(d, Lit(Rgb(1.0f, 0.82f, 0.66f), p));
  layers.Paint(cuff, Lit(Rgb(0.25f, 0.55f, 0.95f), p));
  // The nail, a short light capsule inside the tip of the index finger.
  layers.Paint(sdf::Capsule(p, {-0.2f, 0.62f}, {-0.2f, 0.64f}, 0.07f), Rgb(1.0f, 0.93f, 0.88f));
}

// The zigzag body, the band and the balls are joined into one distance before painting, so they
// share a single rim and a single light. The band's line and gems go on last, inside that shape.
void Crown(sdf::Layers& layers, Vec2 p) {
  const float body = sdf::Polygon(p, {{-0.82f, -0.45f},
                                      {-0.86f, 0.42f},
                                      {-0.42f, 0.02f},
                                      {0, 0.58f},
                                      {0.42f, 0.02f},
                                      {0.86f, 0.42f},
                                      {0.82f, -0.45f}});
  float d = sdf::Union(body, sdf::Box(p, {0, -0.55f}, {0.88f, 0.17f}, 0.07f));
  // The balls' centres sit 0.08 to 0.1 above the polygon's points, less than their radius of 0.12,
  // so they stay attached.
  for (Vec2 tip : {Vec2(-0.86f, 0.5f), Vec2(0, 0.68f), Vec2(0.86f, 0.5f)})
    d = sdf::Union(d, sdf::Circle(p, tip, 0.12f));
  layers.Paint(d - kOutline, Rgb(0.72f, 0.45f, 0.05f));
  layers.Paint(d, Lit(Rgb(1.0f, 0.8f, 0.16f), p, 0.22f));
  layers.Paint(sdf::Box(p, {0, -0.55f}, {0.88f, 0.03f}, 0.02f), Rgb(0.9f, 0.62f, 0.1f));
  layers.Paint(sdf::Circle(p, {0, -0.55f}, 0.11f), Rgb(0.9f, 0.15f, 0.25f));
  for (float x : {-0.52f, 0.52f})
    layers.Paint(sdf::Circle(p, {x, -0.55f}, 0.08f), Rgb(0.2f, 0.6f, 1));
}

void Diamond(sdf::Layers& layers, Vec2 p) {
  const float d = sdf::Polygon(
      p, {{-0.92f, 0.22f}, {-0.52f, 0.68f}, {0.52f, 0.68f}, {0.92f, 0.22f}, {0, -0.86f}});
  layers.Paint(d - kOutline, Rgb(0.08f, 0.38f, 0.78f));
  // Facets: the table on top, then a light left, middle and dark right side below it.
  Color facet = Rgb(0.36f, 0.82f, 1.0f);
  // The side limits narrow in a straight line from 0.32 at the table's lower edge, y = 0.22, to 0
  // at the tip, y = -0.86; 1.08 is the height between them. At y = -0.32 the limit is 0.16, so x =
  // -0.2 falls in the light left facet. If the polygon's corners move, these numbers must follow.
  if (p.y > 0.22f)
    facet = Rgb(0.72f, 0.95f, 1.0f);
  else if (p.x < -0.32f * (p.y + 0.86f) / 1.08f)
    facet = Rgb(0.55f, 0.9f, 1.0f);
  else if (p.x > 0.32f * (p.y + 0.86f) / 1.08f)
    facet = Rgb(0.2f, 0.62f, 0.95f);
  // The facet colour is picked per sample, so only the diamond's outer edge is softened by
  // coverage, not the lines between facets.
  layers.Paint(d, facet);
  layers.Paint(sdf::Capsule(p, {-0.45f, 0.45f}, {-0.25f, 0.6f}, 0.04f), Rgb(1, 1, 1));
}

void Cash(sdf::Layers& layers, Vec2 p) {
  // Two notes, each drawn in its own shifted coordinates: the back one 0.06 right and 0.1 down,
  // the front one 0.04 left and 0.08 up. The back note goes first so that the front one overlaps
  // it.
  const Vec2 back(p.x - 0.06f, p.y + 0.1f);
  layers.Paint(sdf::Box(back, {0, 0}, {0.9f, 0.52f}, 0.1f) - kOutline * 0.6f,
               Rgb(0.12f, 0.42f, 0.18f));
  layers.Paint(sdf::Box(back, {0, 0}, {0.9f, 0.52f}, 0.1f), Rgb(0.3f, 0.66f, 0.34f));
  const Vec2 q(p.x + 0.04f, p.y - 0.08f);
  const float note = sdf::Box(q, {0, 0}, {0.9f, 0.52f}, 0.1f);
  layers.Paint(note - kOutline * 0.6f, Rgb(0.12f, 0.42f, 0.18f));
  layers.Paint(note, Lit(Rgb(0.45f, 0.82f, 0.45f), q, 0.12f));
  layers.Paint(std::abs(sdf::Box(q, {0, 0}, {0.76f, 0.38f}, 0.06f)) - 0.025f,
               Rgb(0.75f, 0.95f, 0.72f));
  layers.Paint(sdf::Circle(q, {0, 0}, 0.3f), Rgb(0.25f, 0.6f, 0.3f));
  layers.Paint(sdf::Circle(q, {0, 0}, 0.2f), Rgb(0.78f, 0.96f, 0.74f));
  for (float x : {-0.6f, 0.6f}) layers.Paint(sdf::Circle(q, {x, 0}, 0.08f), Rgb(0.25f, 0.6f, 0.3f));
}

void Coin(sdf::Layers& layers, Vec2 p) {
  layers.Paint(sdf::Circle(p, {0, 0}, 0.9f), Rgb(0.75f, 0.48f, 0.05f));
  // The face is raised by 0.04, so the dark rim is 0.02 wide at the top and 0.1 at the bottom,
  // which reads as the coin's thickness. The ring inside is raised with it to stay concentric.
  layers.Paint(sdf::Circle(p, {0, 0.04f}, 0.84f), Lit(Rgb(1.0f, 0.8f, 0.2f), p, 0.2f));
  layers.Paint(sdf::Ring(p, {0, 0.04f}, 0.62f, 0.05f), Rgb(0.9f, 0.62f, 0.12f));
  layers.Paint(sdf::Capsule(p, {0, -0.28f}, {0, 0.36f}, 0.1f), Rgb(0.9f, 0.62f, 0.12f));
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. Corner 0 points
// straight up at 90 degrees; corner 1 lies at 126 degrees on the inner radius.
float StarShape(Vec2 p, float outer, float inner) {
  std::array<Vec2, 10> corners;
  for (int i = 0; i < 10; ++i) {
    const float angle = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
    const float radius = i % 2 == 0 ? outer : inner;
    corners[static_cast<size_t>(i)] = Vec2(std::cos(angle), std::sin(angle)) * radius;
  }
  return sdf::Polygon(p, corners);
}

void Star(sdf::Layers& layers, Vec2 p, bool empty) {
  // A five-pointed star reaches further up than down, so it is lowered by 0.06: it then spans
  // about 0.87 above the centre and 0.82 below. Taking off 0.05 rounds the points.
  const float d = StarShape(p + Vec2(0, 0.06f), 0.88f, 0.38f) - 0.05f;
  layers.Paint(d - kOutline, empty ? Rgb(0.45f, 0.47f, 0.52f) : Rgb(0.88f, 0.5f, 0.05f));
  layers.Paint(d, empty ? Lit(Rgb(0.7f, 0.72f, 0.76f), p) : Lit(Rgb(1.0f, 0.84f, 0.2f), p, 0.25f));
}

void Smiley(sdf::Layers& layers, Vec2 p, int variant) {
  const Color ink = Rgb(0.38f, 0.2f, 0.08f);
  layers.Paint(sdf::Circle(p, {0, 0}, 0.9f), Rgb(0.88f, 0.55f, 0.08f));
  layers.Paint(sdf::Circle(p, {0, 0}, 0.83f), Lit(Rgb(1.0f, 0.85f, 0.25f), p, 0.22f));
  // Mood 0 is open eyes with a smile, 1 open eyes with a grin, 2 a wink with a smile, 3 laughing
  // eyes with a grin. Variant 6 gives mood 2. A negative variant matches none of the special cases
  // and looks like mood 0.
  const int mood = variant % 4;
  // Eyes: open ovals, a wink, or laughing arcs.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye(0.3f * side, 0.22f);
    if (mood == 3 || (mood == 2 && side > 0)) {
      // Keeps only the part of the ring above y = 0.18, an arch that reads as a closed eye.
      const float arc = sdf::Intersect(sdf::Ring(p, eye - Vec2(0, 0.06f), 0.13f, 0.045f),
                                       -(p.y - (eye.y - 0.04f)));
      layers.Paint(arc, ink);
    } else {
      layers.Paint(sdf::Ellipse(p, eye, {0.1f, 0.15f}), ink);
    }
  }
  const Vec2 mouth(0, -0.05f);
  if (mood == 1 || mood == 3) {
    // A wide open grin.
    const float grin = sdf::Intersect(sdf::Circle(p, mouth, 0.48f), p.y - (mouth.y - 0.02f));
    layers.Paint(grin, ink);
    // The tongue's circle would reach down to -0.67, past the grin's lowest point at -0.53, so it
    // is clipped to the grin.
    layers.Paint(sdf::Intersect(sdf::Circle(p, mouth + Vec2(0, -0.42f), 0.2f), grin),
                 Rgb(0.95f, 0.4f, 0.4f));
  } else {
    // A ring round the face's centre, kept only below y = -0.2, which leaves a shallow curve.
    const float smile =
        sdf::Intersect(sdf::Ring(p, mouth + Vec2(0, 0.05f), 0.45f, 0.06f), p.y - (mouth.y - 0.15f));
    layers.Paint(smile, ink);
  }
  // The cheeks are translucent and fade over four pixels. They are blended last, over the finished
  // face.
  for (float side : {-1.0f, 1.0f})
    layers.Blend({1.0f, 0.5f, 0.45f, 0.45f},
                 sdf::Coverage(sdf::Circle(p, {0.56f * side, -0.14f}, 0.12f), layers.Pixel() * 4));
}

// A sad face for losing: a frown under drooping brows, a tear on every other variant.
void SadFace(sdf::Layers& layers, Vec2 p, int variant) {
  const Color ink = Rgb(0.38f, 0.2f, 0.08f);
  layers.Paint(sdf::Circle(p, {0, 0}, 0.9f), Rgb(0.75f, 0.55f, 0.2f));
  layers.Paint(sdf::Circle(p, {0, 0}, 0.83f), Lit(Rgb(0.98f, 0.8f, 0.35f), p, 0.22f));
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye(0.3f * side, 0.16f);
    layers.Paint(sdf::Ellipse(p, eye, {0.09f, 0.12f}), ink);
    // The brow slopes down towards the face's side.
    const Vec2 inner(0.14f * side, 0.44f);
    const Vec2 outer(0.44f * side, 0.34f);
    layers.Paint(sdf::Capsule(p, inner, outer, 0.035f), ink);
  }
  const Vec2 mouth(0, -0.58f);
  // The ring's centre lies low, at y = -0.58, and only the part above -0.42 is kept, so the mouth
  // arches downwards at its ends.
  const float frown = sdf::Intersect(sdf::Ring(p, mouth, 0.34f, 0.06f), -(p.y - (mouth.y + 0.16f)));
  layers.Paint(frown, ink);
  if (variant % 2 == 1) {
    const Vec2 tear(0.33f, -0.06f);
    // A circle with a triangle on top makes the drop, below the eye on the positive x side.
    layers.Paint(sdf::Union(sdf::Circle(p, tear, 0.08f),
                            sdf::Polygon(p, {tear + Vec2(-0.075f, 0.02f), tear + Vec2(0, 0.17f),
                                             tear + Vec2(0.075f, 0.02f)})),
                 Rgb(0.35f, 0.65f, 1.0f));
  }
}

void Lock(sdf::Layers& layers, Vec2 p) {
  // The upper part of a ring, continued down by two straight legs of the same thickness at x =
  // -0.4 and 0.4. The legs start at 0.25, above the cut at 0.2, so the pieces overlap.
  const float shackle = sdf::Intersect(sdf::Ring(p, {0, 0.22f}, 0.4f, 0.1f), -(p.y - 0.2f));
  const float legs = sdf::Union(sdf::Box(p, {-0.4f, 0.05f}, {0.1f, 0.2f}, 0.02f),
                                sdf::Box(p, {0.4f, 0.05f}, {0.1f, 0.2f}, 0.02f));
  const float metal = sdf::Union(shackle, legs);
  const float body = sdf::Box(p, {0, -0.42f}, {0.68f, 0.46f}, 0.14f);
  const Color outline = Rgb(0.35f, 0.3f, 0.25f);
  layers.Paint(sdf::Union(metal, body) - kOutline, outline);
  layers.Paint(metal, Lit(Rgb(0.74f, 0.76f, 0.82f), p));
  // Painted after the metal on purpose: the body's top at 0.04 hides the lower ends of the legs,
  // which run down to -0.15.
  layers.Paint(body, Lit(Rgb(1.0f, 0.74f, 0.2f), p, 0.22f));
  const float hole = sdf::Union(
      sdf::Circle(p, {0, -0.32f}, 0.12f),
      sdf::Polygon(p, {{-0.07f, -0.34f}, {0.07f, -0.34f}, {0.1f, -0.62f}, {-0.1f, -0.62f}}));
  // The keyhole reuses the rim's colour, so it looks like an opening.
  layers.Paint(hole, outline);
}

void Heart(sdf::Layers& layers, Vec2 p) {
  // The two circles overlap in the middle, and the triangle's top edge at y = 0.1 runs inside
  // them, so the union has no gap and keeps only the notch above.
  const float lobes =
      sdf::Union(sdf::Circle(p, {-0.4f, 0.25f}, 0.45f), sdf::Circle(p, {0.4f, 0.25f}, 0.45f));
  const float point = sdf::Polygon(p, {{-0.82f, 0.1f}, {0.82f, 0.1f}, {0, -0.82f}});
  const float d = sdf::Union(lobes, point);
  layers.Paint(d - kOutline, Rgb(0.6f, 0.08f, 0.15f));
  layers.Paint(d, Lit(Rgb(0.95f, 0.25f, 0.35f), p, 0.22f));
  layers.Paint(sdf::Ellipse(p, {-0.45f, 0.4f}, {0.14f, 0.09f}), Rgb(1, 0.75f, 0.78f));
}

// A runner standing, arms a little out: white with a soft grey rim, so a widget colours it.
void Figure(sdf::Layers& layers, Vec2 p) {
  float d = sdf::Circle(p, {0, 0.6f}, 0.22f);                        // head
  d = sdf::Union(d, sdf::Box(p, {0, 0.04f}, {0.24f, 0.3f}, 0.14f));  // body
  // Each pass adds one arm and one leg, mirrored by the sign of x.
  for (float side : {-1.0f, 1.0f}) {
    d = sdf::Union(d, sdf::Capsule(p, {0.3f * side, 0.24f}, {0.44f * side, -0.2f}, 0.09f));
    d = sdf::Union(d, sdf::Capsule(p, {0.12f * side, -0.3f}, {0.15f * side, -0.84f}, 0.1f));
  }
  layers.Paint(d - kOutline * 0.7f, Rgb(0.55f, 0.57f, 0.63f));
  layers.Paint(d, Lit(colors::kWhite, p, 0.1f));
}

// A bold sign with a white rim, so it reads over any colour of the world.
void Sign(sdf::Layers& layers, Vec2 p, bool plus) {
  float d = sdf::Box(p, {0, 0}, {0.78f, 0.2f}, 0.12f);
  if (plus) d = sdf::Union(d, sdf::Box(p, {0, 0}, {0.2f, 0.78f}, 0.12f));
  // The white rim is 0.12 wide, more than kOutline, and takes the place of the dark one used
  // elsewhere.
  layers.Paint(d - 0.12f, colors::kWhite);
  layers.Paint(d, plus ? Lit(Rgb(0.25f, 0.82f, 0.3f), p) : Lit(Rgb(0.95f, 0.28f, 0.28f), p));
}

}  // namespace

// Colour of one sample at p, where `pixel` is the width of a pixel in the same units. Each call
// starts with empty layers, and the painter called fills them bottom first. Only the two faces use
// `variant`.
Color PaintObject(Picture picture, int variant, Vec2 p, float pixel) {
  sdf::Layers layers(pixel);
  switch (picture) {
    case Picture::Hand:
      Hand(layers, p);
      break;
    case Picture::Crown:
      Crown(layers, p);
      break;
    case Picture::Diamond:
      Diamond(layers, p);
      break;
    case Picture::Cash:
      Cash(layers, p);
      break;
    case Picture::Coin:
      Coin(layers, p);
      break;
    case Picture::Star:
      Star(layers, p, false);
      break;
    case Picture::StarEmpty:
      Star(layers, p, true);
      break;
    case Picture::Smiley:
      Smiley(layers, p, variant);
      break;
    case Picture::SadFace:
      SadFace(layers, p, variant);
      break;
    case Picture::Lock:
      Lock(layers, p);
      break;
    case Picture::Heart:
      Heart(layers, p);
      break;
    case Picture::Figure:
      Figure(layers, p);
      break;
    case Picture::Plus:
      Sign(layers, p, true);
      break;
    case Picture::Minus:
      Sign(layers, p, false);
      break;
    // A picture without a painter here leaves the layers untouched, so the result is fully clear.
    default:
      break;
  }
  return layers.Result();
}

}  // namespace thumparo
