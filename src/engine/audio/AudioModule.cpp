/*
 * Keeps the mixer's voices in step with the scene's audio sources. Component and scene events add,
 * silence or drop entries in a map from source to voice; after each late update every enabled
 * source is synced and its queued one-shots start. The mixer is then pulled by the output device
 * or, without one, advanced by the frame's real time.
 */
#include "engine/audio/AudioModule.h"

#include <vector>

#include "engine/runtime/Engine.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace {
AudioModule* gCurrent = nullptr;
}

AudioModule::AudioModule(const std::string& assetsDir, int outputRate) : mixer_(outputRate) {
  clips_.setAssetsDir(assetsDir);
  // The module built last is the current one; the destructor clears the pointer only if it is
  // still its own.
  gCurrent = this;
}

AudioModule::~AudioModule() {
  // The device callback uses mixer_ through this object, so the device closes first.
  closeDevice();
  if (gCurrent == this) gCurrent = nullptr;
}

AudioModule* AudioModule::current() { return gCurrent; }

bool AudioModule::openDevice() {
  std::string error;
  if (device_.open(
          mixer_.outputRate(), [this](float* out, int frames) { mixer_.mix(out, frames); }, error))
    return true;
  Log::line("sound is off: " + error);
  return false;
}

void AudioModule::closeDevice() { device_.close(); }

void AudioModule::componentEnabled(Component& c) {
  // A source switched back on starts again when it plays on awake.
  auto* source = dynamic_cast<AudioSource*>(&c);
  // Only a source already in the map restarts here; one seen for the first time is just entered
  // below.
  if (source && voices_.count(source) && source->playOnAwake) source->play();
  if (source) voices_.try_emplace(source);
}

void AudioModule::componentDisabled(Component& c) {
  auto* source = dynamic_cast<AudioSource*>(&c);
  if (!source) return;
  if (auto it = voices_.find(source); it != voices_.end()) {
    mixer_.stop(it->second.id);
    // Id 0 means no voice.
    it->second.id = 0;
  }
  // A switched-off source is silent and reports so; it is remembered for switching on again.
  source->playing = false;
  source->pendingOneShots.clear();
}

void AudioModule::objectDestroyed(SceneObject& object) {
  // Forget the object's sources before they are freed: nothing may look at them afterwards.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (&it->first->object() == &object) {
      mixer_.stop(it->second.id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioModule::sceneChanged() {
  // Drops sources that are not active and enabled, so switching one on later counts as a first
  // time.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->first->isActiveAndEnabled()) {
      mixer_.stop(it->second.id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioModule::afterLateUpdate() {
  mixer_.setPaused(AudioListener::paused() || focusPaused_);
  mixer_.setMasterVolume(AudioListener::volume());
  for (AudioSource* source : World::current().findAll<AudioSource>()) {
    if (!source->enabled()) continue;
    sync(*source, voices_[source]);
    playOneShots(*source);
  }
  // Sources that left the scene stop.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->first->object().isDestroyed()) {
      mixer_.stop(it->second.id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

// A changed play count means play was called again: going from 1 to 2 restarts the clip even while
// its voice still sounds.
void AudioModule::sync(AudioSource& source, Voice& voice) {
  const bool restarted = source.playCount != voice.playCount;
  voice.playCount = source.playCount;
  if (voice.id && !mixer_.isPlaying(voice.id)) {
    voice.id = 0;
    // If the clip ended but was played again since the last sync, `playing` stays set so the new
    // start below goes ahead.
    if (!restarted) source.playing = false;  // the clip has ended
  }
  if (!source.playing || source.clip.id != voice.clip) {
    mixer_.stop(voice.id);
    voice.id = 0;
  }
  voice.clip = source.clip.id;
  if (source.playing && (restarted || !voice.id)) {
    mixer_.stop(voice.id);
    voice.id = mixer_.play(clips_.get(source.clip.id), {source.volume, source.pitch, source.loop});
    if (!voice.id) source.playing = false;  // nothing to play
  }
  mixer_.setVolume(voice.id, source.volume);
  mixer_.setPitch(voice.id, source.pitch);
  mixer_.setLoop(voice.id, source.loop);
}

void AudioModule::playOneShots(AudioSource& source) {
  // These voice ids are not kept, so later changes to the source's volume or pitch do not reach a
  // started shot.
  for (const AudioSource::OneShot& shot : source.pendingOneShots)
    mixer_.play(clips_.get(shot.clip.id), {source.volume * shot.volumeScale, source.pitch, false});
  source.pendingOneShots.clear();
}

void AudioModule::render() {
  if (!device_.isOpen()) advanceWithoutDevice(Engine::current().unscaledDeltaTime());
}

void AudioModule::advanceWithoutDevice(float realDt) {
  // Rounded to the nearest frame: 0.02 s at 48000 Hz gives 960.
  const int frames = int(realDt * float(mixer_.outputRate()) + 0.5f);
  if (frames <= 0) return;
  // Two floats per frame. The samples are thrown away; mixing them is what moves the voices
  // towards their end.
  std::vector<float> discard(size_t(frames) * 2);
  mixer_.mix(discard.data(), frames);
}
