#pragma once
// Scene changes: by name, by build index or from a file; synchronous (at the end of the
// frame) or asynchronous (parsed on a worker thread, activation held back). A scene that
// fails to load leaves the running one in place and logs why.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/SceneLoader.h"
#include "platform/SceneManager.h"

class SceneDirector {
 public:
  explicit SceneDirector(std::string assetsDir);
  ~SceneDirector();

  // Requests; each takes effect at the end of the frame.
  void load(const std::string& name);
  void load(int buildIndex);
  void loadFile(const std::string& path);
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);

  // Loads at once (start-up, tests); returns the error or "".
  std::string loadNow(const std::string& nameOrFile, bool isFile = false);

  void endOfFrame();

  const std::string& activeName() const { return activeName_; }
  int activeBuildIndex() const;
  const std::vector<std::string>& buildOrder() const { return buildOrder_; }
  std::string scenePath(const std::string& name) const;
  SceneLoader& loader() { return *loader_; }
  // Makes background loads take at least this long (tests of slow loads).
  void setMinimumLoadSeconds(double seconds) { minimumLoadSeconds_ = seconds; }
  // A background load is then read by the end of the frame that asked for it, whatever the
  // machine's speed, so a run of fixed frames plays the same every time (the headless game).
  void setAwaitBackgroundLoads(bool on) { awaitBackgroundLoads_ = on; }

  // Clones an object hierarchy (components and fields; references inside it stay inside).
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent);
  SceneObject* instantiatePrefab(const std::string& file, SceneObject* parent);

 private:
  class Async;
  std::string activate(const nlohmann::json& doc, const std::string& file, const std::string& requested);
  void readBuildOrder();
  void awaitParsing();

  std::string assetsDir_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<std::string> buildOrder_;
  std::string activeName_;
  struct Pending {
    std::string target;
    bool isFile = false;
  };
  std::optional<Pending> pending_;
  std::vector<std::shared_ptr<Async>> async_;
  double minimumLoadSeconds_ = 0.0;
  bool awaitBackgroundLoads_ = false;
};
