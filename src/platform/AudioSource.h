#pragma once
// A sound emitter on an object.

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class AudioSource : public Component {
 public:
  AudioClip clip = {};  // clip id
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1.0f;   // 0...1
  float pitch = 1.0f;    // playback rate, 1 = normal
  bool playing = false;  // playing now

  void awake() override {
    if (playOnAwake) play();
  }
  // Starts the clip from its beginning (again, if it was playing).
  virtual void play() {
    playing = true;
    ++playCount;
  }
  virtual void stop() { playing = false; }
  // Plays a clip once over whatever plays, at volume * volumeScale.
  virtual void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f) {
    lastOneShot = oneShot;
    lastOneShotVolume = volumeScale;
    ++oneShots;
    pendingOneShots.push_back({oneShot, volumeScale});
  }
  // True while the clip plays; the mixer clears it when a clip that does not loop has ended.
  bool isPlaying() const { return playing; }
  AudioClip lastOneShot;
  float lastOneShotVolume = 0.0f;
  int oneShots = 0;

  // For the mixer: how many times play() was called, and one-shots not yet handed over.
  long playCount = 0;
  struct OneShot {
    AudioClip clip;
    float volumeScale = 1.0f;
  };
  std::vector<OneShot> pendingOneShots;

  static void describe(ClassBuilder<AudioSource>& c);
};
