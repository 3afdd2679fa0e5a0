#pragma once
// Decoding in a running game (driver commands, event-list arguments, delayed calls): object
// paths resolve at once against the loaded scenes; a bad value raises DecodeError.

#include "platform/Codec.h"

class RuntimeContext : public DecodeContext {
 public:
  // relativeRoot: the object that "./" paths start from (may be null).
  explicit RuntimeContext(SceneObject* relativeRoot = nullptr) : root_(relativeRoot) {}
  [[noreturn]] void fail(const std::string& expected) override;
  void resolveObject(const std::string& path, std::function<void(SceneObject*)> assign) override;

 private:
  SceneObject* root_;
};
