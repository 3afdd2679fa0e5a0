/*
 * Runs scene objects from creation to release. An object is built detached, joins through enter,
 * gets its hooks from activate and deactivate, and is only marked by destroyLater; endOfFrame
 * later runs its last hooks and frees it through freeHierarchies. objects_ owns the objects, while
 * the other lists hold plain pointers that must be cleared before their target goes. Hooks may
 * call back into this code in the middle of a pass, so the dispatch passes go by index, removal
 * leaves null slots, and compaction waits for the end of the frame.
 */
#include "engine/runtime/World.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/EngineModule.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace {
World* gCurrent = nullptr;

bool isDestroyedComponent(const Component* c) { return c == nullptr; }
}  // namespace

World::World() {
  assert(!gCurrent && "only one world at a time");
  gCurrent = this;
}

World::~World() {
  // Free everything without hooks: the program or the test is ending.
  sequences_.clear();
  delayed_.clear();
  freeHierarchies(std::vector<SceneObject*>(roots_), false);
  // What is left are detached hierarchies that never entered and so hang under no root.
  objects_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World& World::current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool World::exists() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- objects

SceneObject& World::createDetached(std::string name) {
  auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject& ref = *object;
  objects_.emplace(&ref, std::move(object));
  return ref;
}

SceneObject& World::create(std::string name, SceneObject* parent) {
  SceneObject& object = createDetached(std::move(name));
  enter(object, parent);
  return object;
}

void World::collect(SceneObject& object, std::vector<SceneObject*>& out) {
  // Depth first, parents before children, without recursion.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    // Children go on in reverse so the first comes off first: a root with children A and B, where
    // A has A1, gives root, A, A1, B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

void World::enter(SceneObject& root, SceneObject* parent) {
  std::vector<SceneObject*> all;
  collect(root, all);
  // The whole hierarchy is listed before any hook runs, so the first awake can already find
  // components further down with a search that includes inactive ones.
  for (SceneObject* o : all) {
    o->instantiated_ = true;
    for (auto& c : o->components_) addToDispatch(*c);
  }
  root.parent_ = parent;
  if (parent)
    parent->children_.push_back(&root);
  else
    roots_.push_back(&root);
  const bool parentActive = parent == nullptr || parent->activeInHierarchy_;
  if (parentActive && root.activeSelf_) activate(root);
}

void World::discard(SceneObject& root) {
  std::vector<SceneObject*> all;
  collect(root, all);
  // Walking backwards frees children before parents. No dispatch list needs cleaning, since
  // components join those only in enter or on an object already instantiated.
  for (auto it = all.rbegin(); it != all.rend(); ++it) objects_.erase(*it);
}

void World::destroyLater(SceneObject& object) {
  if (object.destroyed_) return;
  std::vector<SceneObject*> all;
  collect(object, all);
  // The whole hierarchy is marked at once, so updates skip it from now on, but only its top is
  // queued; freeing collects the rest.
  for (SceneObject* o : all) o->destroyed_ = true;
  pendingDestroy_.push_back(&object);
}

void World::destroyLater(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  pendingComponentDestroy_.push_back(&component);
}

void World::markPersistent(SceneObject& root) {
  SceneObject* top = &root;
  while (top->parent_) top = top->parent_;
  std::vector<SceneObject*> all;
  collect(*top, all);
  for (SceneObject* o : all) o->persistent_ = true;
}

void World::destroyScene() {
  std::vector<SceneObject*> doomed;
  for (SceneObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  // Deactivating the batch first lets its onDisable hooks run before the first onDestroy. doomed
  // is a separate list because hooks may change roots_.
  for (SceneObject* r : doomed) {
    if (r->activeInHierarchy_) deactivate(*r);
  }
  freeHierarchies(doomed, true);
  // Objects queued earlier may just have been freed; the test compares addresses only and does not
  // read them.
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [this](SceneObject* o) { return !objects_.count(o); }),
                        pendingDestroy_.end());
}

SceneObject* World::find(std::string_view name) const {
  // Depth first in scene order, like a search of the hierarchy window.
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->destroyed_ && o->name_ == name) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

SceneObject* World::findByPath(std::string_view path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  path.remove_prefix(1);
  const size_t slash = path.find('/');
  // For /A/B/C first is A and findDescendant gets B/C; if this A lacks it, another root named A is
  // tried.
  const std::string_view first = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (r->destroyed_ || r->name_ != first) continue;
    if (slash == std::string_view::npos) return r;
    if (SceneObject* hit = r->findDescendant(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::setActive(SceneObject& object, bool on) {
  if (object.activeSelf_ == on) return;
  object.activeSelf_ = on;
  // Before enter only the flag is stored, and enter acts on it. Under an inactive parent it waits
  // the same way until activate reaches the child.
  if (!object.instantiated_) return;
  const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
  if (on && parentActive && !object.activeInHierarchy_) activate(object);
  if (!on && object.activeInHierarchy_) deactivate(object);
}

void World::activate(SceneObject& object) {
  // Set before the hooks so they see the object as active. Each component gets awake and then
  // onEnable before the next one wakes, and the object's own components come before its children.
  object.activeInHierarchy_ = true;
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // A component attached by a hook was already woken and enabled in attach; awoken_ and
    // enabledNotified_ keep this loop from doing it again.
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
      if (!object.activeInHierarchy_) return;  // awake switched its own object off
    }
    if (c.enabled_) enableComponent(c);
    if (!object.activeInHierarchy_) return;
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    SceneObject& child = *object.children_[i];
    if (child.activeSelf_ && !child.activeInHierarchy_ && !child.destroyed_) activate(child);
    if (!object.activeInHierarchy_) return;
  }
}

void World::deactivate(SceneObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.children_.size(); ++i) {
    SceneObject& child = *object.children_[i];
    if (child.activeInHierarchy_) deactivate(child);
  }
  for (auto& c : object.components_) {
    // Sequences end here even for a disabled component, while delayed calls stay queued.
    stopSequences(*c);
    if (c->enabledNotified_) disableComponent(*c);
  }
}

void World::enableComponent(Component& c) {
  if (c.enabledNotified_) return;
  c.enabledNotified_ = true;
  c.onEnable();
  for (EngineModule* m : modules_) m->componentEnabled(c);
  // Switching off and on before the first start queues the component twice; runPendingStarts
  // checks started_, so start still runs once.
  if (!c.started_) pendingStarts_.push_back(&c);
}

void World::disableComponent(Component& c) {
  if (!c.enabledNotified_) return;
  c.enabledNotified_ = false;
  c.onDisable();
  for (EngineModule* m : modules_) m->componentDisabled(c);
}

void World::setEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  SceneObject& o = *c.object_;
  if (!o.instantiated_ || !o.activeInHierarchy_ || c.destroyed_) return;
  if (on) {
    // Reached when an earlier component's awake enables a later one that activate has not come to
    // yet.
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    enableComponent(c);
  } else {
    // Running sequences go on: disabling a component does not stop them, switching its object off
    // does.
    disableComponent(c);
  }
}

