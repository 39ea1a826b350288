// Writing a clip as a WAV file: 16-bit PCM, mono, at the clip's 44100 Hz. Float samples are
// clamped to -1..1 and rounded. The file replaces a regular file or nothing (ReplaceFile): a
// failed write never leaves a half file where an older one was, and a link or a device at the
// name is refused, never written through.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace thumparo {

// False with `error` set to one line naming the file and what went wrong.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);

}  // namespace thumparo
