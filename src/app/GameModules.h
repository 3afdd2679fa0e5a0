#pragma once
// The engine modules of a running game (physics, UI, sound) and the driver's hooks into them.
// Whichever of them is built joins the engine; the window adds the renderer on top.

#include <memory>
#include <string>

class Engine;
class Driver;

class GameModules {
 public:
  // Joins the running engine; the sound runs without a device until the window opens one.
  explicit GameModules(Engine& engine);
  ~GameModules();
  GameModules(const GameModules&) = delete;
  GameModules& operator=(const GameModules&) = delete;

  // The driver's click and pointer commands go through the UI like a player's taps.
  void connect(Driver& driver);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  Engine& engine_;
};
