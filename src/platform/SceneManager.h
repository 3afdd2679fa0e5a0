#pragma once
// Scene loading by name (data/scenes/NAME.json) and by build index (data/build.json). The new
// scene replaces the old at the end of the frame; objects kept with dontDestroyOnLoad survive.

#include <memory>
#include <string>

// An asynchronous load: the file is read and parsed off the main thread; progress stops at 0.9
// until activation is allowed, then the scene replaces the old one at the end of a frame.
class AsyncLoad {
 public:
  virtual ~AsyncLoad() = default;
  virtual float progress() const = 0;  // 0 ... 0.9, then 1 when done
  virtual bool isDone() const = 0;
  virtual void allowActivation(bool allow) = 0;
  virtual bool activationAllowed() const = 0;
  // Empty, or why the scene could not be loaded.
  virtual std::string error() const = 0;
};

namespace SceneManager {

void loadScene(const std::string& name);
void loadScene(int buildIndex);
// Starts loading in the background; activation is held back until allowActivation(true).
std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
std::string activeSceneName();
int activeBuildIndex();
int sceneCountInBuildSettings();
// Name of the scene at a build index ("" when out of range).
std::string sceneNameAt(int buildIndex);

}  // namespace SceneManager
