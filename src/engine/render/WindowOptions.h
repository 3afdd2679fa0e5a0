#pragma once
// How the game window opens; filled from the command line by the app.

#include <string>

struct WindowOptions {
  bool fullscreen = false;  // --fullscreen (desktop resolution); --windowed is the default
  int width = 1280;         // --resolution WxH, window size in pixels
  int height = 720;
  bool vsync = true;        // --vsync on|off; adaptive where the driver has it
  std::string title = "Backhoe";

  // Parses "1280x720" into width and height (each 320...16384); false with a message.
  static bool parseResolution(const std::string& text, int& width, int& height, std::string& error);
  // Parses "on" / "off"; false with a message.
  static bool parseVsync(const std::string& text, bool& vsync, std::string& error);
};
