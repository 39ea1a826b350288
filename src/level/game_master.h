// The level master: the hub the level's components reach as GameMaster::instance. Before its
// first frame it takes the references to the level's main components, loads the saved progress
// a level needs, and picks the sky, fog colour and water texture at random from parallel lists
// (a list shorter than the skies is a scene error that stops the set-up at the failed lookup).
// It keeps the run's counters; nothing here writes them back to the store.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace thumparo {

class Boss;
class CameraFollow;
class Finish;
class GameEssentials;
class LevelOutcome;
class ParticleEffect;
class PlayerManager;
class PointsGrade;
class SavedData;
class WaterHandler;

class GameMaster : public Component {
 public:
  static inline Ref<GameMaster> instance;

  // Run counters and thresholds.
  int diamondsCount = 0;
  int partnersCount = 0;
  int partnersPowerUpCount = 0;
  int toObtainCrown = 0;
  int totalCollectablePartner = 0;
  int toObtainPowerUp = 0;

  // Saved progress, loaded at start.
  int lvlNumber = 0;
  int MultXpower = 0;
  int kickPower = 0;
  int totalDiamonds = 0;
  int unlockKickPower = 0;
  int unlockMultXPower = 0;

  // Environment.
  std::vector<MaterialRef> skyboxs;
  std::vector<Color> fogColors;
  std::vector<TextureRef> waterTextures;
  int randomSkybox = 0;
  MaterialRef skybox_MultColor;
  Color fog_skboxColor{1, 1, 1, 1};
  TextureRef waterTex;
  Ref<ParticleEffect> leftSparyConfetti;
  Ref<ParticleEffect> rightSparyConfetti;

  // References, taken at start.
  Ref<Boss> boss;
  Ref<Finish> finish;
  Ref<SavedData> savedData;
  Ref<LevelOutcome> uiManager;
  Ref<PointsGrade> pointsGrade;
  Ref<CameraFollow> cameraFollow;
  std::vector<Ref<WaterHandler>> waterHandler;
  Ref<PlayerManager> playerManager;
  Ref<GameEssentials> gameEssentials;

  void OnCreate() override;
  void OnFirstFrame() override;

  void GettingSavedData();
  void Setting_Default_Skyboxs();
  void ActivateConfetti();
  // Sets the scene's sky and fog colour, and the texture of every water handler.
  void ApplyEnvironment(const MaterialRef& sky, const Color& fog, const TextureRef& water);

 private:
  void Setting_SkyBox_Fog_Water_Color();

  MaterialRef defaultSkybox;
  Color defaulFogColor{1, 1, 1, 1};
  TextureRef defaultWaterTex;
};

}  // namespace thumparo
