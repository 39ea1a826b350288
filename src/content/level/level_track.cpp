// The track: the floor (solid, so crowns and bricks land on it, and the special levels' ground
// ray finds it) and every piece of the level file, tagged as the player's contact rules expect.
#include "content/level/level_track.h"

#include <cmath>

#include "content/level/level_file.h"
#include "foundation/tags.h"
#include "level/bricks.h"
#include "level/color_point.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/player_manager.h"
#include "level/water_handler.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

namespace {

// Turns the level's ground and piece list into the scene objects of the track. BuildTrack makes
// one TrackBuilder, which lays the floor along the ground's stretches and then sends each piece to
// the Build overload for its settings type. The overloads place tagged triggers on the ground,
// hang their visible shapes below them and, for members, gates, diamonds, walls and lava, record a
// footprint. Buttons and moving obstacles go on to builders that share the same looks. The ground
// must be complete beforehand, since the floor and the heights of the pieces are both read from
// it.
constexpr float kTrackStart = -20;
constexpr float kBeyondFinish = 50;
constexpr float kRadiansToDegrees = 57.2957795f;

// A burst wall throws its bricks forward instead of letting them settle where they stood. A brick
// the runner has left far behind (out of the camera's sight) stops where it lies: the bricks
// of a wall would otherwise tumble for seconds, the costliest thing a level simulates.
class WallScatter : public Component {
 public:
  // Units behind the runner. The camera stands 28 back and 22 up, looking 18° down with a 60°
  // view, so the bottom of the screen meets the track 8 behind the runner, and a brick 6 up 14
  // behind (the high view, 23 back, 28 up and 34° down, sees less behind): one this far back is out
  // of sight, with room for the slopes.
  static constexpr float kOutOfPlay = 20;

  // Set once the wall's bricks are in place; while it is empty, the physics step does nothing.
  Ref<Bricks> wall;

  // Waits while the first brick is kinematic, which is how every brick is built; that brick speaks
  // for the whole wall. The first step after its release throws the bricks, and later steps retire
  // those left behind until none is in play.
  void OnPhysicsStep() override {
    if (done || !wall || wall->brickss.empty() || wall->brickss[0]->isKinematic) return;
    if (!scattered) {
      scattered = true;
      Random& random = GetRandom();
      // The throw is mostly along +z, the way the runner goes: 6 to 11 forward, 2 to 5 up and at
      // most 3 to either side. It happens once, so gravity and collisions shape the flight
      // afterwards.
      for (const Ref<Body>& brick : wall->brickss)
        if (brick)
          brick->SetVelocity(
              Vec3(random.Range(-3.0f, 3.0f), random.Range(2.0f, 5.0f), random.Range(6.0f, 11.0f)));
      return;
    }
    // Without a player there is no position to measure from, so the sweep is put off to a later
    // step and done stays false.
    const PlayerManager* player = PlayerManager::instance.Get();
    if (!player) return;
    const float runnerZ = player->GetTransform().Position().z;
    // Assumed finished until a brick still in play proves otherwise. Bricks already switched off
    // are skipped below, so they can't hold the sweep open.
    done = true;
    for (const Ref<Body>& brick : wall->brickss) {
      if (!brick || !brick->Enabled()) continue;
      // With the runner at z 100, a brick at 81 stays in play and one at 80 or less is stopped. It
      // stays visible where it lies, since only its collider and body are switched off.
      if (brick->GetTransform().Position().z > runnerZ - kOutOfPlay) {
        done = false;
        continue;
      }
      if (Collider* collider = brick->GetComponent<Collider>()) collider->SetEnabled(false);
      brick->SetEnabled(false);
    }
  }

 private:
  bool scattered = false;
  // Once set, it is never cleared, so a finished wall costs one test per physics step.
  bool done = false;
};

MeshRef GemMesh() {
  // Built on the first call and shared by every diamond afterwards, so it must not be altered for
  // a single gem.
  static const MeshRef mesh = [] {
    Mesh gem;
    gem.name = "gem";
    gem.positions = {{0, 0.5f, 0},   {0.35f, 0, 0},  {0, 0, 0.35f},
                     {-0.35f, 0, 0}, {0, 0, -0.35f}, {0, -0.5f, 0}};
    // Point 0 is the top, 5 the bottom and 1 to 4 the waist, giving four triangles above and four
    // below. Neighbouring triangles run along their shared edge in opposite directions, which
    // keeps all eight facing the same way; keep that order when changing the shape.
    gem.indices = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 5, 1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 1};
    return MakeMesh(std::move(gem));
  }();
  return mesh;
}

