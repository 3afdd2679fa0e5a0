#pragma once
// Where a frame is drawn before it reaches the window: a multisampled buffer for the 3D
// scene (when anti-aliasing is on), resolved into a plain colour buffer that the UI is drawn
// over, then copied to the window. The resolved buffer stays readable for screenshots.
// A frame for the window may instead go straight into the window's framebuffer (resolved
// into it when multisampled), which saves a full-screen copy; it is then readable only until
// the buffers are swapped.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)creates the buffers when the size or the sample count changed. toWindow: the scene
  // (resolved, when multisampled) and the overlay go into the window's framebuffer of this
  // size instead of the colour buffer.
  void prepare(int width, int height, int samples, bool toWindow = false);
  bool drawsToWindow() const { return direct_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }  // 1: not multisampled

  // Binds the scene buffer and clears it to `sky`.
  void beginScene(const Color& sky);
  // Resolves the scene into the colour buffer and binds that for the overlay.
  void beginOverlay();
  // Copies the colour buffer to the window's framebuffer (nothing to do when drawn there).
  void present(int windowWidth, int windowHeight);

  // Reads the colour buffer: RGBA rows from the top; false before the first frame.
  // Drawing to the window, the picture is the back buffer's: read it before the swap.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  void release();
  void createResolved();      // colour buffer and its depth
  void createMultisampled();  // the scene's buffers when anti-aliased

  int width_ = 0, height_ = 0, samples_ = 0;
  int maxSamples_ = 0;  // the driver's limit, asked once
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  bool direct_ = false;
  bool drawn_ = false;
};
