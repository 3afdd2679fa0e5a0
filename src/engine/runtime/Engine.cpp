/*
 * Drives the game one frame at a time and keeps its clocks. frame() clamps the real time, scales
 * it to game time, spends it in fixed physics steps, then runs the update phases and leaves scene
 * changes to the end. The Time functions read these values from the current engine.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/input/InputState.h"
#include "engine/runtime/EngineModule.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/runtime/TweenSystem.h"
#include "engine/runtime/app/AppState.h"
#include "platform/Time.h"

namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  assert(!gEngine && "only one engine at a time");
  gEngine = this;
  resetAppState();
  world_ = std::make_unique<World>();
  tweens_ = std::make_unique<TweenSystem>();
  input_ = std::make_unique<InputState>();
  scenes_ = std::make_unique<SceneDirector>(config_.assetsDir);
  world_->addModule(tweens_.get());
}

// Scenes go before the world their loader was built on, and the world before the tweens it lists
// as a module. gEngine is cleared last, so code run during teardown still finds the engine.
Engine::~Engine() {
  scenes_.reset();
  world_.reset();
  tweens_.reset();
  input_.reset();
  gEngine = nullptr;
}

Engine& Engine::current() {
  assert(gEngine && "no engine is running");
  return *gEngine;
}

bool Engine::exists() { return gEngine != nullptr; }

void Engine::frame(float realDt) {
  const auto wallStart = std::chrono::steady_clock::now();
  ++frameCount_;
  // A stall is cut to kMaxFrame: after a 2 s hitch at time scale 1, at most 17 physics steps
  // follow instead of 100. realTime_ adds up these clamped values, so it can fall behind the wall
  // clock.
  unscaledDeltaTime_ = std::min(std::max(realDt, 0.0f), kMaxFrame);
  realTime_ += unscaledDeltaTime_;
  const float dt = unscaledDeltaTime_ * timeScale_;
  const bool advancing = dt > 0.0f;

  input_->beginFrame(unscaledDeltaTime_);
  for (EngineModule* m : world_->modules()) m->beginFrame(unscaledDeltaTime_);

  world_->runPendingStarts();
  fixedSteps(dt);

  // Set after fixedSteps(), which leaves deltaTime_ at kFixedStep. Physics steps therefore still
  // see the game time of the previous frame.
  deltaTime_ = dt;
  gameTime_ += dt;
  world_->runPendingStarts();
  world_->update();
  world_->runSequencesAndDelayedCalls(gameTime_, advancing);
  tweens_->advance(dt);
  world_->lateUpdate();
  for (EngineModule* m : world_->modules()) m->afterLateUpdate();
  for (EngineModule* m : world_->modules()) m->render();

  world_->endOfFrame();
  scenes_->endOfFrame();
  input_->endFrame();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  slowestFrame_ = std::max(slowestFrame_, wall);
}

// Time left over stays in the accumulator: a 0.05 s frame runs two steps and keeps 0.01 s, so a
// following 0.03 s frame runs two more.
void Engine::fixedSteps(float dt) {
  fixedAccumulator_ += dt;
  // A small tolerance keeps 0.02 s frames at exactly one step each despite rounding.
  while (fixedAccumulator_ + 1e-7 >= kFixedStep) {
    fixedAccumulator_ -= kFixedStep;
    deltaTime_ = kFixedStep;
    world_->fixedUpdate();
    for (EngineModule* m : world_->modules()) m->physicsStep(kFixedStep);
    world_->runPendingStarts();
  }
}

// ---------------------------------------------------------------- Time

namespace Time {
float deltaTime() { return Engine::current().deltaTime(); }
float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
float fixedDeltaTime() { return Engine::kFixedStep; }
double time() { return Engine::exists() ? Engine::current().gameTime() : 0.0; }
double realtimeSinceStartup() { return Engine::current().realTime(); }
float timeScale() { return Engine::current().timeScale(); }
void setTimeScale(float scale) { Engine::current().setTimeScale(scale); }
long frameCount() { return Engine::exists() ? Engine::current().frameCount() : 0; }
}  // namespace Time
