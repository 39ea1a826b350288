#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/world_state.h"

namespace thumparo {

namespace physics_detail {

static_assert(sizeof(btScalar) == sizeof(float), "the mesh buffers hold floats");

constexpr size_t kContactRoom = 256;
constexpr size_t kLateColliders = 16;

int MaskOf(int group) {
  switch (group) {
    case kStatic:
      return kDynamic | kBodyTrigger | kRay;
    case kKinematic:
      return kDynamic | kStaticTrigger | kBodyTrigger | kRay;
    case kDynamic:
      return kStatic | kKinematic | kDynamic | kStaticTrigger | kBodyTrigger | kRay;
    case kStaticTrigger:
      return kKinematic | kDynamic | kBodyTrigger;
    case kBodyTrigger:
      return kStatic | kKinematic | kDynamic | kStaticTrigger | kBodyTrigger;
    default:
      return 0;
  }
}

btVector3 ToBullet(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
Vec3 FromBullet(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBullet(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBullet(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

namespace {

const BodySlot* BodyOfProxy(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject)
    return static_cast<const ColliderSlot*>(object->getUserPointer())->body;
  if (object->getUserIndex() == kBodyObject)
    return static_cast<const BodySlot*>(object->getUserPointer());
  return nullptr;
}

const ColliderSlot* TriggerOfProxy(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object || object->getUserIndex() != kColliderObject) return nullptr;
  const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
  return slot->triggerSeen ? slot : nullptr;
}

// A body on the trigger's own object or below it (a wall's bricks inside the wall's trigger), or
// below the object of the trigger's own body (the crown a runner carries).
bool Beneath(const ColliderSlot* trigger, const BodySlot* body) {
  if (!trigger || !body) return false;
  return body->transform->IsChildOf(*trigger->transform) ||
         (trigger->body && body->transform->IsChildOf(*trigger->body->transform));
}

// The groups decide who may pair; colliders of one body never pair with each other, nor a
// trigger with the bodies of its own object.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const BodySlot* bodyA = BodyOfProxy(a);
    const BodySlot* bodyB = BodyOfProxy(b);
    if (bodyA && bodyA == bodyB) return false;
    return !Beneath(TriggerOfProxy(a), bodyB) && !Beneath(TriggerOfProxy(b), bodyA);
  }
};

// Bullet keeps its contact manifolds and pair algorithms in pools made when the world is; its
// default of 4096 of each costs a millisecond to lay out, while a level uses a few dozen (past
// the pool, Bullet takes more from the heap).
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

// Bullet's step passes over every object and every body several times (boxes, islands, kinematic
// states, deactivation, integration, motion states). A kinematic body asleep is a no-op in each
// of them, and nothing in the step wakes it (only a move or a collider near it, from the sync),
// so the step sees only the others, in their own order; the lists are whole again after it.
// It also counts the steps in which something fell asleep (`sleeps`).
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
               btConstraintSolver* solver, btCollisionConfiguration* configuration,
               uint64_t& sleeps)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), sleeps_(sleeps) {}

  int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override {
    allObjects_.copyFromArray(m_collisionObjects);
    allBodies_.copyFromArray(m_nonStaticRigidBodies);
    LeaveOutIdle(m_collisionObjects);
    LeaveOutIdle(m_nonStaticRigidBodies);
    awake_.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i)
      if (m_collisionObjects[i]->isActive()) awake_.push_back(m_collisionObjects[i]);
    const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    for (int i = 0; i < awake_.size(); ++i) {
      if (!awake_[i]->isActive()) {
        ++sleeps_;
        break;
      }
    }
    m_collisionObjects.copyFromArray(allObjects_);
    m_nonStaticRigidBodies.copyFromArray(allBodies_);
    return steps;
  }

 private:
  template <class T>
  static void LeaveOutIdle(btAlignedObjectArray<T*>& list) {
    int kept = 0;
    for (int i = 0; i < list.size(); ++i) {
      const btCollisionObject& object = *list[i];
      if (object.getActivationState() == ISLAND_SLEEPING && object.isKinematicObject()) continue;
      list[kept++] = list[i];
    }
    list.resize(kept);
  }

  btAlignedObjectArray<btCollisionObject*> allObjects_;
  btAlignedObjectArray<btRigidBody*> allBodies_;
  btAlignedObjectArray<const btCollisionObject*> awake_;
  uint64_t& sleeps_;
};

}  // namespace

