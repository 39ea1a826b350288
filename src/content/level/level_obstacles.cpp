// The track's obstacles and the floor button with the gate it opens, built for the track.
#include "content/level/level_track.h"
#include "foundation/tags.h"
#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/obstacles.h"
#include "level/rotator.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh_renderer.h"

namespace thumparo {

namespace {

// Hangs a hub and a blade under a pivot that the caller turns. The pivot must already stand in its
// final place, because the footprint copies its world position. A blade that is not deadly is
// given no tag, collider or footprint here, just its shape in the decoration look.
void AddBlade(LevelBuild& build, const TrackLooks& looks, SceneObject& pivot, float length,
              bool deadly) {
  AddShape(build, pivot.GetTransform(), MeshKind::Cylinder, looks.metal, Vec3(0, 1, 0),
           Vec3(0.8f, 2, 0.8f), "Hub");
  SceneObject& blade = MakeObject(build, "Blade", &pivot.GetTransform(), Vec3(0, 0.9f, 0));
  const Vec3 size(length, 1.2f, 0.6f);
  if (deadly) {
    blade.SetTag(tags::kObstacles);
    auto& box = blade.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    Footprint& footprint = AddFootprint(build, FootprintKind::Obstacle, box);
    footprint.sweep = Sweep::Disc;
    footprint.pivot = pivot.GetTransform().Position();
    // The blade is centred on the pivot, so its ends circle at half its length: a blade of 6
    // reaches 3.
    footprint.reach = length / 2;
  }
  AddShape(build, blade.GetTransform(), MeshKind::Box, deadly ? looks.hazard : looks.decoration,
           Vec3(0), size);
}

}  // namespace

// Builds the floor button and, gateZ further along the track, the two-leaved gate it opens. The
// gate is centred on x 0 wherever the button lies: a button at z 40 with gateZ 12 has its gate at
// z 52.
void BuildButton(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                 const ButtonPiece& button) {
  SceneObject& object = AddTrigger(build, "Button", tags::kButton, build.OnGround(piece.x, piece.z),
                                   Vec3(2.4f, 1, 2.4f));
  Transform& root = object.GetTransform();
  // Child 0 the base, child 1 the cap that sinks.
  AddShape(build, root, MeshKind::Cylinder, looks.metal, Vec3(0, 0.1f, 0), Vec3(2.4f, 0.2f, 2.4f),
           "Base");
  SceneObject& cap = AddShape(build, root, MeshKind::Cylinder, looks.cap, Vec3(0, 0.25f, 0),
                              Vec3(1.6f, 0.25f, 1.6f), "Cap");
  cap.GetComponent<MeshRenderer>()->Material();  // its own colour, made before a press turns it
  auto& presser = object.AddComponent<D_Button>();
  // By its place: the leaves' rows grow the table after it.
  const size_t buttonRow = build.footprints->pieces.size();
  // Must directly follow the reading of the table's size, which is the index this new row gets:
  // with 5 rows present, the button's is row 5.
  AddFootprint(build, FootprintKind::Button, *object.GetComponent<Collider>());

  const float halfSpan = button.gateWidth / 2;
  SceneObject& gateObject =
      MakeObject(build, "ButtonGate", nullptr, build.OnGround(0, piece.z + button.gateZ));
  auto& gate = gateObject.AddComponent<Obstacle_D>();
  Ref<Transform> leaves[2];
  for (int i = 0; i < 2; ++i) {
    // The leaf's origin is its hinge, so turning its transform swings it about the outer edge and
    // not about its middle.
    const float side = i == 0 ? -1.0f : 1.0f;  // the leaf hinges at this edge
    SceneObject& leaf = MakeObject(build, i == 0 ? "LeftLeaf" : "RightLeaf",
                                   &gateObject.GetTransform(), Vec3(side * halfSpan, 1.3f, 0));
    leaf.SetTag(tags::kObstacles);
    auto& hull = leaf.AddComponent<MeshCollider>();
    hull.isTrigger = true;
    hull.convex = true;
    const float x0 = 0;
    // Each leaf runs from its hinge to the middle of the gate. For a gate 8 wide the left one
    // hinges at x -4 and reaches 4 to the right, the right one mirrors it, and they meet at x 0.
    const float x1 = -side * halfSpan;
    std::vector<Vec3> corners;
    // The eight corners of a box, relative to the hinge. With the leaf's origin 1.3 up, it spans
    // heights 0.2 to 2.4 above the gate's ground point.
    for (const float x : {x0, x1})
      for (const float y : {-1.1f, 1.1f})
        for (const float z : {-0.3f, 0.3f}) corners.emplace_back(x, y, z);
    hull.SetMesh(std::move(corners));
    AddFootprint(build, FootprintKind::Obstacle, hull).sweep = Sweep::ButtonGate;
    // The button's row refers to the left leaf alone, though both leaves have obstacle rows of
    // their own.
    if (i == 0) build.footprints->pieces[buttonRow].gateLeaf = hull;
    AddShape(build, leaf.GetTransform(), MeshKind::Box, looks.hazard, Vec3((x0 + x1) / 2, 0, 0),
             Vec3(halfSpan, 2.2f, 0.5f), "Bar");
    // The post's inner face stands 0.1 outside the hinge (0.4 less half its width of 0.6), clear
    // of the closed leaf.
    AddShape(build, gateObject.GetTransform(), MeshKind::Box, looks.metal,
             Vec3(side * (halfSpan + 0.4f), 1.5f, 0), Vec3(0.6f, 3, 0.6f), "Post");
    leaves[i] = leaf.GetTransform();
  }
  gate.ob1 = leaves[0];
  gate.ob2 = leaves[1];
  presser.obstacle_d = gate;
}

// Hangs a bar from a pivot above the track, under a beam on two posts. The pivot sits 0.6 higher
// than the bar is long, so the bar's lower end passes 0.6 above the ground when it hangs straight:
// a length of 5 puts the pivot at 5.6.
void BuildSwinging(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                   const SwingingPiece& swinging) {
  const float pivotHeight = swinging.length + 0.6f;
  SceneObject& object = MakeObject(build, "Swing", nullptr, build.OnGround(piece.x, piece.z));
  auto& swing = object.AddComponent<Obstacle_D>();
  // The same component serves the button's gate. The swing is set apart by this flag and by having
  // ob1 alone, with ob2 left unset.
  swing.otherCollider = true;
  SceneObject& pivot = MakeObject(build, "Pivot", &object.GetTransform(), Vec3(0, pivotHeight, 0));
  SceneObject& bar =
      MakeObject(build, "Bar", &pivot.GetTransform(), Vec3(0, -swinging.length / 2, 0));
  bar.SetTag(tags::kObstacles);
  auto& box = bar.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(0.8f, swinging.length, 0.8f);
  AddShape(build, bar.GetTransform(), MeshKind::Box, looks.hazard, Vec3(0), box.size);
  Footprint& footprint = AddFootprint(build, FootprintKind::Obstacle, box);
  footprint.sweep = Sweep::Swing;
  footprint.pivot = pivot.GetTransform().Position();
  // The whole length, unlike a blade's half, because the bar hangs from the pivot by its end.
  footprint.reach = swinging.length;
  AddShape(build, bar.GetTransform(), MeshKind::Sphere, looks.hazard,
           Vec3(0, -swinging.length / 2, 0), Vec3(1.6f));
  // The beam it hangs from, across the track.
  AddShape(build, object.GetTransform(), MeshKind::Box, looks.metal,
           Vec3(-piece.x, pivotHeight + 0.3f, 0), Vec3(kFloorWidth + 1, 0.5f, 0.5f), "Beam");
  // The posts stand just outside the floor's edges, and placing their centres at half their height
  // rests them on the ground.
  for (const float side : {-1.0f, 1.0f})
    AddShape(build, object.GetTransform(), MeshKind::Box, looks.metal,
             Vec3(-piece.x + side * (kFloorWidth / 2 + 0.3f), (pivotHeight + 0.5f) / 2, 0),
             Vec3(0.5f, pivotHeight + 0.5f, 0.5f), "Post");
  swing.ob1 = pivot.GetTransform();
}

// Builds a block that slides across the track. The object that carries the trigger is also the one
// that moves, so collider and shape travel together.
void BuildSliding(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                  const SlidingPiece& sliding) {
  const Vec3 size(sliding.width, 2.2f, 1.6f);
  SceneObject& object =
      AddTrigger(build, "Slider", tags::kObstacles, build.OnGround(piece.x, piece.z), size);
  AddShape(build, object.GetTransform(), MeshKind::Box, looks.hazard, Vec3(0, size.y / 2, 0), size,
           "Block");
  auto& mover = object.AddComponent<Obstacles>();
  mover.dir = "x";
  mover.obj = object.GetTransform();
  Footprint& footprint =
      AddFootprint(build, FootprintKind::Obstacle, *object.GetComponent<Collider>());
  footprint.sweep = Sweep::Slide;
  // For a slide, pivot.x holds the left edge of the block where it is built and reach half its
  // width, both read from the box AddFootprint has filled in: a box from x -5.5 to -2.5 gives -5.5
  // and 1.5.
  footprint.pivot = Vec3(footprint.box.min.x, 0, 0);
  footprint.reach = (footprint.box.max.x - footprint.box.min.x) / 2;
  footprint.slideTo = Obstacles::kSlideX;
}

// An always deadly blade, turned about the upright axis by the component that also moves the
// sliding block; rotateNow and dir choose the turning.
void BuildSpinning(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                   const SpinningPiece& spinning) {
  SceneObject& object = MakeObject(build, "Spinner", nullptr, build.OnGround(piece.x, piece.z));
  AddBlade(build, looks, object, spinning.length, true);
  auto& mover = object.AddComponent<Obstacles>();
  mover.rotateNow = true;
  mover.dir = "y";
  mover.obj = object.GetTransform();
}

// Unlike the spinner, the piece itself sets the turning speed and whether the blade is deadly.
void BuildRotator(LevelBuild& build, const TrackLooks& looks, const TrackPiece& piece,
                  const RotatorPiece& rotator) {
  SceneObject& object = MakeObject(build, "Rotator", nullptr, build.OnGround(piece.x, piece.z));
  AddBlade(build, looks, object, rotator.length, rotator.deadly);
  object.AddComponent<Rotator>().speed = rotator.speed;
}

}  // namespace thumparo
