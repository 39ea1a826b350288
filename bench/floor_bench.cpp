// The headless frame against its floor:
//   BM_GameBesideFloor   every level played by the bot as BM_BotPlaysEveryLevel plays it, and
//                        beside each play the same level's world built in bare Bullet and stepped
//                        for as many frames: the floor (the track's slabs and ramps), every other
//                        collider without a body in the broadphase alone, each body's collider a
//                        sleeping kinematic body, and a kinematic capsule trigger that follows the
//                        runner's path at run speed, 0.02 s a step as the game steps. Three times
//                        over: floor_us and game_us a frame, their ratio (the game's frame ÷ the
//                        floor's), the level furthest from its floor (worst_ratio, its median
//                        play, named in the label).
// The floor's world is built outside its timing, from the level loaded in an engine of its own;
// the game's figure includes its level's load and teardown, as BM_BotPlaysEveryLevel's does.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bot/level_survey.h"
#include "bench_stats.h"
#include "bot_run.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"

namespace thumparo {
namespace {

using bench::BotRun;
using bench::Clock;
using bench::kFrame;

btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}

// Where the runner's capsule is after a frame: its centre and its size (the runner grows).
struct CapsulePose {
  Vec3 centre;
  float scale;
};

CapsulePose PoseOf(const CapsuleCollider& capsule) {
  const Transform& transform = capsule.GetTransform();
  return {transform.TransformPoint(capsule.center), transform.LossyScale().x};
}

// A level's colliders as bare Bullet shapes: boxes placed in the world.
struct Piece {
  enum class Kind { Floor, Static, Sleeping };
  Kind kind;
  Vec3 centre;
  Quat rotation;
  Vec3 halfExtents;
};

bool OnRunner(const Collider& collider) {
  for (const SceneObject* at = &collider.Object(); at; at = at->Parent())
    if (at->GetComponent<PlayerManager>()) return true;
  return false;
}

std::vector<Piece> PiecesOf(const std::string& level) {
  BotRun run(level);
  std::vector<Piece> pieces;
  for (const Collider* collider : run.GetEngine().FindObjectsOfType<Collider>()) {
    if (!collider->IsActiveAndEnabled() || OnRunner(*collider)) continue;
    const std::string& name = collider->Object().Name();
    const auto* box = dynamic_cast<const BoxCollider*>(collider);
    if (box && (name == "Floor" || name == "Ramp")) {
      const Transform& transform = box->GetTransform();
      pieces.push_back({Piece::Kind::Floor, transform.TransformPoint(box->center),
                        transform.Rotation(), *box->size * transform.LossyScale() / 2.0f});
      continue;
    }
    const Bounds bounds = WorldBounds(*collider);
    pieces.push_back({collider->AttachedBody() ? Piece::Kind::Sleeping : Piece::Kind::Static,
                      (bounds.min + bounds.max) / 2.0f, kIdentityRotation,
                      (bounds.max - bounds.min) / 2.0f});
  }
  return pieces;
}

class FloorWorld {
 public:
  explicit FloorWorld(const std::vector<Piece>& pieces)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        capsuleShape_(0.8f, 3.0f - 2 * 0.8f) {
    for (const Piece& piece : pieces) Add(piece);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &capsuleShape_);
    capsule_ = std::make_unique<btRigidBody>(info);
    capsule_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    capsule_->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(capsule_.get(), btBroadphaseProxy::KinematicFilter,
                        btBroadphaseProxy::AllFilter);
  }

  ~FloorWorld() {
    world_.removeRigidBody(capsule_.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : floor_) world_.removeCollisionObject(object.get());
    for (auto& object : statics_) {
      broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                 &dispatcher_);
      broadphase_.destroyProxy(object->getBroadphaseHandle(), &dispatcher_);
    }
  }

  // Steps the world through the frames of a play, the capsule where the runner was.
  void Play(const std::vector<CapsulePose>& path) {
    double accumulator = 0;
    float scale = 1;
    for (const CapsulePose& pose : path) {
      accumulator += kFrame;
      while (accumulator + 1e-6 >= 0.02) {
        accumulator -= 0.02;
        if (pose.scale != scale) {
          scale = pose.scale;
          capsuleShape_.setLocalScaling(btVector3(scale, scale, scale));
        }
        capsule_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pose.centre)));
        world_.stepSimulation(0.02f, 0, 0.02f);
      }
    }
  }

 private:
  void Add(const Piece& piece) {
    shapes_.push_back(std::make_unique<btBoxShape>(ToBt(piece.halfExtents)));
    btBoxShape* shape = shapes_.back().get();
    const btTransform place(
        btQuaternion(piece.rotation.x, piece.rotation.y, piece.rotation.z, piece.rotation.w),
        ToBt(piece.centre));
    if (piece.kind == Piece::Kind::Sleeping) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
      info.m_startWorldTransform = place;
      bodies_.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody& body = *bodies_.back();
      body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      world_.addRigidBody(&body);
      body.setActivationState(ISLAND_SLEEPING);
      return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(place);
    if (piece.kind == Piece::Kind::Floor) {
      world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      floor_.push_back(std::move(object));
      return;
    }
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btVector3 min;
    btVector3 max;
    shape->getAabb(place, min, max);
    object->setBroadphaseHandle(broadphase_.createProxy(
        min, max, shape->getShapeType(), object.get(), btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher_));
    statics_.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btCapsuleShape capsuleShape_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> floor_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::unique_ptr<btRigidBody> capsule_;
};

void BM_GameBesideFloor(benchmark::State& state) {
  const std::vector<std::string> levels = bench::LevelNames();
  std::vector<std::vector<Piece>> pieces;
  for (const std::string& level : levels) pieces.push_back(PiecesOf(level));
  double gameWall = 0;
  double floorWall = 0;
  double frames = 0;
  std::vector<std::vector<double>> levelRatios(levels.size());
  std::vector<CapsulePose> path;
  path.reserve(bench::kLevelFrames);
  for (auto _ : state) {
    for (size_t i = 0; i < levels.size(); ++i) {
      path.clear();
      double game = 0;
      // The runner's capsule lives as long as the level: found once, on the first frame.
      const CapsuleCollider* capsule = nullptr;
      bench::PlayLevel(levels[i], game, [&path, &capsule](BotRun&) {
        if (!capsule && PlayerManager::instance)
          capsule = PlayerManager::instance->GetComponentInChildren<CapsuleCollider>();
        path.push_back(capsule ? PoseOf(*capsule) : CapsulePose{Vec3(0), 1});
      });
      FloorWorld world(pieces[i]);
      const Clock::time_point start = Clock::now();
      world.Play(path);
      const double floor = std::chrono::duration<double>(Clock::now() - start).count();
      gameWall += game;
      floorWall += floor;
      frames += static_cast<double>(path.size());
      levelRatios[i].push_back(game / floor);
    }
  }
  // Each level's own ratio is its median play, so one play held up by other work does not name
  // the level.
  std::vector<double> worst(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) worst[i] = bench::Median(levelRatios[i]);
  size_t slowest = 0;
  for (size_t i = 0; i < levels.size(); ++i)
    if (worst[i] > worst[slowest]) slowest = i;
  state.SetLabel("furthest from its floor: level " + levels[slowest]);
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["game_us"] = 1e6 * gameWall / frames;
  state.counters["floor_us"] = 1e6 * floorWall / frames;
  state.counters["ratio"] = gameWall / floorWall;
  state.counters["worst_ratio"] = worst[slowest];
}
BENCHMARK(BM_GameBesideFloor)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace thumparo