// Where the members of a group stand (or the diamonds of a group lie).
std::vector<Vec2> GroupPlaces(float x, float z, int count, CrowdLayout layout, float spacing,
                              int columns) {
  // Each place holds x in its first number and z in its second. A count of 0 gives an empty list,
  // and Block needs at least one column because it divides by that number.
  std::vector<Vec2> places;
  for (int i = 0; i < count; ++i) {
    switch (layout) {
      case CrowdLayout::Row:
        // Centred on x: four places 2 apart around x 0 stand at -3, -1, 1 and 3.
        places.emplace_back(x + (static_cast<float>(i) - (count - 1) / 2.0f) * spacing, z);
        break;
      case CrowdLayout::Column:
        places.emplace_back(x, z + static_cast<float>(i) * spacing);
        break;
      case CrowdLayout::Block: {
        const int row = i / columns;
        // The last row may be short and is centred by its own number. Five places in 3 columns, 1
        // apart, give -1, 0, 1 and then -0.5, 0.5.
        const int inRow = std::min(columns, count - row * columns);
        const int column = i % columns;
        places.emplace_back(x + (static_cast<float>(column) - (inRow - 1) / 2.0f) * spacing,
                            z + static_cast<float>(row) * spacing);
        break;
      }
      case CrowdLayout::Zigzag:
        // Even places go to the left and odd ones to the right, so the two sides are twice the
        // spacing apart, while each step along the track is one spacing.
        places.emplace_back(x + (i % 2 == 0 ? -spacing : spacing),
                            z + static_cast<float>(i) * spacing);
        break;
    }
  }
  return places;
}

// Holds the build by reference, so it must not outlive it. Its looks are made once and shared by
// all the pieces it builds.
class TrackBuilder {
 public:
  explicit TrackBuilder(LevelBuild& build) : build_(build) {}

  void Floor() {
    SceneObject& track = MakeObject(build_, "Track");
    // Flat stretches all reach down to this one depth, so where two of different height meet, the
    // higher one shows a closed side instead of a gap.
    const float bottom = build_.ground.Lowest() - 1.5f;
    for (const auto& stretch :
         build_.ground.Stretches(kTrackStart, build_.finishZ + kBeyondFinish)) {
      const float length = stretch.z1 - stretch.z0;
      SceneObject* piece = nullptr;
      Vec3 size;
      if (std::abs(stretch.h1 - stretch.h0) < 1e-4f) {
        // With the lowest ground at 0 and a stretch at 3, the bottom is -1.5, the block 4.5 high
        // and its middle at 0.75, which puts its top back at 3.
        const float height = stretch.h0 - bottom;
        piece = &MakeObject(build_, "Floor", &track.GetTransform(),
                            Vec3(0, bottom + height / 2, (stretch.z0 + stretch.z1) / 2));
        size = Vec3(kFloorWidth, height, length);
        // Lines fall on multiples of 8 in level coordinates, however the floor is divided: a
        // stretch from -20 starts with -16. The end is left out, so a line on the joint of two
        // flat stretches is drawn once, by the second.
        for (float z = std::ceil(stretch.z0 / 8) * 8; z < stretch.z1; z += 8)
          AddShape(build_, piece->GetTransform(), MeshKind::Box, looks_.line,
                   Vec3(0, height / 2, z - (stretch.z0 + stretch.z1) / 2),
                   Vec3(kFloorWidth - 1, 0.02f, 0.25f), "Line");
      } else {
        // A slab one unit thick whose top runs from the start height to the end height.
        const float rise = stretch.h1 - stretch.h0;
        // A rise of 3 over a length of 4 gives a slope of about 36.9° and a slab 5.05 long. The
        // pitch is negated because a negative turn about x lifts the far end; a falling ramp has a
        // negative rise and so tips the other way.
        const float slope = std::atan2(rise, length);
        const Quat tilt = QuatFromEuler(Vec3(-slope * kRadiansToDegrees, 0, 0));
        const Vec3 topMiddle(0, (stretch.h0 + stretch.h1) / 2, (stretch.z0 + stretch.z1) / 2);
        // The slab's centre lies half its thickness under the top, measured along the tilted up
        // direction. Going straight down instead would leave the top off the ground line. The
        // extra 0.05 of length carries both ends slightly into their neighbours and closes the
        // seams.
        piece =
            &MakeObject(build_, "Ramp", &track.GetTransform(), topMiddle - tilt * Vec3(0, 0.5f, 0));
        piece->GetTransform().SetLocalRotation(tilt);
        size = Vec3(kFloorWidth, 1, std::sqrt(length * length + rise * rise) + 0.05f);
      }
      piece->AddComponent<BoxCollider>().size = size;
      AddShape(build_, piece->GetTransform(), MeshKind::Box, looks_.floor, Vec3(0), size, "Slab");
      // The strips are children of the piece and use its own size, so they tilt with a ramp and
      // end flush with the floor's sides.
      for (const float side : {-1.0f, 1.0f})
        AddShape(build_, piece->GetTransform(), MeshKind::Box, looks_.edge,
                 Vec3(side * (kFloorWidth / 2 - 0.15f), size.y / 2 + 0.1f, 0),
                 Vec3(0.3f, 0.2f, size.z), "Edge");
    }
  }

