#pragma once
// A headless game with the flow, vehicle and mission components, a mission fixture scene and
// the checks the mission tests share: flags switched by event lists, the progress bar, the
// level-complete panel, the vehicle's freeze.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/RuntimeContext.h"
#include "platform/Registry.h"

#include "flow/FlowComponents.h"
#include "missions/DontDestroyOnLoad.h"
#include "missions/MissionComponents.h"
#include "missions/forklifterpick.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "support/TestGame.h"
#include "vehicle/VehicleComponents.h"

class MissionTest : public ::testing::Test {
 protected:
  TestGame game{{registerFlowComponents, registerVehicleComponents, registerMissionComponents}};

  // What a fresh process starts with (the engine of an earlier test was freed without hooks).
  MissionTest() {
    forklifterpick::saveobj = nullptr;
    DontDestroyOnLoad::created = false;
  }

  // Loads tests/fixtures/missions/<file> and runs its first frame.
  void load(const std::string& file) {
    game.loadFile("missions/" + file);
    game.frames(1);
  }

  SceneObject& at(const std::string& path) { return game.object(path); }
  template <class T>
  T& get(const std::string& path) {
    return game.component<T>(path);
  }

  // An object under /Flags that a scene event list switches on; off() re-arms it.
  bool flag(const std::string& name) { return at("/Flags/" + name).activeSelf(); }
  void off(const std::string& name) { at("/Flags/" + name).setActive(false); }

  float fill() { return get<Image>("/Canvas/Fill").fillAmount; }
  bool levelComplete() { return at("/Canvas/LevelComplete").activeSelf(); }
  bool gameOver() { return at("/Canvas/GameOver").activeSelf(); }
  int constraints(const std::string& vehicle = "/Vehicle") { return get<Rigidbody>(vehicle).constraints; }
  bool frozen(const std::string& vehicle = "/Vehicle") { return constraints(vehicle) == Rigidbody::FreezeAll; }

  // Fields by their registered names, as the headless driver reads and writes them.
  Json read(const std::string& path, const std::string& type, const std::string& field) {
    Json out;
    if (const FieldInfo* f = fieldInfo(path, type, field)) f->encode(*at(path).getComponent(type), out);
    return out;
  }
  void write(const std::string& path, const std::string& type, const std::string& field, const Json& value) {
    RuntimeContext ctx;
    if (const FieldInfo* f = fieldInfo(path, type, field)) f->decode(*at(path).getComponent(type), value, ctx);
  }
  Json readClass(const std::string& type, const std::string& field) {
    Json out;
    const ClassInfo* info = Registry::instance().find(type);
    const ClassFieldInfo* f = info ? info->findClassField(field) : nullptr;
    if (f)
      f->encode(out);
    else
      ADD_FAILURE() << "no class field " << type << "." << field;
    return out;
  }

  // Runs 0.02 s frames until done() holds, at most `bound` game seconds; returns the seconds run.
  double runUntil(const std::function<bool()>& done, double bound = 30.0) {
    double t = 0.0;
    while (!done() && t < bound) {
      game.frames(1);
      t += 0.02;
    }
    EXPECT_TRUE(done()) << "not reached within " << bound << " s";
    return t;
  }

 private:
  const FieldInfo* fieldInfo(const std::string& path, const std::string& type, const std::string& field) {
    Component* c = at(path).getComponent(type);
    const FieldInfo* f = c ? c->classInfo().findField(field) : nullptr;
    if (!f) ADD_FAILURE() << "no field " << type << "." << field << " on " << path;
    return f;
  }
};

// Rotations compared as rotations, so Euler read-back in [0, 360) does not matter.
inline bool sameRotation(const SceneObject& o, Vec3 euler, float degrees = 0.5f) {
  const Quat a = o.localRotation(), b = Math::fromEuler(euler);
  const float d = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
  return d <= degrees;
}

inline bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return glm::length(a - b) <= eps; }

#define EXPECT_VEC3_NEAR(a, b, eps) \
  EXPECT_TRUE(near((a), (b), (eps))) << #a " is " << (a).x << ", " << (a).y << ", " << (a).z
