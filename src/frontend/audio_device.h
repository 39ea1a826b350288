// The sound device: SDL's default output pulling, from its own thread (or the browser's audio
// callback), 512-frame buffers of stereo 44100 Hz sound from the ring the main thread writes
// (frontend/audio_feeder.h says how the ring is kept full and how late a sound is heard).
#pragma once

#include <memory>
#include <string>

#include "frontend/audio_feeder.h"

namespace thumparo {

// Starts SDL's audio subsystem and the default device. Null with `error` set to one line when
// there is none (a machine without sound, CI).
std::unique_ptr<AudioSink> OpenSdlAudioSink(std::string& error);

}  // namespace thumparo
