#pragma once
// The windowed game: opens the window, plugs the renderer, the UI and sound into the engine
// and runs frames until the player quits. The app calls it after loading the first scene.
//
//   WindowOptions options;   // from --windowed / --fullscreen / --resolution / --vsync
//   int code = runWindowed(options, engine);
//
// Keys: F11 or Alt+Enter toggles fullscreen, F12 saves a screenshot into the data folder.
// Sound pauses while the window has no focus and while the gamepad in use is unplugged.

#include <functional>
#include <string>

#include "engine/desktop/WindowOptions.h"

class Engine;

struct WindowHooks {
  // Runs before each frame; returning false ends the game (a driver script fed per frame).
  std::function<bool()> beforeFrame;
};

// Returns the process exit code: 0 after a normal quit, 1 when the window cannot be opened
// (the reason is printed and logged).
int runWindowed(const WindowOptions& options, Engine& engine, const WindowHooks& hooks = {});

// Saves the last drawn frame as a PNG (windowed only); false with the reason.
bool saveScreenshot(const std::string& path, std::string& error);
bool saveScreenshot(const std::string& path);
