// An advert event (loaded, failed to load, opening, ...) that handlers subscribe to.
//
// The kits raise events only from AdNetworks::Step, on the main thread, never inside the call
// that caused them. Each handler runs under the engine's guard: one that throws is an error
// line and the others still run. A handler subscribed with an owner is dropped once the owner
// is destroyed; one without lives as long as the advert object. Handlers outlive scenes, so
// they hold Refs to what they touch, never the advert object itself.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace thumparo {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  void Subscribe(Handler handler) { handlers_.push_back({nullptr, std::move(handler)}); }
  // Handlers of owners already gone are dropped here, so a scene that subscribes each time it
  // loads does not pile them up.
  void Subscribe(const EngineObject& owner, Handler handler) {
    std::erase_if(handlers_, [](const Subscription& s) { return s.owner && !s.owner->alive; });
    handlers_.push_back({owner.Life(), std::move(handler)});
  }
  void Clear() { handlers_.clear(); }
  size_t SubscriberCount() const { return handlers_.size(); }

  // For the kits: runs every handler whose owner is still alive.
  void Raise(Engine& engine, std::string_view label, const Args&... args) const {
    const std::vector<Subscription> handlers = handlers_;
    for (const Subscription& subscription : handlers) {
      if (subscription.owner && !subscription.owner->alive) continue;
      engine.RunGuarded(label, [&] { subscription.handler(args...); });
    }
  }

 private:
  struct Subscription {
    std::shared_ptr<LifeToken> owner;
    Handler handler;
  };
  std::vector<Subscription> handlers_;
};

}  // namespace thumparo
