/*
 * Settles which level is being played and switches on that level's root object. The number comes
 * from the stored preference, or from testLevelNum when testLevel is set.
 */
#include "flow/LevelManager.h"

#include <string>

#include "flow/Levels.h"
#include "flow/saveposition.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "progress/Preferences.h"

void LevelManager::start() {
  Log::line("level " + std::to_string(Preferences::Instance().Level()));
  if (testLevel) {
    curLevel = Levels::checked(*this, testLevelNum, "testLevelNum");
    // The test level is stored as well, so components that read Preferences see the same number as
    // curLevel.
    Preferences::Instance().Level(curLevel);
  } else {
    curLevel = Preferences::Instance().Level();
  }
  // Levels count from 1 and entries from 0, so level 1 takes entry 0.
  if (SceneObject* root = refs_.entry(*this, Levels, curLevel - 1, "Levels")) root->setActive(true);
}

void LevelManager::angleZero(SceneObject* obj) {
  if (refs_.need(*this, obj, "angleZero's object")) obj->setLocalEulerAngles({180.0f, 0.0f, 0.0f});
}

void LevelManager::angleRight(SceneObject* obj) {
  if (refs_.need(*this, obj, "angleRight's object")) obj->setLocalEulerAngles({180.0f, -90.0f, 0.0f});
}

void LevelManager::describe(ClassBuilder<LevelManager>& c) {
  c.field("SP", &LevelManager::SP)
      .field("Levels", &LevelManager::Levels)
      .field("Player", &LevelManager::Player)
      .field("curLevel", &LevelManager::curLevel)
      .field("testLevel", &LevelManager::testLevel)
      .field("testLevelNum", &LevelManager::testLevelNum);
  c.op("angleZero", &LevelManager::angleZero).op("angleRight", &LevelManager::angleRight);
}