Component* World::attach(SceneObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = &object;
  object.components_.push_back(std::move(component));
  if (object.instantiated_) {
    addToDispatch(c);
    if (object.activeInHierarchy_) {
      c.awoken_ = true;
      c.awake();
      // awake may have disabled or destroyed the component or switched its object off, so all
      // three are read again.
      if (c.enabled_ && object.activeInHierarchy_ && !c.destroyed_) enableComponent(c);
    }
  }
  return &c;
}

void World::reparent(SceneObject& object, SceneObject* parent) {
  // A top object still being built is in no list yet: searching the roots for it would make
  // building a big scene quadratic.
  const bool listed = object.parent_ || object.instantiated_;
  std::vector<SceneObject*>& from = object.parent_ ? object.parent_->children_ : roots_;
  // Even with the same parent the object is taken out and appended again, so it becomes the last
  // sibling.
  if (listed) from.erase(std::remove(from.begin(), from.end(), &object), from.end());
  object.parent_ = parent;
  if (parent || object.instantiated_) (parent ? parent->children_ : roots_).push_back(&object);
  if (!object.instantiated_) return;
  const bool shouldBeActive = object.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (shouldBeActive && !object.activeInHierarchy_) activate(object);
  if (!shouldBeActive && object.activeInHierarchy_) deactivate(object);
}

