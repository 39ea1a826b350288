// The cost of one physics step on a level's track: a few hundred static triggers (crowd members)
// and one kinematic player running through them; a track with blades turning on it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"

namespace thumparo {
namespace {

// Sits on the player's object and counts the triggers the player begins to touch.
class ContactCounter : public Component {
 public:
  int64_t begins = 0;
  void OnTriggerBegin(Collider&) override { ++begins; }
};

constexpr float kSpacing = 1.0f;  // between crowd members along the track
constexpr float kRunStep = 0.5f;  // 25 units per second at 0.02 s a step

// The crowd track the first two benchmarks share: a row of trigger boxes with no Body, and a
// kinematic player at its start. The engine must outlive every use of the player and counter
// pointers, which refer to objects made in it.
struct Track {
  explicit Track(int members) {
    Engine::BuildScope scope(engine);
    for (int i = 0; i < members; ++i) {
      SceneObject& member = engine.CreateObject("member");
      // x cycles through -2 to 2 while z grows by one spacing: member 7 stands at x 0, z 7.
      member.GetTransform().SetPosition(Vec3(static_cast<float>(i % 5 - 2), 1, i * kSpacing));
      auto& box = member.AddComponent<BoxCollider>();
      box.size = Vec3(0.6f, 1.8f, 0.6f);
      box.isTrigger = true;
    }
    player = &engine.CreateObject("player");
    player->AddComponent<Body>().isKinematic = true;
    player->AddComponent<CapsuleCollider>().center = Vec3(0, 1, 0);
    counter = &player->AddComponent<ContactCounter>();
    // One spacing past the last member: 100 members end at z 99, and the length is 100.
    length = members * kSpacing;
  }

  Engine engine;
  SceneObject* player;
  ContactCounter* counter;
  float length;
};

void BM_PhysicsStepPlayerThroughTriggers(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  PhysicsWorld& world = track.engine.GetPhysics();
  Transform& player = track.player->GetTransform();
  float z = 0;
  for (auto _ : state) {
    z += kRunStep;
    // Starts the run over so that the player keeps meeting triggers however many iterations are
    // asked for. With 100 members z climbs from 0.5 to 100 in 200 steps, and the next step puts it
    // back at 0.
    if (z > track.length) z = 0;
    player.SetPosition(Vec3(0, 0, z));
    // Steps the physics world directly, so the engine's frame hooks stay out of the timing. The
    // player is moved first, so this step works on the new position.
    world.Step(0.02f);
  }
  // An average over the whole run, laps included, showing that the steps timed did meet triggers.
  state.counters["begins/step"] =
      benchmark::Counter(static_cast<double>(track.counter->begins) / state.iterations());
}
BENCHMARK(BM_PhysicsStepPlayerThroughTriggers)->Arg(100)->Arg(500);

// The same track with nothing moved between steps; its 500-member row compares with the running
// player's.
void BM_PhysicsStepStandingPlayer(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  PhysicsWorld& world = track.engine.GetPhysics();
  for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_PhysicsStepStandingPlayer)->Arg(500);

// A blade level's track: floor pieces, sleeping kinematic bodies along it (crowd members with
// triggers), six blades turning all the while and a player running.
void BM_PhysicsStepTurningBlades(benchmark::State& state) {
  Engine engine;
  constexpr int kPieces = 120;
  constexpr float kPieceLength = 4;
  {
    Engine::BuildScope scope(engine);
    for (int i = 0; i < kPieces; ++i) {
      SceneObject& piece = engine.CreateObject("floor");
      // Pieces are as long as their spacing, so they join into one floor of 120 x 4 = 480 units.
      piece.GetTransform().SetPosition(Vec3(0, -0.5f, i * kPieceLength));
      piece.AddComponent<BoxCollider>().size = Vec3(10, 1, kPieceLength);
    }
    for (int i = 0; i < 60; ++i) {
      SceneObject& member = engine.CreateObject("member");
      // Spaced 8 apart, the 60 members reach z 472, within the floor's length.
      member.GetTransform().SetPosition(Vec3(static_cast<float>(i % 5 - 2), 0.9f, i * 8.0f));
      member.AddComponent<Body>().isKinematic = true;
      auto& box = member.AddComponent<BoxCollider>();
      box.size = Vec3(0.6f, 1.8f, 0.6f);
      box.isTrigger = true;
    }
  }
  std::vector<Transform*> blades;
  for (int i = 0; i < 6; ++i) {
    SceneObject& blade = engine.CreateObject("blade");
    // Blades stand at z 40, 115 and so on to 415, so one lap of the player passes all six.
    blade.GetTransform().SetPosition(Vec3(0, 0.9f, 40.0f + i * 75.0f));
    auto& box = blade.AddComponent<BoxCollider>();
    box.size = Vec3(6, 1.2f, 0.6f);
    box.isTrigger = true;
    // Keeps the transforms at hand, so the timed loop has no objects to look up.
    blades.push_back(&blade.GetTransform());
  }
  SceneObject& player = engine.CreateObject("player");
  player.AddComponent<Body>().isKinematic = true;
  player.AddComponent<CapsuleCollider>().center = Vec3(0, 1, 0);
  PhysicsWorld& world = engine.GetPhysics();
  float z = 0;
  for (auto _ : state) {
    z += kRunStep;
    // A lap is 960 steps of 0.5 up to z 480; the next step returns the player to 0.
    if (z > kPieces * kPieceLength) z = 0;
    player.GetTransform().SetPosition(Vec3(0, 0, z));
    // Every blade turns before each step, wherever the player is, so each step has six changed
    // colliders to deal with.
    for (Transform* blade : blades) blade->RotateLocal(Vec3(0, 6, 0));
    world.Step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStepTurningBlades);

}  // namespace
}  // namespace thumparo
