/*
 * Writes an entry into one shared log for its lifecycle hooks and pings, so a test can compare
 * what ran and in which order. The log is static and outlives a single game, so a test clears it
 * before the part it measures. The class description binds the fields and operations to the names
 * by which scene files, event lists and delayed calls reach them.
 */
#pragma once
// A component for runtime tests: records its hooks and offers operations to call by name.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"

class Probe : public Component {
 public:
  static std::vector<std::string> calls;  // "Name.hook" in call order

  std::string label;
  int number = 0;
  float speed = 1.0f;
  Vec3 offset{0.0f};
  SceneObject* other = nullptr;
  Probe* peer = nullptr;
  std::vector<SceneObject*> list;
  EventList events;
  static int counter;

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  void ping() { note("ping"); }
  void add(int n) { number += n; }
  int twice(int n) const { return 2 * n; }
  void setOther(SceneObject* o) { other = o; }
  // The ping is noted only after the wait has run out; a sequence ended before that notes nothing.
  Sequence waitThenPing(float seconds) {
    co_await Wait::seconds(seconds);
    note("ping");
  }

  static void describe(ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label)
        .field("number", &Probe::number)
        .field("speed", &Probe::speed)
        .field("offset", &Probe::offset)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("list", &Probe::list)
        .field("events", &Probe::events)
        .classField("counter", &Probe::counter)
        .op("ping", &Probe::ping)
        .op("add", &Probe::add)
        .op("twice", &Probe::twice)
        .op("setOther", &Probe::setOther)
        .op("waitThenPing", &Probe::waitThenPing);
  }

  static void registerIt(Registry& r) { r.add<Probe>("Probe"); }

 private:
  // Label "H" gives "H.ping"; with no label, the probe on object R gives "R.ping".
  void note(const char* hook) { calls.push_back((label.empty() ? object().name() : label) + "." + hook); }
};
