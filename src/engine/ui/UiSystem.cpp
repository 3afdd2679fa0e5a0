#include "engine/ui/UiSystem.h"

#include "engine/runtime/Engine.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"

namespace {
UiSystem* gCurrent = nullptr;
}

UiSystem::UiSystem() {
  gCurrent = this;
  if (Engine::exists()) hookInto(Engine::current().input());
}

UiSystem::~UiSystem() {
  if (gCurrent == this) gCurrent = nullptr;
  if (hooked_ && Engine::exists() && &Engine::current().input() == hooked_) hooked_->setFrameStartHook({});
}

void UiSystem::hookInto(InputState& input) {
  if (hooked_ == &input) return;
  hooked_ = &input;
  input.setFrameStartHook([this] { deliverPointers(); });
}

void UiSystem::deliverPointers() {
  // Hit tests see the scene as it was drawn at the end of the last frame; only a layout that
  // may hold freed objects, or another screen size, is built again first.
  Engine& engine = Engine::current();
  if (layoutStale_) buildLayout();
  input_.process(layout_, engine.input());
  deliveredFrame_ = engine.frameCount();
}

UiSystem* UiSystem::current() { return gCurrent; }

void UiSystem::setScreenSize(int width, int height) {
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  if (width != width_ || height != height_) layoutStale_ = true;
  width_ = width;
  height_ = height;
}

void UiSystem::buildLayout() {
  layout_.build(World::current(), width_, height_);
  layoutStale_ = false;
}

bool UiSystem::centreOf(const SceneObject& object, Vec2& centre) {
  if (!World::exists()) return false;
  buildLayout();
  const UiNode* node = layout_.find(&object);
  if (!node) return false;
  centre = node->centre();
  return true;
}

void UiSystem::releasePointers() {
  if (Engine::exists()) input_.releaseAll(Engine::current().input());
}

void UiSystem::beginFrame(float) {
  Engine& engine = Engine::current();
  // Without the hook (the first frame of a new engine) the events still arrive, a frame late.
  if (deliveredFrame_ != engine.frameCount()) deliverPointers();
  hookInto(engine.input());
}

void UiSystem::afterLateUpdate() { buildLayout(); }

void UiSystem::componentEnabled(Component& c) { uiComponentChanged(c); }

void UiSystem::componentDisabled(Component& c) { uiComponentChanged(c); }

void UiSystem::uiComponentChanged(Component& c) {
  if (!componentCast<RectTransform>(&c) && !componentCast<Canvas>(&c) && !componentCast<CanvasGroup>(&c)) return;
  layout_.markAllDirty();
  // The layout holds the component until it is built again: a freed one must not be hit-tested.
  if (c.isDestroyed()) layoutStale_ = true;
}

void UiSystem::objectDestroyed(SceneObject& object) {
  input_.forget(object, Engine::current().input());
  if (!layout_.uses(&object)) return;
  layout_.markAllDirty();
  layoutStale_ = true;
}

void UiSystem::sceneChanged() {
  releasePointers();
  layout_.markAllDirty();
  layoutStale_ = true;
}
