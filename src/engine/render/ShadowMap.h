#pragma once
// The depth texture of the shadow-casting light.

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)creates the texture when the size changed; binds its framebuffer and clears depth.
  void begin(int size);
  int size() const { return size_; }
  unsigned texture() const { return texture_; }

 private:
  unsigned fbo_ = 0, texture_ = 0;
  int size_ = 0;
};