  // The overload is chosen by the type the settings hold at run time. Every type needs one for
  // this to compile, which is why ramps and steps have empty ones.
  void Piece(const TrackPiece& piece) {
    std::visit([&](const auto& settings) { Build(piece, settings); }, piece.settings);
  }

 private:
  Vec3 At(float x, float z, float lift = 0) const { return build_.OnGround(x, z, lift); }

  void Build(const TrackPiece& piece, const CrowdPiece& crowd) {
    const MaterialRef& body = build_.colors.ForName(crowd.color);
    // Each member takes the ground height at its own place, so a group on a ramp follows the
    // slope.
    for (const Vec2 place :
         GroupPlaces(piece.x, piece.z, crowd.count, crowd.layout, crowd.spacing, crowd.columns)) {
      SceneObject& member = MakeObject(build_, "Member", nullptr, At(place.x, place.y));
      member.SetTag(tags::kEnemy);
      // Turned to face back along the track, towards the oncoming runner.
      member.GetTransform().SetEulerAngles(Vec3(0, 180, 0));
      auto& box = member.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = Vec3(1.2f, 3, 1.2f);
      // The box is raised by half its height, so it stands on the ground with the member's feet at
      // its base.
      box.center = Vec3(0, 1.5f, 0);
      SceneObject& model = MakeObject(build_, "Model", &member.GetTransform());
      model.GetTransform().SetLocalScale(Vec3(kFigureScale * 0.9f));
      // The very material the player takes this colour from.
      model.AddComponent<SkinnedRenderer>().SetSharedMaterial(body);
      // A member stands idle until it is met, and only the eye reads how far its idle pose has
      // gone: with nothing drawn, it needs no animator.
      if (!build_.engine.Headless()) model.AddComponent<Animator>(AnimatorController::Player());
      member.AddComponent<Enemy>();
      Footprint& footprint = AddFootprint(build_, FootprintKind::Member, box);
      footprint.at = member.GetTransform().Position();
      footprint.color = body->Color();
      footprint.object = member;
    }
  }

  void Build(const TrackPiece& piece, const GatePiece& gate) {
    const Vec3 size(gate.width, 4.5f, 0.6f);
    SceneObject& object = AddTrigger(build_, "Gate", tags::kColorPoint, At(piece.x, piece.z), size);
    object.AddComponent<ColorPoint>().myColor = gate.color;
    Footprint& footprint =
        AddFootprint(build_, FootprintKind::Gate, *object.GetComponent<Collider>());
    footprint.at = object.GetTransform().Position();
    // Read from the same table that gives the crowds their material, so a gate and a member of the
    // same colour name record the same colour.
    footprint.color = build_.colors.ForName(gate.color)->Color();
    footprint.colorName = gate.color;
    const Color color = CrowdColor(gate.color);
    const MaterialRef frame = PropMaterial("gateFrame", color);
    Transform& root = object.GetTransform();
    for (const float side : {-1.0f, 1.0f})
      AddShape(build_, root, MeshKind::Box, frame, Vec3(side * gate.width / 2, 2.25f, 0),
               Vec3(0.5f, 4.5f, 0.5f), "Post");
    // Posts are centred on the gate's ends, so each sticks out 0.25; the added 0.5 takes the arch
    // to their outer faces. A gate 6 wide gets an arch of 6.5.
    AddShape(build_, root, MeshKind::Box, frame, Vec3(0, 4.5f, 0),
             Vec3(gate.width + 0.5f, 0.5f, 0.5f), "Arch");
    AddShape(build_, root, MeshKind::Box,
             GlassMaterial("gatePane", Color(color.r, color.g, color.b, 0.35f)), Vec3(0, 2.25f, 0),
             Vec3(gate.width, 4.5f, 0.08f), "Pane");
  }

