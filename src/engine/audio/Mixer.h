#pragma once
// The game's software mixer: voices of mono clips, resampled by pitch, summed into stereo.
// Thread-safe: the device callback calls mix() while the main thread starts and steers voices.
// Works without any device, so it can be driven from tests or an offline renderer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/SoundClip.h"

class Mixer {
 public:
  using VoiceId = uint32_t;  // 0 is never a voice

  struct VoiceParams {
    float volume = 1.0f;  // 0...1
    float pitch = 1.0f;   // playback rate factor, 0...8 (2 = an octave up and twice as fast)
    bool loop = false;
  };

  explicit Mixer(int outputRate = 48000);

  // Starts a voice; returns 0 (and plays nothing) for a missing or empty clip.
  VoiceId play(std::shared_ptr<const SoundClip> clip, const VoiceParams& params);
  // Ends a voice at once; unknown ids are ignored.
  void stop(VoiceId id);
  void stopAll();
  // True while the voice has samples left to play (a looping voice until stopped).
  bool isPlaying(VoiceId id) const;

  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  void setLoop(VoiceId id, bool loop);

  // Scales the whole output, 0...1.
  void setMasterVolume(float volume);

  // The listener pause: every voice holds its place and the output is silent.
  void setPaused(bool paused);
  bool paused() const;

  // Overwrites `frames` interleaved stereo frames (2 floats each) and advances the voices.
  void mix(float* out, int frames);

  int outputRate() const { return outputRate_; }
  int voiceCount() const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const SoundClip> clip;
    VoiceParams params;
    double position = 0.0;  // in clip samples
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  // Adds one voice into out; returns false once the voice has ended.
  bool mixVoice(Voice& voice, float* out, int frames) const;

  int outputRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  float master_ = 1.0f;
};
