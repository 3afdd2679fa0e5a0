#pragma once
// What the scene-manager tests share: the fixture assets (a build order of two scenes and a
// broken one) and a bounded wait on real background loading.

#include <chrono>
#include <thread>

#include "support/TestGame.h"

inline EngineConfig sceneTestAssets() {
  EngineConfig c;
  c.assetsDir = TestGame::fixturePath("runtime/assets");
  return c;
}

// Runs frames until done() or a real-time bound passes (background I/O is real).
template <class Done>
bool framesUntil(TestGame& game, Done done, double boundSeconds = 5.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    game.frames(1);
    std::this_thread::yield();
  }
  return true;
}