  void Build(const TrackPiece& piece, const DiamondPiece& diamonds) {
    // Diamonds in a block always use 3 columns: seven of them lie as 3, 3 and 1.
    for (const Vec2 place :
         GroupPlaces(piece.x, piece.z, diamonds.count, diamonds.layout, diamonds.spacing, 3)) {
      SceneObject& object =
          AddTrigger(build_, "Diamond", tags::kDiamond, At(place.x, place.y, 0.6f), Vec3(1.2f));
      AddEffect(build_, object.GetTransform(), "Blast", static_cast<int>(ParticleKind::Burst),
                Color(0.4f, 0.95f, 1, 1), 1.8f, false);
      // The mesh is one unit high and 0.7 wide, so at this scale the gem is 1.3 high and 0.91
      // wide. A custom shape takes its mesh from the renderer, which is why it is set just below.
      SceneObject& gem = AddShape(build_, object.GetTransform(), MeshKind::Custom, looks_.gem,
                                  Vec3(0, 0.6f, 0), Vec3(1.3f), "Gem");
      auto& look = *gem.GetComponent<MeshRenderer>();
      look.customMesh = GemMesh();
      // The gem's turn is for the eye alone: it is worked out where the gem is drawn.
      look.turnSpeed = 120;
      object.AddComponent<Diamond>();
      Footprint& footprint =
          AddFootprint(build_, FootprintKind::Diamond, *object.GetComponent<Collider>());
      footprint.at = object.GetTransform().Position();
      footprint.object = object;
    }
  }

  void Build(const TrackPiece& piece, const WallPiece& wallPiece) {
    constexpr float kBrickHeight = 0.7f;
    const Vec3 size(wallPiece.width, kBrickHeight * static_cast<float>(wallPiece.rows), 0.8f);
    SceneObject& object = AddTrigger(build_, "Wall", tags::kBrick, At(piece.x, piece.z), size);
    auto& wall = object.AddComponent<Bricks>();
    const int perRow = BricksPerRow(wallPiece.width);
    // The width is shared out evenly, so a row fills the wall exactly. For a width of 6 and 4
    // bricks, each takes 1.5 and the centres lie at -2.25, -0.75, 0.75 and 2.25.
    const float brickWidth = wallPiece.width / static_cast<float>(perRow);
    for (int row = 0; row < wallPiece.rows; ++row) {
      for (int i = 0; i < perRow; ++i) {
        const Vec3 at(-wallPiece.width / 2 + brickWidth * (static_cast<float>(i) + 0.5f),
                      kBrickHeight * (static_cast<float>(row) + 0.5f), 0);
        SceneObject& brick = MakeObject(build_, "Brick", &object.GetTransform(), at);
        // Slightly smaller than its cell, so neighbouring colliders don't touch while the wall
        // stands.
        const Vec3 brickSize(brickWidth - 0.06f, kBrickHeight - 0.04f, 0.7f);
        brick.AddComponent<BoxCollider>().size = brickSize;
        auto& body = brick.AddComponent<Body>();
        // Holds the brick in the stack; WallScatter reads this flag on the first brick to learn
        // that the wall has burst.
        body.isKinematic = true;
        body.mass = 0.5f;
        AddShape(build_, brick.GetTransform(), MeshKind::Box, looks_.brick, Vec3(0), brickSize);
        wall.brickss.emplace_back(body);
      }
    }
    object.AddComponent<WallScatter>().wall = wall;
    // The footprint keeps the bottom left brick, so a wall needs at least one row with one brick.
    AddFootprint(build_, FootprintKind::Wall, *object.GetComponent<Collider>()).firstBrick =
        wall.brickss[0];
  }

