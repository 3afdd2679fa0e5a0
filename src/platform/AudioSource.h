#pragma once
// A sound emitter on an object.

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class AudioSource : public Component {
 public:
  AudioClip clip = {};  // clip id
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1.0f;  // 0...1
  float pitch = 1.0f;  // playback rate, 1 = normal
  bool playing = false;  // playing now

  void awake() override { if (playOnAwake) play(); }
  virtual void play() { playing = true; }
  virtual void stop() { playing = false; }
  // Plays a clip once over whatever plays, at volume * volumeScale.
  virtual void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f) { lastOneShot = oneShot; lastOneShotVolume = volumeScale; ++oneShots; }
  bool isPlaying() const { return playing; }
  AudioClip lastOneShot;
  float lastOneShotVolume = 0.0f;
  int oneShots = 0;

  static void describe(ClassBuilder<AudioSource>& c);
};
