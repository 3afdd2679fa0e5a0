#pragma once
// A backend that plugs into the frame loop (physics, renderer, audio, UI input) without the
// runtime knowing it. Hooks run in the frame order of the engine; every hook is optional.

class SceneObject;
class Component;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Start of the frame, before any game code (poll devices, feed input).
  virtual void beginFrame(float realDt) { (void)realDt; }
  // One physics step of `dt` game seconds, after the components' fixedUpdate. Trigger
  // notifications go out from here.
  virtual void physicsStep(float dt) { (void)dt; }
  // After late update: UI layout and HUD.
  virtual void afterLateUpdate() {}
  // Draws the frame.
  virtual void render() {}
  // A component entered or left the live set (its object became active, was destroyed...).
  virtual void componentEnabled(Component& c) { (void)c; }
  virtual void componentDisabled(Component& c) { (void)c; }
  // The object is about to be freed.
  virtual void objectDestroyed(SceneObject& o) { (void)o; }
  // The old scene is gone and the new one is in place.
  virtual void sceneChanged() {}
};