std::vector<Component*> World::findAllOfKind(KindTest isKind, bool includeInactive) const {
  std::vector<Component*> out;
  const auto take = [&](const std::vector<Component*>& list) {
    for (Component* c : list) {
      if (!c || c->object().isDestroyed()) continue;
      if (!includeInactive && !c->object().activeInHierarchy()) continue;
      out.push_back(c);
    }
  };
  if (!isKind) {
    take(all_);
    return out;
  }
  // Every component of a class is of the kind or none is: one test per class list.
  const auto listIsKind = [isKind](const std::vector<Component*>& list) {
    auto first = std::find_if(list.begin(), list.end(), [](Component* c) { return c != nullptr; });
    return first != list.end() && isKind(*first);
  };
  int classes = 0;
  for (const std::vector<Component*>& list : byClass_)
    if (listIsKind(list)) {
      take(list);
      ++classes;
    }
  // Components made outside the registry are told apart one by one.
  for (Component* c : unregistered_)
    if (c && isKind(c) && !c->object().isDestroyed() && (includeInactive || c->object().activeInHierarchy())) {
      out.push_back(c);
      classes = 2;
    }
  // One class list is already in serial order. Joined lists are not: serials 1, 4 followed by 2
  // must come out as 1, 2, 4.
  if (classes > 1)
    std::sort(out.begin(), out.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  return out;
}

std::vector<Component*>& World::classList(const Component& c) {
  if (c.classId() < 0) return unregistered_;
  const auto id = static_cast<size_t>(c.classId());
  // Growing byClass_ moves the inner lists, so the returned reference holds only until a new,
  // higher class id appears.
  if (id >= byClass_.size()) byClass_.resize(id + 1);
  return byClass_[id];
}

void World::addToDispatch(Component& c) {
  all_.push_back(&c);
  // Serial numbers follow the order of entering the world, and all_ has the same order, which
  // findAllOfKind relies on.
  c.serial_ = ++nextSerial_;
  classList(c).push_back(&c);
  const ClassInfo& info = c.classInfo();
  if (info.holdsRefs) refHolders_.push_back(&c);
  if (info.hasFixedUpdate) fixedList_.push_back(&c);
  if (info.hasUpdate) updateList_.push_back(&c);
  if (info.hasLateUpdate) lateList_.push_back(&c);
}

void World::removeFromDispatch(const std::unordered_set<const Component*>& doomed) {
  // Null the entries in one pass per list; endOfFrame compacts, so a pass in progress stays valid.
  for (auto* list : {&all_, &fixedList_, &updateList_, &lateList_, &pendingStarts_, &refHolders_})
    for (Component*& e : *list)
      if (e && doomed.count(e)) e = nullptr;
  std::unordered_set<std::vector<Component*>*> classLists;
  for (const Component* c : doomed) classLists.insert(&classList(*c));
  for (std::vector<Component*>* list : classLists)
    for (Component*& e : *list)
      if (e && doomed.count(e)) e = nullptr;
  compactNeeded_ = true;
}

void World::freeHierarchies(const std::vector<SceneObject*>& tops, bool runHooks) {
  // One pass over every list for the whole batch: a scene of many objects unloads in linear time.
  const std::unordered_set<const SceneObject*> topSet(tops.begin(), tops.end());
  std::vector<SceneObject*> all;
  // objects_ is asked first because a top may have been freed already. A top below another is
  // dropped here, so its objects are not collected twice.
  for (SceneObject* top : tops)
    if (objects_.count(top) && !isBelowAny(*top, topSet)) collect(*top, all);
  if (all.empty()) return;
  if (runHooks) {
    // Hooks run while the whole batch is still allocated, so an onDestroy may reach other doomed
    // objects. Components that never woke get no onDestroy.
    for (SceneObject* o : all)
      for (auto& c : o->components_) {
        if (c->enabledNotified_) disableComponent(*c);
        if (c->awoken_) c->onDestroy();
      }
  }
  std::unordered_set<const Component*> doomed;
  for (SceneObject* o : all)
    for (auto& c : o->components_) doomed.insert(c.get());
  stopSequences(doomed);
  delayed_.erase(
      std::remove_if(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) { return doomed.count(d.owner) > 0; }),
      delayed_.end());
  // Doomed components leave the dispatch lists first, so forgetReferencesTo meets null in their
  // place and does not visit them.
  removeFromDispatch(doomed);
  forgetReferencesTo(all, doomed);
  // Modules hear of each object while it still exists, even when runHooks is false.
  for (SceneObject* o : all)
    for (EngineModule* m : modules_) m->objectDestroyed(*o);
  const std::unordered_set<const SceneObject*> gone(all.begin(), all.end());
  auto unlink = [&gone](std::vector<SceneObject*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [&gone](SceneObject* o) { return gone.count(o) > 0; }),
               list.end());
  };
  unlink(roots_);
  std::unordered_set<SceneObject*> parents;
  // Each surviving parent is filtered once: with 100 doomed children under one parent its list is
  // walked once, not 100 times.
  for (SceneObject* o : all)
    if (o->parent_ && !gone.count(o->parent_) && parents.insert(o->parent_).second) unlink(o->parent_->children_);
  for (auto it = all.rbegin(); it != all.rend(); ++it) objects_.erase(*it);
}

