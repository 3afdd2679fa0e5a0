#pragma once
// Sound clips by asset id: sounds/<id>.wav under the assets folder, loaded on first use.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"

class ClipLibrary {
 public:
  void setAssetsDir(const std::string& dir) { assetsDir_ = dir; }

  // The clip of an id, or null (with one log line per id) when it cannot be loaded.
  std::shared_ptr<const SoundClip> get(const std::string& id);

 private:
  std::string assetsDir_;
  std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
};
