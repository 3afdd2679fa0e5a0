/*
 * Connects a pull function to SDL's audio output. open() stores the function and rate, then a
 * helper thread opens the device, after which SDL's audio thread calls callback() for each buffer.
 * Both threads hold a pointer to this object, so close() ends them before it clears what they use.
 */
#include "engine/desktop/AudioDevice.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/Log.h"

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(int rate, Pull pull, std::string& error) {
  close();
  // The subsystem starts here, on the caller's thread, beside SDL's other subsystems.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("audio init failed: ") + SDL_GetError();
      return false;
    }
    ownsSubsystem_ = true;
  }
  // Set before the thread starts: openOutput() reads rate_, and callback() may run as soon as the
  // device is unpaused.
  pull_ = std::move(pull);
  rate_ = rate;
  opener_ = SDL_CreateThread(&AudioDevice::openOutput, "audio opener", this);
  if (!opener_) openOutput(this);  // no thread to be had: open it here
  return true;
}

int AudioDevice::openOutput(void* data) {
  auto* self = static_cast<AudioDevice*>(data);
  SDL_AudioSpec want{};
  want.freq = self->rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = self;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so SDL converts if necessary and callback() can rely on
  // stereo float.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::line(std::string("sound is off: no audio output: ") + SDL_GetError());
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  self->device_ = device;
  return 0;
}

void AudioDevice::waitOpened() {
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

void AudioDevice::close() {
  // The opener must finish first, or it could store a device after the check below. Closing the
  // device then ends the callbacks before pull_ is cleared.
  waitOpened();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  pull_ = nullptr;
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

void AudioDevice::callback(void* userdata, unsigned char* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(userdata);
  // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
  self->pull_(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
