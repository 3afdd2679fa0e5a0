#pragma once
// `backhoe --headless --soak MINUTES [--seed N]`: a long run of random play for MINUTES of game
// time. A seeded random player holds and lets go of the control keys, pins the axes, drags on
// the screen and taps visible buttons, in whatever scene the game is in. Every half minute to
// a minute and a quarter it stores the next level and reloads the game scene (every fifth
// time by way of the main menu): levels 1 to 12 in order, then at random. Buttons that quit
// the game are made non-interactable for the run, so the player never leaves.
//
// At the end it prints one JSON line, {"soak": {...}}: game seconds, frames and actions; live
// objects, tweens and sequences after every level load and at their peak; resident memory at
// the start, after every level was visited once ("warm") and at the end. It exits 1 when the
// game asked to quit or a level could not be loaded.

#include <cstdint>

class Engine;
class Driver;

struct SoakOptions {
  double minutes = 30.0;  // game time to play
  uint32_t seed = 1;      // the same seed plays the same game
};

int runSoak(Engine& engine, Driver& driver, const SoakOptions& options);