WorldState::WorldState(Engine& owner)
    : engine(owner),
      pairFilter(std::make_unique<PairFilter>()),
      configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<SteppedWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                           configuration.get(), sleeps)),
      resting(
          std::make_unique<RestingTree>(static_cast<btDbvtBroadphase&>(*broadphase), *dispatcher)) {
  world->setGravity(ToBullet(gravity));
  // A collider that moves finds its new pairs with everyone else's in the step's own pass,
  // rather than searching both box trees on every move.
  static_cast<btDbvtBroadphase*>(broadphase.get())->m_deferedcollide = true;
  // Resting things keep their boxes; whatever moves updates its own (see Follow).
  world->setForceUpdateAllAabbs(false);
  world->getPairCache()->setOverlapFilterCallback(pairFilter.get());
  // Room for a busy level's wakes and entries from the start.
  woken.reserve(kContactRoom);
  entering.reserve(kContactRoom);
  enteringBoxes.reserve(kContactRoom);
}

WorldState::~WorldState() {
  // The engine has destroyed every object by now, so normally nothing is left; what is left is
  // taken out of Bullet without touching its (possibly freed) components.
  for (auto& slot : colliders.InWorld())
    if (slot->object) RemoveObject(*slot->object);
  for (auto& slot : bodies.InWorld())
    if (slot->rigid) world->removeRigidBody(slot->rigid.get());
  for (auto& slot : bodies.InWorld()) slot->rigid.reset();
}

void WorldState::AddCollider(Collider& collider) {
  if (collider.slot_) return;
  colliders.Enter(collider);
  RoomForWaking();
}

void WorldState::RoomForWaking() {
  // A move wakes Bullet objects: the colliders' own and the bodies'.
  const size_t objects = colliders.Count() + bodies.Count() + kLateColliders;
  if (woken.capacity() < objects) woken.reserve(2 * objects);
}

void WorldState::RemoveCollider(Collider& collider) {
  ColliderSlot* slot = collider.slot_;
  if (!slot) return;
  triggers.Forget(collider);
  // A resting piece wakes what sleeps where it stood at the next sync, with the others that left
  // (WakeAroundLeft): a level's end, where every body goes too, wakes nothing.
  const btBroadphaseProxy* proxy = slot->object ? slot->object->getBroadphaseHandle() : nullptr;
  if (slot->object && !(proxy && RestingTree::Holds(*proxy) && !slot->roomy)) WakeAround(*slot);
  Detach(*slot);
  colliders.Leave(*slot);
}

void WorldState::AddBody(Body& body) {
  if (body.slot_) return;
  bodies.Enter(body);
  RoomForWaking();
  // Colliders below may have belonged to a body further up, or to none.
  RebuildBelow(body.Object());
}

void WorldState::RebuildBelow(const SceneObject& object) {
  // Walked in place, as GetComponentsInChildren goes: a body entering a running level (a crown
  // put on) allocates nothing.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    Collider* collider = Component::As<Collider>(component.get());
    if (!collider || !collider->slot_) continue;
    collider->slot_->dirty = true;
    collider->slot_->Look();
  }
  for (const Transform* child : object.GetTransform().Children()) RebuildBelow(child->Object());
}

void WorldState::RemoveBody(Body& body) {
  BodySlot* slot = body.slot_;
  if (!slot) return;
  if (slot->rigid) WakeAround(*slot->rigid);
  DestroyRigid(*slot);
  ReleaseBound(*slot);
  body.velocity_ = Vec3(0, 0, 0);  // back in the world, it starts at rest
  body.velocitySet_ = false;
  body.sleeping_ = false;
  bodies.Leave(*slot);
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Engine& engine)
    : state_(std::make_unique<physics_detail::WorldState>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) {
  state_->Step(seconds);
}

Vec3 PhysicsWorld::Gravity() const {
  return state_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  state_->gravity = gravity;
  state_->world->setGravity(physics_detail::ToBullet(gravity));
  // Bullet passes the new gravity to awake bodies only.
  for (auto& slot : state_->bodies.InWorld()) {
    if (!slot->rigid || !slot->useGravity) continue;
    slot->rigid->setGravity(physics_detail::ToBullet(gravity));
    slot->rigid->activate(true);
  }
}

std::string PhysicsWorld::Validate() const {
  return state_->Validate();
}

void PhysicsWorld::ValidateEachStep(bool on) {
  state_->validateEachStep = on;
}

void PhysicsWorld::BeginClearing() {
  state_->clearing = true;
  state_->clearedAny = false;
}

void PhysicsWorld::EndClearing() {
  if (!state_->clearing) return;
  state_->clearing = false;
  if (state_->clearedAny)
    state_->WakeAround(physics_detail::ToBullet(state_->clearedMin),
                       physics_detail::ToBullet(state_->clearedMax));
  state_->clearedAny = false;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  state_->AddCollider(collider);
}
void PhysicsWorld::RemoveCollider(Collider& collider) {
  state_->RemoveCollider(collider);
}
void PhysicsWorld::AddBody(Body& body) {
  state_->AddBody(body);
}
void PhysicsWorld::RemoveBody(Body& body) {
  state_->RemoveBody(body);
}

}  // namespace thumparo
