/*
 * Composes a character's picture from simple sprites stacked in one rect. CharacterPicture makes
 * the rect and hands it to a short-lived Painter, which works in figure units and converts them to
 * the box's size. Draw adds the parts from back to front, so the order of its calls decides what
 * covers what, with Behind, OnBody and OnHead slotting the worn pieces in between. Each part ends
 * up in PartIn, the one place where the silhouette replaces the colours.
 */
#include "content/menu/character_pictures.h"

#include "content/characters.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {

using A = Accessory;

constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kMouth{0.45f, 0.1f, 0.14f, 1};
// The box is this many figure units tall: room for a tall figure in a top hat.
constexpr float kUnitsTall = 11;

// Places the parts of one figure in figure units: x from the middle, y up from the feet.
class Painter {
 public:
  // The scale comes from the height alone: a box 450 tall with a stature of 1 gives 450 / 11,
  // about 40.9 per unit, with the feet at -225. The root therefore needs a fixed size; a stretched
  // rect with a zero size delta would shrink the figure to nothing.
  Painter(Engine& engine, UiRect& root, const CharacterLook& character, PictureLook look)
      : engine_(engine),
        root_(root),
        character_(character),
        silhouette_(look == PictureLook::Silhouette),
        build_(character.build),
        unit_(root.SizeDelta().y / kUnitsTall * character.build.stature),
        bottom_(-root.SizeDelta().y * 0.5f) {}

  Image& Part(const std::string& name, Vec2 centre, Vec2 size, const char* sprite,
              const Color& color, float turn = 0) {
    return PartIn(root_.GetTransform(), name, {centre.x * unit_, bottom_ + centre.y * unit_},
                  size * unit_, sprite, color, turn);
  }
  // A part placed from the middle of another, in figure units.
  Image& PartOn(Image& on, const std::string& name, Vec2 offset, Vec2 size, const char* sprite,
                const Color& color) {
    // The bottom offset is left out because the position is relative to the other part, and as its
    // child the new part also takes on that part's turn.
    return PartIn(on.GetTransform(), name, offset * unit_, size * unit_, sprite, color, 0);
  }

  void Draw();

 private:
  Image& PartIn(Transform& parent, const std::string& name, Vec2 position, Vec2 size,
                const char* sprite, const Color& color, float turn) {
    Image& image = widgets::Picture(engine_, parent, name, {Vec2(0.5f), position, size}, sprite,
                                    silhouette_ ? kSilhouette : color);
    if (turn != 0) image.GetTransform().SetLocalEulerAngles(Vec3(0, 0, turn));
    return image;
  }
  bool Wears(A kind) const {
    for (const Wearing& piece : character_.wears)
      if (piece.kind == kind) return true;
    return false;
  }
  // Returns the first matching piece's colour, and white when there is none; the callers ask Wears
  // first, so white is only a fallback.
  Color ColorOf(A kind) const {
    for (const Wearing& piece : character_.wears)
      if (piece.kind == kind) return piece.color;
    return colors::kWhite;
  }
  void Behind(float headY, float head);
  void OnHead(float headY, float head);
  void OnBody();

  Engine& engine_;
  UiRect& root_;
  const CharacterLook& character_;
  bool silhouette_;
  const FigureBuild& build_;
  float unit_;
  float bottom_;
};

void Painter::Draw() {
  const Color& body = character_.color;
  const float girth = build_.girth;
  const float limbs = build_.limbs;
  const float head = build_.head;
  // The head's radius is 1.1 * head, so its lower edge stays at 5.75 for each head size and
  // overlaps the body's top at 5.9. A head of 1 is centred at 6.85, one of 1.3 at 7.18.
  const float headY = 5.75f + 1.1f * head;
  Behind(headY, head);
  for (float side : {-1.0f, 1.0f})
    Part(side < 0 ? "LeftLeg" : "RightLeg", {0.5f * girth * side, 1.5f}, {0.8f * limbs, 3.0f},
         "bar", body);
  for (float side : {-1.0f, 1.0f}) {
    // The arm moves out with both girth and limb width, leaving a gap of 0.07 * limbs beside the
    // body, and the turn by side swings both hands outwards.
    Image& arm =
        Part(side < 0 ? "LeftArm" : "RightArm", {(1.0f * girth + 0.42f * limbs) * side, 4.3f},
             {0.7f * limbs, 2.8f}, "bar", body, 8 * side);
    if (Wears(A::Wristbands))
      PartOn(arm, "Wristband", {0, -0.95f}, {0.9f * limbs, 0.35f}, "bar", ColorOf(A::Wristbands));
  }
  Part("Body", {0, 4.4f}, {2.0f * girth, 3.0f}, "rounded", body);
  OnBody();
  Part("Head", {0, headY}, {2.2f * head, 2.2f * head}, "circle", body);
  if (!silhouette_) {
    for (float side : {-1.0f, 1.0f})
      Part("Eye", {0.38f * head * side, headY + 0.1f * head}, Vec2(0.28f * head), "circle", kInk);
    Part("Mouth", {0, headY - 0.45f * head}, {0.7f * head, 0.2f * head}, "rounded", kMouth);
  }
  OnHead(headY, head);
}

