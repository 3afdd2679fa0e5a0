#pragma once
// Where a frame is drawn before it reaches the window: a multisampled buffer for the 3D
// scene (when anti-aliasing is on), resolved into a plain colour buffer that the UI is drawn
// over, then copied to the window. The resolved buffer stays readable for screenshots.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)creates the buffers when the size or the sample count changed.
  void prepare(int width, int height, int samples);
  int width() const { return width_; }
  int height() const { return height_; }

  // Binds the scene buffer and clears it to `sky`.
  void beginScene(const Color& sky);
  // Resolves the scene into the colour buffer and binds that for the overlay.
  void beginOverlay();
  // Copies the colour buffer to the window's framebuffer.
  void present(int windowWidth, int windowHeight);

  // Reads the colour buffer: RGBA rows from the top; false before the first frame.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  void release();

  int width_ = 0, height_ = 0, samples_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  bool drawn_ = false;
};
