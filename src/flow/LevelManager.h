#pragma once
// Switches on the content of the current level: one root object per level, all switched off
// in the scene, entry i belonging to level i + 1.

#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class SceneObject;
class saveposition;
template <class T>
class ClassBuilder;

class LevelManager : public Component {
 public:
  saveposition* SP = nullptr;        // not read
  std::vector<SceneObject*> Levels;  // root of each level's content, twelve entries
  SceneObject* Player = nullptr;     // not read
  int curLevel = 0;                  // the level whose content was switched on
  bool testLevel = false;            // start testLevelNum instead of the stored level
  int testLevelNum = 1;

  // First frame: logs "level N" and switches on the current level's root.
  void start() override;
  // Local Euler angles of obj to (180, 0, 0) / (180, -90, 0), for scene event lists.
  void angleZero(SceneObject* obj);
  void angleRight(SceneObject* obj);

  static void describe(ClassBuilder<LevelManager>& c);

 private:
  SceneRefs refs_;
};
