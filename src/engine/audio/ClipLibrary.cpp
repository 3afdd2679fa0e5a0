/*
 * Loads sound clips by id on first request and answers later requests from a map.
 */
#include "engine/audio/ClipLibrary.h"

#include "platform/Log.h"

std::shared_ptr<const SoundClip> ClipLibrary::get(const std::string& id) {
  if (id.empty()) return nullptr;
  if (auto it = clips_.find(id); it != clips_.end()) return it->second;
  std::shared_ptr<SoundClip> clip;
  // Ids are names, not paths: nothing outside the sounds folder is read.
  if (id.find('/') != std::string::npos || id.find('\\') != std::string::npos || id.find("..") != std::string::npos) {
    Log::line("no sound clip \"" + id + "\": clip ids are plain names");
  } else {
    std::string error;
    clip = SoundClip::loadWav(assetsDir_ + "/sounds/" + id + ".wav", error);
    if (clip)
      clip->id = id;
    else
      Log::line("no sound clip \"" + id + "\": " + error);
  }
  // A failed load is stored as null too, so it is logged once and not tried again, even if the
  // file appears later.
  clips_[id] = clip;
  return clip;
}
