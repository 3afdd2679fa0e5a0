#pragma once
// Sound as an engine module: every enabled AudioSource of the scene plays through the mixer,
// following its clip, volume, pitch and loop each frame; a clip that does not loop clears
// the source's `playing` when it ends. The global listener pause (AudioListener) and the
// window's focus pause silence everything.
//
// With an output device the device pulls the mixer; without one (headless, no sound card)
// the mixer still runs, advanced by each frame's real time, so sources end on time.
//
//   AudioModule audio(assetsDir);
//   engine.addModule(&audio);
//   audio.openDevice();           // windowed; the output opens in the background

#include <map>
#include <memory>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/desktop/AudioDevice.h"
#include "engine/runtime/EngineModule.h"

class AudioSource;

class AudioModule : public EngineModule {
 public:
  explicit AudioModule(const std::string& assetsDir, int outputRate = 48000);
  ~AudioModule() override;

  // The module of the running engine, or null.
  static AudioModule* current();

  // Opens the default output device in the background (the mixer runs on without it until
  // then); false (with one log line) when audio cannot start. A missing output is logged
  // once the attempt has failed.
  bool openDevice();
  void closeDevice();
  bool hasDevice() const { return device_.isOpen(); }

  // Silences every sound while the window has no focus or the gamepad in use is gone;
  // independent of the game's own listener pause.
  void setFocusPaused(bool paused) { focusPaused_ = paused; }
  bool focusPaused() const { return focusPaused_; }

  Mixer& mixer() { return mixer_; }
  ClipLibrary& clips() { return clips_; }

  // EngineModule
  void afterLateUpdate() override;
  void render() override;
  void componentEnabled(Component& c) override;
  void componentDisabled(Component& c) override;
  void sceneChanged() override;
  void objectDestroyed(SceneObject& object) override;

 private:
  struct Voice {
    Mixer::VoiceId id = 0;
    long playCount = 0;  // the source's play count this voice answers
    std::string clip;
  };

  void sync(AudioSource& source, Voice& voice);
  void playOneShots(AudioSource& source);
  void advanceWithoutDevice(float realDt);

  Mixer mixer_;
  AudioDevice device_;
  ClipLibrary clips_;
  std::map<AudioSource*, Voice> voices_;
  bool focusPaused_ = false;
};
