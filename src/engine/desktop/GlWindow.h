#pragma once
// The SDL window with its OpenGL 3.3 core context. Without a display, SDL's offscreen video
// driver (SDL_VIDEODRIVER=offscreen) still gives a context on Mesa llvmpipe, which tests and
// screenshots use.

#include <string>

#include "engine/desktop/WindowOptions.h"

struct SDL_Window;

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Initialises SDL video, opens the window and makes its context current.
  bool open(const WindowOptions& options, std::string& error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  // Fullscreen at the desktop resolution, or back to the window size.
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }

  // On: adaptive sync where the driver offers it, else plain sync. Off: no sync.
  void setVsync(bool on);

  // Shows the frame. At most two frames are queued behind it: a driver that never blocks on
  // a swap (no vsync, an offscreen surface) would otherwise queue frames and their buffers
  // without end, and stall for seconds when it runs out of memory.
  void swap();

  // Size of the drawable area in pixels (differs from the window size on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;

  SDL_Window* sdlWindow() const { return window_; }
  // The video driver SDL runs on ("x11", "wayland", "offscreen", ...).
  std::string videoDriver() const;

 private:
  bool initVideo(std::string& error);
  void dropFences();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool ownsVideo_ = false;
  void* fences_[2] = {nullptr, nullptr};  // GLsync of the last frames, oldest first
};
