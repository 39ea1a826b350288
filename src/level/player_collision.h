// The player's contact rules: every trigger contact of the player, dispatched on the touched
// object's tag ("Enemy", "ColorPoint", "Diamond", "brick", "Obstacles", "Lava", "Button",
// "Cam", "StopPoint", "Finish"; other tags do nothing), plus the lava tick (one shrink step
// every half second on lava). The references other than the level master are taken 0.2 s
// after the first frame; the player cannot reach the track's content before that. Every crowd
// member, gate, wall and lava step is heard and felt (SoundHapticManager::Feel), and each crowd
// member that joins or does not is told to the level's combo counter, where there is one.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Boss;
class CameraFollow;
class GameMaster;
class LevelDisplay;
class LevelOutcome;
class PlayerManager;

class PlayerCollision : public Component {
 public:
  static inline Ref<PlayerCollision> instance;
  static void DeclareOperations(Operations<PlayerCollision>& ops);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

  bool OnLava() const { return onLava; }
  float TimeLimit() const { return timeLimit; }

 private:
  void GettingDefault();
  void CrowdRule(Collider& other);
  void LoseOnePartner();

  float timeLimit = 0.5f;
  bool onLava = false;
  Ref<GameMaster> gm;
  Ref<Boss> boss;
  Ref<LevelOutcome> UIManager;
  Ref<CameraFollow> cameraFollow;
  Ref<PlayerManager> playerManager;
  Ref<LevelDisplay> inGame;
};

}  // namespace thumparo
