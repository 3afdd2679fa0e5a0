#pragma once
// A headless game for tests: an engine with a temporary data folder and its own store, the
// components a test registers, fixture scenes, explicit frames and a player's inputs.
//
//   TestGame game({registerFlowComponents});
//   game.loadFile("flow/level_start.json");
//   game.seconds(2.0);
//   EXPECT_FALSE(game.object("/Canvas/Black").activeSelf());

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

using RegisterFn = void (*)(Registry&);

class TestGame {
 public:
  // Registers the engine's components and then each of `areas`.
  explicit TestGame(std::initializer_list<RegisterFn> areas = {}, EngineConfig config = {});
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Scenes: a fixture file (relative to tests/fixtures/ or absolute) or inline JSON text.
  // Fails the test when the scene does not load; tryLoad returns the error instead.
  void loadFile(const std::string& fixture);
  std::string tryLoadFile(const std::string& fixture);
  void loadJson(const std::string& sceneJson);
  std::string tryLoadJson(const std::string& sceneJson);
  static std::string fixturePath(const std::string& fixture);

  // Time: frames of real frame time dt (scaled by the time scale in the engine).
  void frames(int n, float dt = 0.02f);
  void seconds(double s, float dt = 0.02f);

  // Objects: fail the test when missing.
  SceneObject& object(const std::string& path);
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) ADD_FAILURE() << "no such component on " << path;
    return *c;
  }

  // A player's inputs; they take effect from the next frame.
  void key(int code, bool down);
  void tap(int code);  // down for one frame, then up (runs two frames)
  void axis(const std::string& name, std::optional<float> value);
  void click(const std::string& buttonPath);  // a Button's click, as a player's tap

  // Trigger notifications, as the physics step sends them.
  void triggerEnter(const std::string& volume, const std::string& other);
  void triggerStay(const std::string& volume, const std::string& other);
  void triggerExit(const std::string& volume, const std::string& other);

  // What the game said: every log line and ad request since the start (kept, not drained).
  const std::vector<std::string>& log();
  bool logged(const std::string& text);  // a line equal to text
  const std::vector<std::string>& ads();
  void clearLog();

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> log_, ads_;
};