// What stands behind the figure: a backpack, and what sticks up from behind the head.
void Painter::Behind(float headY, float head) {
  if (Wears(A::Backpack))
    Part("Backpack", {0, 4.6f}, {2.5f * build_.girth, 2.2f}, "rounded", ColorOf(A::Backpack));
  // Spans 0.55 to 1.55 head sizes above the head's middle; the head, drawn later, hides all below
  // 1.1.
  if (Wears(A::Mohawk))
    Part("Mohawk", {0, headY + 1.05f * head}, {0.4f * head, 1.0f * head}, "rounded",
         ColorOf(A::Mohawk));
  if (Wears(A::Horns))
    for (float side : {-1.0f, 1.0f})
      Part("Horn", {0.75f * head * side, headY + 0.95f * head}, {0.35f * head, 0.8f * head}, "bar",
           ColorOf(A::Horns), 25 * -side);
  if (Wears(A::Antenna)) {
    Part("Antenna", {0, headY + 1.5f * head}, {0.15f, 1.0f * head}, "bar", ColorOf(A::Antenna));
    Part("AntennaTip", {0, headY + 2.0f * head}, Vec2(0.45f), "circle", ColorOf(A::Antenna));
  }
}

void Painter::OnBody() {
  if (Wears(A::Backpack))
    for (float side : {-1.0f, 1.0f})
      Part("Strap", {0.55f * build_.girth * side, 4.9f}, {0.22f, 1.6f}, "bar",
           ColorOf(A::Backpack));
  // Drawn after the body but before the head, so the head covers the scarf's upper edge.
  if (Wears(A::Scarf)) {
    Part("Scarf", {0, 5.8f}, {2.2f * build_.girth, 0.5f}, "bar", ColorOf(A::Scarf));
    Part("ScarfEnd", {0.45f * build_.girth, 5.2f}, {0.45f, 1.1f}, "rounded", ColorOf(A::Scarf));
  }
}

void Painter::OnHead(float headY, float head) {
  if (Wears(A::Shades))
    Part("Shades", {0, headY + 0.1f * head}, {1.9f * head, 0.45f * head}, "rounded",
         ColorOf(A::Shades));
  if (Wears(A::Headband))
    Part("Headband", {0, headY + 0.55f * head}, {2.25f * head, 0.32f * head}, "bar",
         ColorOf(A::Headband));
  if (Wears(A::Cap)) {
    Part("Cap", {0, headY + 0.65f * head}, {2.2f * head, 0.9f * head}, "rounded", ColorOf(A::Cap));
    Part("Brim", {0.95f * head, headY + 0.3f * head}, {1.4f * head, 0.3f * head}, "bar",
         ColorOf(A::Cap));
  }
  if (Wears(A::Beanie)) {
    Part("Beanie", {0, headY + 0.6f * head}, {2.3f * head, 1.2f * head}, "rounded",
         ColorOf(A::Beanie));
    Part("Pompom", {0, headY + 1.3f * head}, Vec2(0.6f * head), "circle", colors::kWhite);
  }
  // The hat ends 2.4 head sizes above the head's middle. With a head of 1 that is 9.25 units, so
  // the box of 11 holds it up to a stature of about 1.19.
  if (Wears(A::TopHat)) {
    Part("HatCrown", {0, headY + 1.65f * head}, {1.6f * head, 1.5f * head}, "rounded",
         ColorOf(A::TopHat));
    Part("HatBrim", {0, headY + 0.9f * head}, {2.6f * head, 0.28f * head}, "bar",
         ColorOf(A::TopHat));
  }
}

}  // namespace

UiRect& CharacterPicture(Engine& engine, Transform& parent, const std::string& name,
                         const widgets::Box& box, const CharacterLook& character,
                         PictureLook look) {
  UiRect& root = widgets::Rect(engine, parent, name, box);
  // The painter keeps references to its arguments and lives only for this statement; the images
  // stay behind under the root.
  Painter(engine, root, character, look).Draw();
  return root;
}

}  // namespace thumparo