bool World::isBelowAny(const SceneObject& object, const std::unordered_set<const SceneObject*>& tops) const {
  for (const SceneObject* p = object.parent_; p; p = p->parent_)
    if (tops.count(p)) return true;
  return false;
}

void World::forgetReferencesTo(const std::vector<SceneObject*>& objects,
                               const std::unordered_set<const Component*>& components) {
  const std::unordered_set<const SceneObject*> deadObjects(objects.begin(), objects.end());
  const DeadRefs dead{deadObjects, components};
  for (Component* holder : refHolders_) {
    if (!holder) continue;
    for (const FieldInfo& f : holder->classInfo().fields)
      if (f.forget) f.forget(*holder, dead);
  }
  for (const ClassFieldInfo* f : Registry::instance().classFieldsHoldingRefs()) f->forget(dead);
}

// ---------------------------------------------------------------- frame phases

void World::runPendingStarts() {
  // Starts queued by other starts run in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // A component disabled before its start stays queued and starts in a later pass once it is
    // enabled again.
    if (!c || c->started_ || !c->enabledNotified_) continue;
    c->started_ = true;
    c->start();
  }
  pendingStarts_.erase(
      std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](Component* c) { return !c || c->started_; }),
      pendingStarts_.end());
}

namespace {
template <class Hook>
void dispatch(std::vector<Component*>& list, Hook hook) {
  const size_t n = list.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Tested right before each call, so a hook that switches a later component off or destroys its
    // object already takes effect in this pass.
    if (c && c->isActiveAndEnabled() && !c->object().isDestroyed()) hook(*c);
  }
}
}  // namespace

void World::fixedUpdate() {
  dispatch(fixedList_, [](Component& c) { c.fixedUpdate(); });
}

void World::update() {
  dispatch(updateList_, [](Component& c) { c.update(); });
}

void World::lateUpdate() {
  dispatch(lateList_, [](Component& c) { c.lateUpdate(); });
}

void World::endOfFrame() {
  for (Component* c : pendingComponentDestroy_) {
    SceneObject& o = c->object();
    if (!objects_.count(&o)) continue;  // freed with its object
    if (c->enabledNotified_) disableComponent(*c);
    if (c->awoken_) c->onDestroy();
    stopSequences(*c);
    cancelInvoke(*c, "");
    // The component must still exist here, because removeFromDispatch reads its class id; the
    // erase below frees it.
    removeFromDispatch({c});
    forgetReferencesTo({}, {c});
    for (EngineModule* m : modules_) m->componentDisabled(*c);
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
  }
  pendingComponentDestroy_.clear();

  // Destroying may destroy more (onDestroy hooks); loop until settled.
  while (!pendingDestroy_.empty()) {
    std::vector<SceneObject*> batch;
    // Hooks may add to pendingDestroy_ while this batch is worked on, so it is swapped out first
    // and the additions form the next batch.
    batch.swap(pendingDestroy_);
    for (SceneObject* o : batch)
      if (objects_.count(o) && o->activeInHierarchy_) deactivate(*o);
    freeHierarchies(batch, true);
  }

  // Sweeping nulls finished sequences and may set compactNeeded_, so it must come before the
  // compaction.
  sweepSequences();
  if (compactNeeded_) {
    for (auto* list : {&all_, &fixedList_, &updateList_, &lateList_, &refHolders_})
      list->erase(std::remove_if(list->begin(), list->end(), isDestroyedComponent), list->end());
    for (std::vector<Component*>& list : byClass_)
      list.erase(std::remove_if(list.begin(), list.end(), isDestroyedComponent), list.end());
    unregistered_.erase(std::remove_if(unregistered_.begin(), unregistered_.end(), isDestroyedComponent),
                        unregistered_.end());
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& r) { return !r; }),
                     sequences_.end());
    compactNeeded_ = false;
  }
}

// ---------------------------------------------------------------- sequences

void World::resume(RunningSequence& r, double gameTime) {
  // The step may stop its own sequences or destroy its owner's scene. While running is set the
  // sweep leaves this entry alone, so r stays valid after the step returns.
  r.running = true;
  r.seq.resume();
  r.running = false;
  if (!r.seq.done() && !r.cancelled) scheduleWake(r, gameTime);
}

void World::scheduleWake(RunningSequence& r, double gameTime) {
  Sequence::WaitState& w = r.seq.waitState();
  // The wait counts from the time of resuming, not from the moment it was due: due at 10.5 but
  // resumed at 10.52, a further wait of 0.5 ends at 11.02.
  if (w.kind == Sequence::WaitState::Kind::Seconds) r.wakeTime = gameTime + w.seconds;
  r.frameStarted = Time::frameCount();
}

