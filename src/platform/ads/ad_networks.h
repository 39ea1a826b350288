// The two simulated advert network kits. The engine calls Step() at the start of every frame;
// that is where loads complete and the kits' events reach the game, on the main thread.
#pragma once

namespace thumparo {

class Engine;

class AdNetworks {
 public:
  explicit AdNetworks(Engine& engine);
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  void Step();

 private:
  Engine& engine_;
};

}  // namespace thumparo
