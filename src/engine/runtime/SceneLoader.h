#pragma once
// Builds scene objects from scene-file JSON (data/scenes/NAME.json) and prefab files. A bad
// file never loads half: on any error nothing is built and the error names the file, the JSON
// path and what was expected.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SceneObject;
class World;

class SceneLoader {
 public:
  SceneLoader(World& world, std::string assetsDir);

  struct Result {
    std::vector<SceneObject*> roots;  // built but not yet in the world
    std::string name;                 // the scene's "name"
    std::string error;                // empty on success
    bool ok() const { return error.empty(); }
  };

  // Reads and parses a JSON file; false with a message naming the file on failure.
  static bool readJson(const std::string& path, nlohmann::json& out, std::string& error);

  // Builds a whole scene document ({"name", "objects": [...]}) read from `file`.
  Result buildScene(const nlohmann::json& doc, const std::string& file);
  // Builds one object description (prefab instances and clones); "./" paths start at it.
  Result buildObject(const nlohmann::json& object, const std::string& file);

  // Path of an asset-relative file ("prefabs/bucket.json").
  std::string assetPath(const std::string& relative) const;

 public:
  class Context;  // decoding state of one load

 private:
  const nlohmann::json* prefab(const std::string& file, std::string& error);
  void discardBuilt(const std::vector<SceneObject*>& built);

  World& world_;
  std::string assetsDir_;
  std::map<std::string, std::unique_ptr<nlohmann::json>> prefabCache_;
};
