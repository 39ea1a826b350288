// What the track holds, piece by piece, as the level builder laid it out: each piece's kind, the
// box it stood in when built, and, for the pieces that move or change, how. A turning blade
// sweeps a disc of `reach` about its hub; a swinging bar swings out to the left of its hinge as
// far as it is long; a sliding block slides from where it stood to `slideTo` and back. What only
// the run decides is read through the handles here, each a narrow live state: whether a member
// or diamond is still there, where a moving obstacle's trigger is now and whether it still acts,
// whether a colour gate has acted, whether a wall still stands, whether a button's gate is shut.
//
// The builder appends the pieces in build order (each kind in the order its objects were made)
// on the level master's object; the bot plans from this table alone. A level built without the
// builder has no table, and the bot sees an empty track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/world_bounds.h"

namespace thumparo {

class Body;
class Collider;

enum class FootprintKind : uint8_t {
  Member,    // a crowd member, of `color`
  Diamond,   // a diamond
  Gate,      // a colour gate that repaints the runner in `color` (named `colorName`)
  Wall,      // a brick wall, which shrinks the runner until it bursts
  Lava,      // a lava pool, which shrinks the runner while it stands in it
  Button,    // a floor button; the gate beyond it shuts the track until it is pressed
  Obstacle,  // a deadly trigger, moving as `sweep` says
};

// How an obstacle's area moves over the run.
enum class Sweep : uint8_t {
  Fixed,       // stays where its trigger is
  Disc,        // turns about `pivot`, as far as `reach` from it
  Slide,       // slides along x from `pivot.x` to `slideTo` and back; `reach` is its half width
  Swing,       // swings out to the left of `pivot` (its hinge), as far as `reach` (its length)
  ButtonGate,  // a leaf of the gate a floor button opens: the button is the way past it
};

struct Footprint {
  FootprintKind kind = FootprintKind::Obstacle;
  Sweep sweep = Sweep::Fixed;
  // Where it stands (a member's or diamond's object) and the world box of its trigger, as built.
  Vec3 at{0, 0, 0};
  Bounds box;
  Vec3 pivot{0, 0, 0};
  float reach = 0;
  float slideTo = 0;
  // Its value: the colour a member wears or a gate gives.
  Color color{0, 0, 0, 0};
  std::string colorName;

  // Live state. Members and diamonds count while `object` is active.
  Ref<SceneObject> object;
  // Gates act and obstacles hurt while `trigger` is enabled; an obstacle is wherever its
  // trigger's world box is now.
  Ref<Collider> trigger;
  // Walls: the wall stands while this brick is kinematic.
  Ref<Body> firstBrick;
  // Buttons: the gate is shut while this leaf's collider is enabled.
  Ref<Collider> gateLeaf;
};

class TrackFootprints final : public Component {
 public:
  std::vector<Footprint> pieces;
};

}  // namespace thumparo
