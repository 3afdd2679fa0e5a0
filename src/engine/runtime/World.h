#pragma once
// The live scene: owns every scene object, runs the component lifecycle, dispatches the
// per-frame hooks, timed sequences and delayed calls, and frees destroyed objects at the end
// of the frame.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class EngineModule;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine.
  static World& current();
  static bool exists();

  // Objects
  // Creates an object outside the lifecycle; enter() starts it (awake, onEnable).
  SceneObject& createDetached(std::string name);
  // Creates an object in the world at once (runtime creation).
  SceneObject& create(std::string name, SceneObject* parent);
  // Starts the lifecycle of a freshly built hierarchy and adds it to the roots (or parent).
  void enter(SceneObject& root, SceneObject* parent = nullptr);
  // Frees a hierarchy that never entered the world (a scene file that failed to load).
  void discard(SceneObject& root);
  void destroyLater(SceneObject& object);
  void destroyLater(Component& component);
  void markPersistent(SceneObject& root);
  // Destroys every root that is not persistent, at once (scene change).
  void destroyScene();

  const std::vector<SceneObject*>& roots() const { return roots_; }
  SceneObject* find(std::string_view name) const;
  SceneObject* findByPath(std::string_view path) const;
  size_t objectCount() const { return objects_.size(); }
  bool contains(const SceneObject* object) const { return objects_.count(object) > 0; }
  // Every live component of a class (and its subclasses), in creation order; only the
  // components of those classes are visited.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const;
  template <class T>
  T* findFirst(bool includeInactive = false) const;
  // The same for a kind given as a test of one component (null: every component).
  using KindTest = bool (*)(Component*);
  std::vector<Component*> findAllOfKind(KindTest isKind, bool includeInactive) const;

  // Lifecycle plumbing used by SceneObject and Component
  void setActive(SceneObject& object, bool on);
  void setEnabled(Component& component, bool on);
  Component* attach(SceneObject& object, std::unique_ptr<Component> component);
  void reparent(SceneObject& object, SceneObject* parent);

  // Frame phases, in frame order
  void runPendingStarts();
  void fixedUpdate();
  void update();
  void runSequencesAndDelayedCalls(double gameTime, bool advancing);
  void lateUpdate();
  void endOfFrame();

  // Timed sequences and delayed calls
  void startSequence(Component& owner, Sequence seq);
  void stopSequences(Component& owner);
  int sequenceCount(const Component& owner) const;
  int sequenceCount() const;
  void invoke(Component& owner, std::string op, double dueTime);
  void cancelInvoke(Component& owner, std::string_view op);  // empty op: all of them
  bool isInvoking(const Component& owner, std::string_view op) const;

  // Engine modules (physics, renderer, audio, UI) notified of lifecycle changes
  void addModule(EngineModule* module);
  void removeModule(EngineModule* module);
  const std::vector<EngineModule*>& modules() const { return modules_; }

  uint64_t nextObjectId() { return ++lastId_; }

 private:
  struct RunningSequence {
    Component* owner;
    Sequence seq;
    double wakeTime = 0.0;  // game time when a Seconds wait ends
    long frameStarted = 0;
    bool running = false;    // inside resume(): must not be freed
    bool cancelled = false;  // its object went off; freed by the next sweep
  };
  struct DelayedCall {
    Component* owner;
    std::string op;
    double due;
    uint64_t order;
  };

  void activate(SceneObject& object);
  void deactivate(SceneObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  // Frees the hierarchies below tops (tops inside another top's hierarchy come with it).
  void freeHierarchies(const std::vector<SceneObject*>& tops, bool runHooks);
  bool isBelowAny(const SceneObject& object, const std::unordered_set<const SceneObject*>& tops) const;
  void forgetReferencesTo(const std::vector<SceneObject*>& objects,
                          const std::unordered_set<const Component*>& components);
  void collect(SceneObject& object, std::vector<SceneObject*>& out);
  void addToDispatch(Component& c);
  std::vector<Component*>& classList(const Component& c);
  void removeFromDispatch(const std::unordered_set<const Component*>& doomed);
  void stopSequences(const std::unordered_set<const Component*>& owners);
  void scheduleWake(RunningSequence& r, double gameTime);
  void resume(RunningSequence& r, double gameTime);
  void sweepSequences();
  void callDelayed(const DelayedCall& call);

  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> all_;  // creation order; null where removed
  std::vector<Component*> fixedList_, updateList_, lateList_;
  std::vector<Component*> refHolders_;            // components with fields that can reference objects
  std::vector<std::vector<Component*>> byClass_;  // by class id
  std::vector<Component*> unregistered_;          // components made outside the registry
  uint64_t nextSerial_ = 0;
  std::vector<Component*> pendingStarts_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  std::vector<DelayedCall> delayed_;
  std::vector<EngineModule*> modules_;
  uint64_t lastId_ = 0;
  uint64_t invokeOrder_ = 0;
  double sequenceClock_ = 0.0;
  bool compactNeeded_ = false;
};

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
  std::vector<T*> out;
  KindTest isT = nullptr;
  if constexpr (!std::is_same_v<T, Component>) isT = [](Component* c) { return componentCast<T>(c) != nullptr; };
  for (Component* c : findAllOfKind(isT, includeInactive)) out.push_back(componentCast<T>(c));
  return out;
}

template <class T>
T* World::findFirst(bool includeInactive) const {
  std::vector<T*> all = findAll<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}
