#pragma once
// How the game window opens; the app fills it from its command line.

#include <string>

struct WindowOptions {
  bool fullscreen = false;  // --fullscreen (desktop resolution); --windowed is the default
  int width = 1280;         // --resolution WxH: the window's size in pixels
  int height = 720;
  bool vsync = true;  // --vsync on|off; adaptive where the driver has it
  std::string title = "Backhoe";
};
