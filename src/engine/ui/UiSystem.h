#pragma once
// The UI as an engine module: lays out the canvases every frame (those whose elements changed)
// and hands pointer events to the UI and the on-screen control rig. Runs the same with and
// without a window; the headless screen is 1280x720.
//
//   UiSystem ui;             // one per engine, before the first frame
//   engine.addModule(&ui);
//   ui.pointer({0, PointerPhase::Down, {640, 360}});   // takes effect in the next frame

#include "engine/runtime/EngineModule.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiLayout.h"

class UiSystem : public EngineModule {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The module of the running engine, or null.
  static UiSystem* current();

  // Screen size in pixels (the window's drawable size; 1280x720 headless).
  void setScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Queues a pointer event for the start of the next frame.
  void pointer(const PointerEvent& e) { input_.queue(e); }
  // Centre of a UI element on screen (pixels, origin top left), from a fresh layout of the
  // current scene; false when the object is no visible UI element.
  bool centreOf(const SceneObject& object, Vec2& centre);
  // Lets go of every pointer (the window lost focus).
  void releasePointers();

  // The layout of this frame (after late update), for drawing.
  const UiLayout& layout() const { return layout_; }
  const UiInput& input() const { return input_; }

  // EngineModule
  // Pointer events are delivered at the very start of the frame, before the frame's keys
  // are worked out (through the input state's frame-start hook, set up here on first use).
  void beginFrame(float realDt) override;
  void afterLateUpdate() override;
  void componentEnabled(Component& c) override;
  void componentDisabled(Component& c) override;
  void objectDestroyed(SceneObject& object) override;
  void sceneChanged() override;

 private:
  void hookInto(InputState& input);
  void deliverPointers();
  void buildLayout();
  void uiComponentChanged(Component& c);

  UiLayout layout_;
  UiInput input_;
  InputState* hooked_ = nullptr;
  long deliveredFrame_ = -1;
  bool layoutStale_ = true;  // the layout may hold freed objects or another screen size
  int width_ = 1280, height_ = 720;
};
