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
  pull_ = std::move(pull);
  opener_ = std::thread([this, rate] { openOutput(rate); });
  return true;
}

void AudioDevice::openOutput(int rate) {
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::line(std::string("sound is off: no audio output: ") + SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device, 0);
  device_ = device;
}

void AudioDevice::waitOpened() {
  if (opener_.joinable()) opener_.join();
}

void AudioDevice::close() {
  waitOpened();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  pull_ = nullptr;
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

void AudioDevice::callback(void* userdata, unsigned char* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(userdata);
  self->pull_(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
