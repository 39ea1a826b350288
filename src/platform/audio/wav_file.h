// Writing a clip as a WAV file: 16-bit PCM, mono, at the clip's 44100 Hz. Float samples are
// clamped to -1..1 and rounded. The file is written beside its destination first and renamed
// into place, so a failed write never leaves a half file where an older one was.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace thumparo {

// False with `error` set to one line naming the file and what went wrong.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);

}  // namespace thumparo