void World::startSequence(Component& owner, Sequence seq) {
  if (!seq.valid()) return;
  if (!owner.object().activeInHierarchy() || owner.object().isDestroyed()) {
    Log::line("sequence not started: " + owner.object().path() + " is inactive");
    return;
  }
  auto r = std::make_unique<RunningSequence>();
  r->owner = &owner;
  r->seq = std::move(seq);
  RunningSequence* raw = r.get();
  // The entry is listed before it runs, so stopSequences finds it if its first step switches the
  // owner's object off.
  sequences_.push_back(std::move(r));
  resume(*raw, Time::time());  // runs at once up to its first wait
}

void World::stopSequences(Component& owner) {
  // Only marked here: the sequence may be the one running right now. sweepSequences frees it.
  for (auto& r : sequences_)
    if (r && r->owner == &owner) r->cancelled = true;
}

void World::stopSequences(const std::unordered_set<const Component*>& owners) {
  for (auto& r : sequences_)
    if (r && owners.count(r->owner)) r->cancelled = true;
}

void World::sweepSequences() {
  for (auto& r : sequences_)
    if (r && !r->running && (r->cancelled || r->seq.done())) {
      r.reset();
      compactNeeded_ = true;
    }
}

int World::sequenceCount(const Component& owner) const {
  int n = 0;
  for (const auto& r : sequences_)
    if (r && r->owner == &owner && !r->cancelled && !r->seq.done()) ++n;
  return n;
}

int World::sequenceCount() const {
  int n = 0;
  for (const auto& r : sequences_)
    if (r && !r->cancelled && !r->seq.done()) ++n;
  return n;
}

void World::runSequencesAndDelayedCalls(double gameTime, bool advancing) {
  if (!advancing) return;  // time scale 0: nothing waits out
  const long frame = Time::frameCount();
  constexpr double kEpsilon = 1e-6;
  // Sequences started during the pass have already run to their first wait and are looked at from
  // the next call on.
  const size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    RunningSequence* r = sequences_[i].get();
    if (!r || r->cancelled || r->seq.done()) continue;
    Sequence::WaitState& w = r->seq.waitState();
    bool ready = false;
    switch (w.kind) {
      case Sequence::WaitState::Kind::Seconds:
        // The margin covers rounding: a wait ending at 0.3 is over at game time 0.2999995.
        ready = gameTime + kEpsilon >= r->wakeTime;
        break;
      case Sequence::WaitState::Kind::Frame:
        // A wait begun in frame 7 ends in frame 8 at the earliest.
        ready = frame > r->frameStarted;
        break;
      case Sequence::WaitState::Kind::Until:
        ready = !w.until || w.until();
        break;
      case Sequence::WaitState::Kind::None:
        ready = true;
        break;
    }
    if (ready) resume(*r, gameTime);
  }
  sweepSequences();

  // Delayed calls due by now, in the order they fall due.
  std::vector<DelayedCall> due;
  for (const DelayedCall& d : delayed_)
    if (gameTime + kEpsilon >= d.due) due.push_back(d);
  if (due.empty()) return;
  // Due calls leave the list before the first of them runs, so a call may queue itself again and
  // the new entry is kept.
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [&](const DelayedCall& d) { return gameTime + kEpsilon >= d.due; }),
                 delayed_.end());
  // Due 0.9 runs before due 1.0; with equal times the one queued first runs first.
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const DelayedCall& d : due) callDelayed(d);
}

// ---------------------------------------------------------------- delayed calls

void World::invoke(Component& owner, std::string op, double dueTime) {
  // dueTime is a point in game time, not a delay: it is compared with the clock directly.
  delayed_.push_back(DelayedCall{&owner, std::move(op), dueTime, ++invokeOrder_});
}

void World::cancelInvoke(Component& owner, std::string_view op) {
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [&](const DelayedCall& d) { return d.owner == &owner && (op.empty() || d.op == op); }),
                 delayed_.end());
}

bool World::isInvoking(const Component& owner, std::string_view op) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const DelayedCall& d) { return d.owner == &owner && (op.empty() || d.op == op); });
}

// ---------------------------------------------------------------- modules

void World::addModule(EngineModule* module) { modules_.push_back(module); }

// The world does not own modules. One must be removed before it is freed, or outlive the world,
// whose destructor still reports destroyed objects to it.
void World::removeModule(EngineModule* module) {
  modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}