  void Build(const TrackPiece& piece, const LavaPiece& lava) {
    // The piece's z is the near edge, so a pool 10 long at z 40 is centred on 45. Its surface lies
    // just above the floor, as two faces in one plane would flicker.
    SceneObject& object =
        AddTrigger(build_, "Lava", tags::kLava, At(piece.x, piece.z + lava.length / 2),
                   Vec3(lava.width, 1.0f, lava.length));
    AddShape(build_, object.GetTransform(), MeshKind::Plane, looks_.lava, Vec3(0, 0.03f, 0),
             Vec3(lava.width, 1, lava.length), "Surface");
    AddFootprint(build_, FootprintKind::Lava, *object.GetComponent<Collider>());
  }

  void Build(const TrackPiece& piece, const ButtonPiece& button) {
    BuildButton(build_, looks_, piece, button);
  }
  void Build(const TrackPiece& piece, const SwingingPiece& swinging) {
    BuildSwinging(build_, looks_, piece, swinging);
  }
  void Build(const TrackPiece& piece, const SlidingPiece& sliding) {
    BuildSliding(build_, looks_, piece, sliding);
  }
  void Build(const TrackPiece& piece, const SpinningPiece& spinning) {
    BuildSpinning(build_, looks_, piece, spinning);
  }
  void Build(const TrackPiece& piece, const RotatorPiece& rotator) {
    BuildRotator(build_, looks_, piece, rotator);
  }

  void Build(const TrackPiece& piece, const WaterPiece& water) {
    // Placed from the lowest ground rather than the ground at its own spot: with that at 0 the
    // water lies at -0.6, above the -1.5 where flat floor blocks end, so their undersides stay
    // hidden.
    SceneObject& object =
        MakeObject(build_, "Water", nullptr,
                   Vec3(piece.x, build_.ground.Lowest() - 0.6f, piece.z + water.length / 2));
    Renderer* surface =
        AddShape(build_, object.GetTransform(), MeshKind::Plane, WaterMaterial("water"), Vec3(0),
                 Vec3(water.width, 1, water.length), "Surface")
            .GetComponent<MeshRenderer>();
    object.AddComponent<WaterHandler>().water = surface;
  }

  void Build(const TrackPiece& piece, const CameraPiece& camera) {
    // The piece's x is ignored: 20 wide across the middle, the trigger overlaps the 16 wide floor
    // on both sides and can't be passed by. Both kinds share a tag, so the name alone tells on
    // from off.
    AddTrigger(build_, camera.switchOn ? "Cube_1" : "Cube_2", tags::kCam, At(0, piece.z),
               Vec3(20, 6, 1));
  }

  // Ramps and steps are part of the floor.
  void Build(const TrackPiece&, const RampPiece&) {}
  void Build(const TrackPiece&, const StepPiece&) {}

  void Build(const TrackPiece& piece, const StopPointPiece&) {
    AddTrigger(build_, "StopPoint", tags::kStopPoint, At(0, piece.z), Vec3(20, 6, 1));
  }

  void Build(const TrackPiece& piece, const FinishPiece&) {
    SceneObject& object =
        AddTrigger(build_, "Finish", tags::kFinish, At(0, piece.z), Vec3(20, 6, 1));
    // A chequered line across the track.
    constexpr int kSquares = 15;
    // Fifteen squares over a width of 15 are 1 each, centred from x -7 to 7. The two rows lie half
    // a square before and behind the finish, and adding the row number shifts the second row's
    // colours by one.
    const float square = (kFloorWidth - 1) / kSquares;
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < kSquares; ++i)
        AddShape(build_, object.GetTransform(), MeshKind::Box,
                 (i + row) % 2 == 0 ? looks_.white : looks_.black,
                 Vec3(-(kFloorWidth - 1) / 2 + square * (static_cast<float>(i) + 0.5f), 0.02f,
                      (static_cast<float>(row) - 0.5f) * square),
                 Vec3(square, 0.03f, square), "Check");
  }

  LevelBuild& build_;
  TrackLooks looks_;
};

}  // namespace

// Pieces are built in the order of the level file, after the floor.
void BuildTrack(LevelBuild& build) {
  TrackBuilder track(build);
  track.Floor();
  for (const TrackPiece& piece : build.level.pieces) track.Piece(piece);
}

}  // namespace thumparo
