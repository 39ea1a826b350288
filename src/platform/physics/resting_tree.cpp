#include "platform/physics/resting_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace thumparo::physics_detail {

namespace {

constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;
// Fewer than this go in one by one, as Bullet adds them (a piece rebuilt in a running level).
constexpr size_t kFewLeaves = 32;

btDbvtNode* NewNode(btDbvtNode* parent) {
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->parent = parent;
  node->childs[0] = nullptr;
  node->childs[1] = nullptr;
  return node;
}

}  // namespace

RestingTree::RestingTree(btDbvtBroadphase& broadphase, btDispatcher& dispatcher)
    : broadphase_(broadphase), dispatcher_(dispatcher) {
  // Room for the pieces that first enter or leave in a running level, so neither allocates.
  planting_.reserve(kFewLeaves);
  leaving_.reserve(kFewLeaves);
}

RestingTree::~RestingTree() {
  Sweep();
}

btBroadphaseProxy* RestingTree::Make(const btVector3& min, const btVector3& max,
                                     btCollisionObject* object, int group, int mask) {
  auto* proxy =
      new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(min, max, object, group, mask);
  proxy->stage = kFixed;
  proxy->m_uniqueId = ++broadphase_.m_gid;
  proxy->leaf = nullptr;
  planting_.push_back(proxy);
  return proxy;
}

bool RestingTree::Holds(const btBroadphaseProxy& proxy) {
  return static_cast<const btDbvtProxy&>(proxy).stage == kFixed;
}

void RestingTree::Plant() {
  if (planting_.empty()) return;
  btDbvt& tree = broadphase_.m_sets[1];
  if (planting_.size() < kFewLeaves) {
    for (btDbvtProxy* proxy : planting_)
      proxy->leaf = tree.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
  } else {
    seeds_.clear();
    for (btDbvtProxy* proxy : planting_) {
      btDbvtNode* leaf = NewNode(nullptr);
      leaf->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
      leaf->data = proxy;
      proxy->leaf = leaf;
      const btVector3 centre = leaf->volume.Center();
      seeds_.push_back({{centre.x(), centre.y(), centre.z()}, leaf});
    }
    btDbvtNode* grown = Grow(seeds_.data(), seeds_.data() + seeds_.size(), nullptr);
    if (btDbvtNode* old = tree.m_root) {
      // Beside what is already there; the broadphase's own tidying evens the two out.
      btDbvtNode* root = NewNode(nullptr);
      Merge(old->volume, grown->volume, root->volume);
      root->childs[0] = old;
      root->childs[1] = grown;
      old->parent = root;
      grown->parent = root;
      tree.m_root = root;
    } else {
      tree.m_root = grown;
    }
    tree.m_leaves += static_cast<int>(planting_.size());
  }
  for (btDbvtProxy* proxy : planting_) {
    proxy->links[0] = nullptr;
    proxy->links[1] = broadphase_.m_stageRoots[kFixed];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy;
    broadphase_.m_stageRoots[kFixed] = proxy;
  }
  planting_.clear();
  // The fixed tree is tidied a little each step afterwards, as after Bullet's own move of a proxy
  // into it.
  broadphase_.m_fixedleft = tree.m_leaves;
  const size_t leaves = static_cast<size_t>(tree.m_leaves);
  if (leaving_.capacity() < leaves) leaving_.reserve(std::max(leaves, 2 * leaving_.capacity()));
}

btDbvtNode* RestingTree::Grow(Seed* begin, Seed* end, btDbvtNode* parent) {
  const ptrdiff_t count = end - begin;
  if (count == 1) {
    begin->leaf->parent = parent;
    return begin->leaf;
  }
  // Split at the median along the axis the centres spread furthest.
  float low[3] = {begin->centre[0], begin->centre[1], begin->centre[2]};
  float high[3] = {low[0], low[1], low[2]};
  for (const Seed* seed = begin + 1; seed != end; ++seed)
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], seed->centre[axis]);
      high[axis] = std::max(high[axis], seed->centre[axis]);
    }
  int axis = 0;
  for (int other = 1; other < 3; ++other)
    if (high[other] - low[other] > high[axis] - low[axis]) axis = other;
  Seed* middle = begin + count / 2;
  std::nth_element(begin, middle, end, [axis](const Seed& a, const Seed& b) {
    return a.centre[axis] < b.centre[axis];
  });
  btDbvtNode* node = NewNode(parent);
  node->childs[0] = Grow(begin, middle, node);
  node->childs[1] = Grow(middle, end, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

void RestingTree::Leave(btBroadphaseProxy& proxy) {
  // Out of every pair now, and seen by nothing: no group pairs with group 0, and a query that
  // meets the leaf before the sweep finds no object on it.
  btOverlappingPairCache& pairs = *broadphase_.getOverlappingPairCache();
  pairs.cleanProxyFromPairs(&proxy, &dispatcher_);
  pairs.removeOverlappingPairsContainingProxy(&proxy, &dispatcher_);
  proxy.m_clientObject = nullptr;
  proxy.m_collisionFilterGroup = 0;
  proxy.m_collisionFilterMask = 0;
  leaving_.push_back(static_cast<btDbvtProxy*>(&proxy));
}

void RestingTree::Sweep() {
  if (leaving_.empty()) return;
  btDbvt& tree = broadphase_.m_sets[1];
  if (leaving_.size() == static_cast<size_t>(tree.m_leaves)) {
    // Nothing of the tree stays (a level's end): it goes whole, and its proxies with it.
    tree.clear();
    for (btDbvtProxy* proxy : leaving_) btAlignedFree(proxy);
    broadphase_.m_stageRoots[kFixed] = nullptr;
    broadphase_.m_fixedleft = 0;
    broadphase_.m_needcleanup = true;
  } else {
    for (btDbvtProxy* proxy : leaving_) broadphase_.destroyProxy(proxy, &dispatcher_);
  }
  leaving_.clear();
}

}  // namespace thumparo::physics_detail
