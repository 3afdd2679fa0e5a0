#include "engine/desktop/AudioDevice.h"

#include <SDL2/SDL.h>

#include <utility>

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(int rate, Pull pull, std::string& error) {
  close();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("audio init failed: ") + SDL_GetError();
      return false;
    }
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  pull_ = std::move(pull);
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::close() {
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
