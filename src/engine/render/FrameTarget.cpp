/*
 * Owns the framebuffers of a frame and moves the picture through them: scene, overlay, then window
 * or memory. Each frame goes through prepare, beginScene, beginOverlay and present in that order,
 * with the GL context current. Framebuffer name 0 is the window, so leaving fbo_ at 0 sends the
 * same calls straight there. Changing the size, sample count or destination discards the buffers
 * along with the last picture.
 */
#include "engine/render/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  const GLuint fbos[] = {msaaFbo_, fbo_};
  const GLuint rbs[] = {msaaColor_, msaaDepth_, depth_};
  if (fbo_ || msaaFbo_) glDeleteFramebuffers(2, fbos);  // zero names are skipped
  // Renderbuffer deletion skips zero names too, so one call covers whichever of the three exist.
  if (depth_ || msaaDepth_) glDeleteRenderbuffers(3, rbs);
  if (color_) glDeleteTextures(1, &color_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = fbo_ = color_ = depth_ = 0;
  // With the size back at zero, the next prepare can't match and has to build again. The driver's
  // sample limit is kept.
  width_ = height_ = samples_ = 0;
  direct_ = drawn_ = false;
}

void FrameTarget::prepare(int width, int height, int samples, bool toWindow) {
  width = std::max(width, 1);
  // A minimized window may report 0 by 0; at least one pixel keeps the attachments valid.
  height = std::max(height, 1);
  if (samples > 1 && maxSamples_ == 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // With a limit of 4, a request for 8 becomes 4. If the limit was never asked for, the upper
  // bound is 1, which is all that is needed then.
  samples = std::clamp(samples, 1, std::max(maxSamples_, 1));
  // Compared after clamping, otherwise a request above the limit would rebuild the buffers every
  // frame.
  if (width == width_ && height == height_ && samples == samples_ && toWindow == direct_) return;
  release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  direct_ = toWindow;
  if (!direct_) createResolved();
  if (samples > 1) createMultisampled();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::createResolved() {
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has just one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void FrameTarget::createMultisampled() {
  glGenRenderbuffers(1, &msaaColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
}

void FrameTarget::beginScene(const Color& sky) {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : fbo_);  // fbo_ is 0 when drawing to the window
  glViewport(0, 0, width_, height_);
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameTarget::beginOverlay() {
  // Resolved into the colour buffer, or straight into the window (fbo_ is 0 then).
  if (msaaFbo_) {
    // A multisampled blit resolves the samples and needs source and destination rectangles of
    // equal size. Only colour is copied, so the overlay can't test against the scene's depth here.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  // From here the target holds a picture that readPixels may return, even before the overlay is
  // drawn.
  drawn_ = true;
}

void FrameTarget::present(int windowWidth, int windowHeight) {
  if (direct_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The window may differ in size from the buffer, so the picture is stretched with linear
  // filtering.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTarget::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!drawn_) return false;
  width = width_;
  height = height_;
  // Four bytes per pixel, widened to size_t before multiplying so that large sizes don't overflow
  // int.
  rgba.resize(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  if (direct_) glReadBuffer(GL_BACK);
  // Rows must follow each other without padding, because the flip below steps by exactly width * 4
  // bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom; images start at the top.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
  // Going past the middle would undo the flip.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return true;
}
