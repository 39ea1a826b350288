// The level's camera: follows the running player at the offset it had on creation, keeping its
// own x; at the stop point it flies to the fight viewpoint in 2 s and opens the fight when it
// arrives; when the boss is beaten it turns to the end view and follows the flying boss. Its
// timed sequence "CameraShake" jitters the camera for 0.2 s on hits and crashes.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class CameraShake;
class GameMaster;

class CameraFollow : public Component {
 public:
  static inline Ref<CameraFollow> instance;
  static void DeclareOperations(Operations<CameraFollow>& ops);

  float speed = 0;
  Ref<Transform> stationaryObj;
  Ref<Transform> endObj;
  Vec3 offset{0, 0, 0};
  Ref<SceneObject> target;
  bool StopFollowing = false;
  Ref<thumparo::CameraShake> cameraShake;
  Ref<SceneObject> cam1;
  Ref<SceneObject> cam2;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  void ToStationaryPoint();
  void ToEndPoint();
  Sequence CameraShake();

 private:
  void CompletingStationary_Movement();
  void LastMovement();

  Ref<GameMaster> gm;
};

}  // namespace thumparo
