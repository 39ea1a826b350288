// An advert event (loaded, failed to load, opening, ...) that handlers subscribe to.
//
// The kits raise events only from AdNetworks::Step, on the main thread, never inside the call
// that caused them. Each handler runs under the engine's guard: one that throws is an error
// line and the others still run. A handler subscribed with an owner is dropped once the owner
// is destroyed; one without lives as long as the advert object. Handlers outlive scenes, so
// they hold Refs to what they touch, never the advert object itself.
//
// Raising allocates nothing. A handler subscribed while the event is raised first runs at the
// next raise; one cleared meanwhile does not run.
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

  void Subscribe(Handler handler) {
    handlers_.push_back(std::make_shared<const Subscription>(nullptr, std::move(handler)));
  }
  // Handlers of owners already gone are dropped here, so a scene that subscribes each time it
  // loads does not pile them up.
  void Subscribe(const EngineObject& owner, Handler handler) {
    if (raising_ == 0)
      std::erase_if(handlers_, [](const auto& s) { return s->owner && !s->owner->alive; });
    handlers_.push_back(std::make_shared<const Subscription>(owner.Life(), std::move(handler)));
  }
  void Clear() { handlers_.clear(); }
  size_t SubscriberCount() const { return handlers_.size(); }

  // For the kits: runs every handler whose owner is still alive.
  void Raise(Engine& engine, std::string_view label, const Args&... args) const {
    // The handlers as they stand now, each held while it runs (it may clear them all).
    const size_t count = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
      const std::shared_ptr<const Subscription> subscription = handlers_[i];
      if (subscription->owner && !subscription->owner->alive) continue;
      engine.RunGuarded(label, [&] { subscription->handler(args...); });
    }
    --raising_;
  }

 private:
  struct Subscription {
    Subscription(std::shared_ptr<LifeToken> owner, Handler handler)
        : owner(std::move(owner)), handler(std::move(handler)) {}
    std::shared_ptr<LifeToken> owner;
    Handler handler;
  };
  std::vector<std::shared_ptr<const Subscription>> handlers_;
  mutable int raising_ = 0;  // no handler leaves the list while it is walked
};

}  // namespace thumparo
