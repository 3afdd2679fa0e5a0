#pragma once
// The running game: owns the world, the tweens, the scene director and the input state, and
// runs one frame at a time in the fixed order:
//   input -> physics steps (fixedUpdate, physics, triggers) -> update -> sequences and delayed
//   calls -> tweens -> late update -> UI and HUD -> render -> end of frame (destroys, scene change)

#include <map>
#include <memory>
#include <string>

#include "engine/runtime/World.h"

class TweenSystem;
class SceneDirector;
class InputState;
class EngineModule;

struct EngineConfig {
  std::string assetsDir;  // scenes/, prefabs/, build.json, generated assets
  std::string dataDir;    // the save
  std::string serverBase;
  std::string bundleId = "org.backhoe.game";
  std::string platform = "other";
  bool developmentBuild = false;
  bool headless = true;                         // no window: addresses are recorded, not opened
  std::map<std::string, std::string> settings;  // --setting key=value
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // Runs one frame of `realDt` real seconds.
  void frame(float realDt);

  World& world() { return *world_; }
  TweenSystem& tweens() { return *tweens_; }
  SceneDirector& scenes() { return *scenes_; }
  InputState& input() { return *input_; }
  const EngineConfig& config() const { return config_; }
  EngineConfig& mutableConfig() { return config_; }

  void addModule(EngineModule* module) { world_->addModule(module); }
  void removeModule(EngineModule* module) { world_->removeModule(module); }

  // Time
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrame = 1.0f / 3.0f;
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  long frameCount() const { return frameCount_; }
  // Longest wall-clock time one frame took to run so far, seconds (for the demo's report).
  double slowestFrame() const { return slowestFrame_; }

 private:
  void fixedSteps(float dt);

  EngineConfig config_;
  std::unique_ptr<World> world_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<SceneDirector> scenes_;
  std::unique_ptr<InputState> input_;
  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  long frameCount_ = 0;
  double slowestFrame_ = 0.0;
};
