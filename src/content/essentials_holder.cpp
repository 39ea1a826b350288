/*
 * Builds the object tree of the game's shared services and finds the one a scene should use.
 * BuildEssentialsHolder makes the root and its children and stores each child's component in
 * GameEssentials, with BuildSoundManager filling in the sound part from the sound bank.
 * LiveEssentials looks the holder up through the static instance or, before that is set, among the
 * engine's objects.
 */
#include "content/essentials_holder.h"

#include "content/sound_bank.h"
#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

// Call it with a BuildScope open: the music source gets its clip and playOnAwake only after
// AddComponent, and waking it earlier would find them unset.
Ref<SoundHapticManager> BuildSoundManager(Engine& engine, Transform& holder) {
  SceneObject& object = engine.CreateObject("SoundHapticManager", &holder);
  auto& manager = object.AddComponent<SoundHapticManager>();

  SceneObject& effects = engine.CreateObject("Effects", &object.GetTransform());
  manager.audioSource = effects.AddComponent<AudioSource>();

  SceneObject& music = engine.CreateObject("BgMusic", &object.GetTransform());
  auto& bgAS = music.AddComponent<AudioSource>();
  const SoundBank& sounds = GameSounds();
  bgAS.clip = sounds.bgMusic;
  bgAS.loop = true;
  bgAS.playOnAwake = true;
  bgAS.volume = 0.6f;  // under the effects
  manager.bgAS = bgAS;

  manager.levelComplete = sounds.levelComplete;
  manager.levelFail = sounds.levelFail;
  manager.confettinBlast = sounds.confettiBurst;
  manager.punching = sounds.punching;
  manager.kicking = sounds.kicking;
  manager.diamondCollecting = sounds.diamondCollecting;
  manager.collectingHuman = sounds.collectingHuman;
  manager.powerUp = sounds.powerUp;
  manager.powerDown = sounds.powerDown;
  manager.colorChange = sounds.colorChange;
  manager.powerIncrease = sounds.powerIncrease;
  manager.wrongColor = sounds.wrongColor;
  manager.brickWall = sounds.brickWall;
  manager.lavaBurn = sounds.lavaBurn;
  manager.blowTaken = sounds.blowTaken;
  return manager;
}

}  // namespace

SceneObject& BuildEssentialsHolder(Engine& engine) {
  // Held back until every field is set, so the music source sees its clip when it wakes.
  Engine::BuildScope scope(engine);
  // When BuildLevelScene calls this, its own scope is open as well, so the holder wakes only once
  // the whole level is built.
  SceneObject& holder = engine.CreateObject("GameEssentials");
  auto& essentials = holder.AddComponent<GameEssentials>();
  SceneObject& saved = engine.CreateObject("SavedData", &holder.GetTransform());
  essentials.sd = saved.AddComponent<SavedData>();
  SceneObject& loader = engine.CreateObject("SceneLoader", &holder.GetTransform());
  essentials.SL = loader.AddComponent<SceneLoader>();
  essentials.SHM = BuildSoundManager(engine, holder.GetTransform());
  return holder;
}

GameEssentials* LiveEssentials(Engine& engine) {
  if (GameEssentials::instance) return GameEssentials::instance.Get();
  GameEssentials* found = nullptr;
  // The search runs to the end, so with several holders the last one in the engine's order is
  // returned.
  for (SceneObject* object : engine.AllObjects())
    if (auto* holder = object->GetComponent<GameEssentials>()) found = holder;
  return found;
}

}  // namespace thumparo
