#pragma once
// The SDL audio device that pulls the mixer's output. Without a device (no sound card, the
// headless driver) the game still runs. Opening an output can take a tenth of a second, so it
// happens on a thread of its own: the first frames never wait for the sound card.

#include <atomic>
#include <functional>
#include <string>

struct SDL_Thread;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Fills `frames` interleaved stereo float frames; called on SDL's audio thread.
  using Pull = std::function<void(float* out, int frames)>;

  // Starts SDL's audio and opens the default output (stereo float at `rate` Hz) in the
  // background, which then calls `pull`; false with the reason when audio cannot start. An
  // output that cannot be opened is logged from the background ("sound is off: ...").
  bool open(int rate, Pull pull, std::string& error);
  void close();
  // True once the output is open and pulling.
  bool isOpen() const { return device_ != 0; }

 private:
  // Blocks until the background opening has ended, opened or not.
  void waitOpened();
  static void callback(void* userdata, unsigned char* stream, int bytes);
  static int openOutput(void* self);

  std::atomic<unsigned> device_{0};
  SDL_Thread* opener_ = nullptr;  // an SDL thread: SDL frees its error text when it ends
  Pull pull_;
  int rate_ = 0;
  bool ownsSubsystem_ = false;
};
