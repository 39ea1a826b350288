// Audio: the voices the scene's sources play, advanced in real time.
//
// The engine calls Step() once per frame with the frame's unscaled time, so sound runs on
// whatever the time scale. A step first hands the output device the voices as they stand
// (gains and loops read from their sources at that moment), then advances every voice; a voice
// that reaches its clip's end stops, unless it is its source's Play() voice and the source
// loops. Voices of sources that were destroyed are dropped.
//
// Every play is also handed to the null device, which records it (tests read Plays()); the
// desktop front end installs the real output with SetOutput().
//
// Memory: once the voice list has grown, playing, stepping and mixing allocate nothing; the
// null device keeps its plays in a ring it makes room for at the first play.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/ref.h"

namespace thumparo {

class AudioSource;
class Engine;

struct AudioVoice {
  Ref<AudioSource> source;
  AudioClipPtr clip;
  int64_t position = 0;  // samples played so far
  bool oneShot = false;
  float volumeScale = 1;
  uint64_t id = 0;  // one per play, never reused: the output follows a voice by it
};

// One play as it was asked for, with the source's state at that moment.
struct PlayRecord {
  std::string_view clip;  // the clip's name (the record keeps the clip)
  AudioClipPtr clipRef;
  std::string source;  // the source's object name
  Ref<AudioSource> sourceRef;
  bool oneShot = false;
  bool muted = false;
  float volume = 1;
  float volumeScale = 1;
  double gameTime = 0;
  int64_t frame = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Played(const PlayRecord& play) { (void)play; }
  // The voices from where they stand; the next `frames` samples of each are due now.
  virtual void Render(std::span<const MixVoice> voices, int64_t frames) {
    (void)voices;
    (void)frames;
  }
};

// The newest plays, oldest first, in a ring of kKept: a play past that replaces the oldest.
class PlayLog {
 public:
  static constexpr size_t kKept = 10000;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = PlayRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const PlayRecord*;
    using reference = const PlayRecord&;
    Iterator(const PlayLog* log, size_t index) : log_(log), index_(index) {}
    const PlayRecord& operator*() const { return (*log_)[index_]; }
    const PlayRecord* operator->() const { return &(*log_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const PlayLog* log_;
    size_t index_;
  };

  // The whole room at once, before any sound: a level's first sound allocates nothing.
  PlayLog() { records_.reserve(kKept); }

  void Add(const PlayRecord& play);
  void Clear();
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const PlayRecord& operator[](size_t index) const {
    return records_[(oldest_ + index) % records_.size()];
  }
  const PlayRecord& back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

 private:
  std::vector<PlayRecord> records_;
  size_t oldest_ = 0;
};

// Plays nothing; keeps the newest plays.
class NullAudioDevice final : public AudioDevice {
 public:
  static constexpr size_t kKeptPlays = PlayLog::kKept;
  void Played(const PlayRecord& play) override { plays_.Add(play); }
  const PlayLog& Plays() const { return plays_; }
  void Clear() { plays_.Clear(); }

 private:
  PlayLog plays_;
};

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void Step(float unscaledSeconds);

  // Used by AudioSource. Start() of a Play() voice replaces the source's previous one.
  void Start(AudioSource& source, const AudioClipPtr& clip, bool oneShot, float volumeScale);
  void StopAll(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  const AudioVoice* MainVoice(const AudioSource& source) const;

  const std::vector<AudioVoice>& Voices() const { return voices_; }
  // The voices as the mixer sees them now.
  std::vector<MixVoice> MixList() const;
  void MixList(std::vector<MixVoice>& mix) const;

  const PlayLog& Plays() const { return nullDevice_.Plays(); }
  void ClearPlays() { nullDevice_.Clear(); }
  void SetOutput(std::unique_ptr<AudioDevice> output) { output_ = std::move(output); }

 private:
  void DropOrphans();

  Engine& engine_;
  static constexpr size_t kFirstVoices = 32;
  std::vector<AudioVoice> voices_;
  NullAudioDevice nullDevice_;
  std::unique_ptr<AudioDevice> output_;
  uint64_t lastVoiceId_ = 0;
  double owedSamples_ = 0;  // the fraction of a sample carried to the next step
  std::vector<MixVoice> mix_;
  PlayRecord play_;  // the play being handed out
};

}  // namespace thumparo
