#pragma once
// A headless engine with the UI module and a scene from tests/ui/fixtures.

#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/Math.h"

class UiTestScene {
 public:
  // Loads fixtures/<file> on a headless 1280x720 screen (or the given size).
  explicit UiTestScene(const std::string& file, int width = 1280, int height = 720);
  ~UiTestScene();

  Engine& engine() { return *engine_; }
  UiSystem& ui() { return ui_; }
  SceneObject& object(const std::string& path);

  void frame() { engine_->frame(0.02f); }
  // A pointer event delivered in the next frame, then that frame.
  void pointer(PointerPhase phase, Vec2 at, int pointerId = 0);
  Vec2 centreOf(const std::string& path);

 private:
  std::unique_ptr<Engine> engine_;
  UiSystem ui_;
};
