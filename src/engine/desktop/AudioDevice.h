#pragma once
// The SDL audio device that pulls the mixer's output. Without a device (no sound card, the
// headless driver) the game still runs: open() returns false with the reason.

#include <string>

class Mixer;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output (stereo float at the mixer's rate) and starts pulling `mixer`.
  bool open(Mixer& mixer, std::string& error);
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  static void callback(void* userdata, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  Mixer* mixer_ = nullptr;
  bool ownsSubsystem_ = false;
};
