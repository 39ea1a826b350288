#include "platform/audio/audio_system.h"

namespace thumparo {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::Step(float unscaledSeconds) { (void)unscaledSeconds; }

}  // namespace thumparo
