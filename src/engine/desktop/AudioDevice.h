#pragma once
// The SDL audio device that pulls the mixer's output. Without a device (no sound card, the
// headless driver) the game still runs: open() returns false with the reason.

#include <functional>
#include <string>

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Fills `frames` interleaved stereo float frames; called on SDL's audio thread.
  using Pull = std::function<void(float* out, int frames)>;

  // Opens the default output (stereo float at `rate` Hz) and starts calling `pull`.
  bool open(int rate, Pull pull, std::string& error);
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  static void callback(void* userdata, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  Pull pull_;
  bool ownsSubsystem_ = false;
};
