#pragma once
// Test components: a trigger recorder and chunk-detach hooks.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/FracturedObject.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

// Records "Self enter Other", "Self stay Other", "Self exit Other" in call order.
class TriggerLog : public Component {
 public:
  static std::vector<std::string> lines;

  void onTriggerEnter(SceneObject& other) override { note("enter", other); }
  void onTriggerStay(SceneObject& other) override { note("stay", other); }
  void onTriggerExit(SceneObject& other) override { note("exit", other); }

  static void describe(ClassBuilder<TriggerLog>&) {}

 private:
  void note(const char* what, SceneObject& other) {
    lines.push_back(object().name() + " " + what + " " + other.name());
  }
};

// Sits on every chunk of a wall: counts chunk components made and hooks called on chunks.
class ChunkProbe : public Component, public ChunkDetachHook {
 public:
  static int created;
  static std::vector<std::string> detached;  // chunk names, one per call

  void awake() override { ++created; }
  void onChunkDetached(SceneObject& chunk) override { detached.push_back(chunk.name()); }

  static void describe(ClassBuilder<ChunkProbe>&) {}
};

// Sits on the wall itself: the same hook, seen from the wall.
class WallProbe : public Component, public ChunkDetachHook {
 public:
  static std::vector<std::string> detached;

  void onChunkDetached(SceneObject& chunk) override { detached.push_back(chunk.name()); }

  static void describe(ClassBuilder<WallProbe>&) {}
};

void registerPhysicsProbes(Registry& r);
// Lines with each run of repeated lines written once ("A stay B" x 10 -> "A stay B").
std::vector<std::string> squeezed(const std::vector<std::string>& lines);
