#pragma once
// Base of every behaviour attached to a scene object.
//
// Hooks, in the order the engine calls them:
//   awake      once, when the object is first active after being instantiated
//              (at scene load: for every object, before any start)
//   onEnable   each time it becomes active and enabled
//   start      once, before its first update
//   fixedUpdate / physics / onTrigger*   every 0.02 s physics step
//   update, lateUpdate                  every frame
//   onDisable  each time it stops being active and enabled
//   onDestroy  once, when it is destroyed

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Sequence.h"

class SceneObject;
struct ClassInfo;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  const ClassInfo& classInfo() const { return *class_; }
  // Dense number of the registered class (-1 outside the registry): a table index, not RTTI.
  int classId() const { return classId_; }
  const std::string& typeName() const;

  // The enable switch of the component itself.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Destroyed and waiting to be freed at the end of the frame.
  bool isDestroyed() const { return destroyed_; }

  template <class T>
  T* getComponent() const;

  // Timed sequences: runs seq now up to its first wait; it ends when this object is switched
  // off or destroyed. Several may run at once.
  void startSequence(Sequence seq);
  void stopAllSequences();
  int runningSequences() const;

  // Delayed calls of one of this component's registered operations by name, after `seconds`
  // of game time. They run even while the object is off; they end when this component is
  // destroyed or the call is cancelled.
  void invoke(std::string_view operation, double seconds);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;

  // Lifecycle hooks
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Trigger volumes: `other` is the object of the other collider.
  virtual void onTriggerEnter(SceneObject& other) { (void)other; }
  virtual void onTriggerStay(SceneObject& other) { (void)other; }
  virtual void onTriggerExit(SceneObject& other) { (void)other; }

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const ClassInfo* class_ = nullptr;
  int classId_ = -1;
  unsigned long long serial_ = 0;  // order of entering the world
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // onEnable has run without a matching onDisable
  bool destroyed_ = false;
};

// c as a T (or a subclass of T), or null. Each registered class is checked with RTTI once per
// T; after that the answer comes from a table indexed by the class id.
template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);  // an interface beside Component
  } else {
    if (!c) return nullptr;
    const int id = c->classId();
    if (id < 0) return dynamic_cast<T*>(c);
    thread_local std::vector<signed char> isT;  // by class id: -1 not yet known, 0 no, 1 yes
    if (static_cast<size_t>(id) >= isT.size()) isT.resize(id + 1, -1);
    signed char& known = isT[id];
    if (known < 0) known = dynamic_cast<T*>(c) != nullptr;
    return known ? static_cast<T*>(c) : nullptr;
  }
}
template <class T>
const T* componentCast(const Component* c) {
  return componentCast<T>(const_cast<Component*>(c));
}
