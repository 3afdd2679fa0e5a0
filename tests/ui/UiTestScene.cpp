/*
 * Sets up the engine, UI module and scene for a test and runs one frame, so that a test starts
 * from a scene already stepped once; pointer() then queues an event and steps the engine.
 */
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include "PointerProbe.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

UiTestScene::UiTestScene(const std::string& file, int width, int height) {
  Log::setEcho(false);
  // Component types have to be registered before the scene is loaded, since the file names them.
  registerEngineComponents(Registry::instance());
  Registry::instance().add<PointerProbe>("PointerProbe");
  engine_ = std::make_unique<Engine>();
  ui_.setScreenSize(width, height);
  engine_->addModule(&ui_);
  const std::string error = engine_->scenes().loadNow(std::string(UI_FIXTURES) + "/" + file, true);
  EXPECT_EQ(error, "");
  frame();
}

// The engine holds a plain pointer to ui_, and ui_ is declared after engine_, so by default it
// would be destroyed first. Removing the module beforehand avoids a dangling pointer.
UiTestScene::~UiTestScene() {
  engine_->removeModule(&ui_);
  engine_.reset();
}

SceneObject& UiTestScene::object(const std::string& path) {
  SceneObject* o = SceneObject::findByPath(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

void UiTestScene::pointer(PointerPhase phase, Vec2 at, int pointerId) {
  ui_.pointer({pointerId, phase, at});
  frame();
}

Vec2 UiTestScene::centreOf(const std::string& path) {
  Vec2 c(-1);
  EXPECT_TRUE(ui_.centreOf(object(path), c)) << path;
  return c;
}
