/*
 * Keeps a list of playing voices and turns them into stereo output on demand. Callers add voices
 * with play() and steer them by id; an unpaused mix() adds each voice into the buffer, drops those
 * that ended, then scales and clips the sum. One mutex guards the list, the pause flag and the
 * master volume, so a change takes effect between two mixes, not inside one.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaxPitch = 8.0f;

// std::clamp would let NaN through, so non-finite values are replaced first: silence for a volume,
// normal speed for a pitch.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float clampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f; }

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

Mixer::VoiceId Mixer::play(std::shared_ptr<const SoundClip> clip, const VoiceParams& params) {
  // mixVoice() relies on this check: it takes fmod by the clip length and reads s[0] without
  // testing for an empty clip.
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  std::lock_guard lock(mutex_);
  Voice voice;
  voice.id = nextId_++;
  // After the counter wraps, 0 is skipped because play() returns it for failure.
  if (nextId_ == 0) nextId_ = 1;
  voice.clip = std::move(clip);
  voice.params = {clampVolume(params.volume), clampPitch(params.pitch), params.loop};
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void Mixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool Mixer::isPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return find(id) != nullptr;
}

void Mixer::setVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->params.volume = clampVolume(volume);
}

void Mixer::setPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->params.pitch = clampPitch(pitch);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->params.loop = loop;
}

void Mixer::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = clampVolume(volume);
}

void Mixer::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return int(voices_.size());
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(std::max(frames, 0)) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_ || frames <= 0) return;
  std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, out, frames); });
  // Clipping comes after the master volume: voices summing to 1.6 give 0.8 at master 0.5, but 1.0
  // at master 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

bool Mixer::mixVoice(Voice& voice, float* out, int frames) const {
  const std::vector<float>& s = voice.clip->samples;
  const double length = double(s.size());
  // Clip samples consumed per output frame: the pitch resamples the clip.
  const double step = voice.params.pitch * voice.clip->sampleRate / outputRate_;
  if (step <= 0.0) return true;  // pitch 0 holds the voice silently in place
  for (int f = 0; f < frames; ++f) {
    if (voice.position >= length) {
      if (!voice.params.loop) return false;
      // One subtraction would not do, as a step can exceed the whole clip: with 3 samples and step
      // 8, position 8 becomes 2.
      voice.position = std::fmod(voice.position, length);
    }
    const size_t i = size_t(voice.position);
    const double frac = voice.position - double(i);
    // After the last sample a loop blends towards its first one, a one-shot towards silence.
    const float next = i + 1 < s.size() ? s[i + 1] : (voice.params.loop ? s[0] : 0.0f);
    const float sample = float(s[i] + (next - s[i]) * frac) * voice.params.volume;
    out[2 * f] += sample;
    out[2 * f + 1] += sample;
    voice.position += step;
  }
  return voice.position < length || voice.params.loop;
}

// Callers hold mutex_ and use the pointer only until they release it, since other calls may change
// the vector.
Mixer::Voice* Mixer::find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}
