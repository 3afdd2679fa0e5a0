/*
 * Mirrors live scene components into the physics world through link records, each pairing a
 * component with its simulated object and the values last handed over. Enabling or disabling a
 * component adds or removes its link. In a step the sync methods compare components with their
 * links and push only what differs for bodies and colliders, then the world steps, and writeBack
 * returns poses and velocities. Pose versions tell the module's own writes from moves made by
 * others. topologyDirty_ makes the next step look up owners and rigs again after a body is bound
 * or unbound. Trigger events carry object ids, which objects_ turns back into scene objects.
 */
#include "engine/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/FractureSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RaycastWheel.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/World.h"
#include "platform/Collider.h"
#include "platform/DeformableTerrain.h"
#include "platform/FracturedObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/WheelCollider.h"

namespace physics {

namespace {

// All bits set, a start value that stands for no pose version recorded yet.
constexpr std::uint64_t Never = ~std::uint64_t(0);

Pose poseOf(const SceneObject& o) { return {o.position(), o.rotation()}; }

// Changes when the object or any ancestor gets another parent.
std::uint64_t chainOf(const SceneObject& o) {
  // Hashes the addresses from the object up to the root. The multiply after each xor makes the
  // order count, so a different parent at any level gives a different value in practice. Bodies
  // added to or removed from the same ancestors do not show here; topologyDirty_ covers those.
  std::uint64_t h = 1469598103934665603ull;
  for (const SceneObject* p = &o; p; p = p->parent()) {
    h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 1099511628211ull;
  }
  return h;
}

// One NaN or infinite part rejects the whole pose, so it is neither sent to a body nor written to
// an object.
bool finite(const Pose& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
         std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
         std::isfinite(p.rotation.w);
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// q and -q are the same rotation, hence the absolute value of the dot product. The limits are a
// micrometre and, since the dot is the cosine of half the angle, about 0.16 degrees. A NaN fails
// both comparisons and counts as different.
bool samePose(const Pose& a, const Pose& b) {
  constexpr float Eps = 1e-6f;
  return glm::length(a.position - b.position) < Eps && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - Eps;
}

}  // namespace

// settings, com and written hold what the body was last told, so syncBodies can find changes by
// comparing. The link owns neither pointer: the world destroys the body.
struct PhysicsModule::BodyLink {
  Rigidbody* component = nullptr;
  PhysicsBody* body = nullptr;
  std::uint64_t writtenVersion = Never;  // the object's pose version after our last write
  Pose written;                          // the pose we last wrote
  BodySettings settings;
  bool comSet = false;
  Vec3 com{0.0f};
};

// owner is the nearest bound body at or above the object, null for a static collider. It points
// into bodies_, so unbindBody must clear it before that link is freed.
struct PhysicsModule::ColliderLink {
  Collider* component = nullptr;
  PhysicsCollider* collider = nullptr;
  BodyLink* owner = nullptr;
  ShapeKey key;
  Vec3 scale{1.0f};
  std::uint64_t seenVersion = Never;
  std::uint64_t chain = 0;
  bool warned = false;
};

// wheel stays null while no bound body stands at or above the wheel's object.
struct PhysicsModule::WheelLink {
  WheelCollider* component = nullptr;
  RaycastWheel* wheel = nullptr;
  BodyLink* owner = nullptr;
  std::uint64_t chain = 0;
};

struct PhysicsModule::TerrainLink {
  DeformableTerrain* component = nullptr;
  std::unique_ptr<TerrainCollider> collider;  // made once the terrain has its heights
};

// The world is made first because binding creates bodies and colliders in it. bindAll comes last
// and picks up components that were enabled before this module existed.
PhysicsModule::PhysicsModule()
    : world_(std::make_unique<PhysicsWorld>()), fracture_(std::make_unique<FractureSystem>(*this)) {
  Engine::current().addModule(this);
  PhysicsBackend::install(this);
  bindAll();
}

PhysicsModule::~PhysicsModule() {
  PhysicsBackend::uninstall(this);
  // The engine may already be gone at shutdown, so it is asked for only if it exists.
  if (Engine::exists()) Engine::current().removeModule(this);
  wheels_.clear();
  // Terrain colliders were built with a reference to the world, so they go while it still lives.
  // The world itself is released last.
  terrains_.clear();
  colliders_.clear();
  bodies_.clear();
  fracture_.reset();
  world_.reset();
}

PhysicsBody* PhysicsModule::bodyOf(const Rigidbody& body) const {
  const auto it = bodyIndex_.find(&body);
  return it == bodyIndex_.end() ? nullptr : it->second->body;
}

PhysicsCollider* PhysicsModule::colliderOf(const Collider& collider) const {
  const auto it = colliderIndex_.find(&collider);
  return it == colliderIndex_.end() ? nullptr : it->second->collider;
}

// Knows only objects that have had a collider bound and have not been destroyed since; for others
// it returns null.
SceneObject* PhysicsModule::objectById(std::uint64_t id) const {
  const auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

// --- The step -----------------------------------------------------------------------------

void PhysicsModule::physicsStep(float dt) {
  clock_ += dt;
  fracture_->beforeStep();
  // Bodies go before colliders and wheels: those read the owner's kinematic setting and need rigs
  // and body poses of this step.
  syncBodies();
  syncColliders();
  syncWheels();
  syncTerrains();
  // Cleared before the trigger handlers run. A body bound or unbound by a handler sets the flag
  // again, and the next step then sees it.
  topologyDirty_ = false;
  world_->step(dt);
  // Poses are written back before triggers are sent, so handlers find objects where this step left
  // them.
  writeBack();
  sendTriggers();
  fracture_->afterStep();
}

void PhysicsModule::syncBodies() {
  if (topologyDirty_) {
    // A rig is a body with every body under it: they never collide with each other.
    for (auto& link : bodies_) {
      // Starts with the body's own id and is overwritten by each bound body further up, so the
      // topmost one wins. With a car body of id 3 above a door body of id 7, both get rig 3.
      int rig = link->body->id();
      for (const SceneObject* o = &link->component->object(); o; o = o->parent()) {
        if (const Rigidbody* rb = o->getComponent<Rigidbody>()) {
          if (const auto it = bodyIndex_.find(rb); it != bodyIndex_.end()) rig = it->second->body->id();
        }
      }
      link->body->setRig(rig);
    }
  }
  for (auto& link : bodies_) {
    Rigidbody& rb = *link->component;
    PhysicsBody& body = *link->body;
    // The assignment inside the call updates the link and passes the same value on, so an
    // unchanged field costs one comparison per step.
    if (rb.mass != link->settings.mass) body.setMass(link->settings.mass = rb.mass);
    if (rb.isKinematic != link->settings.kinematic) body.setKinematic(link->settings.kinematic = rb.isKinematic);
    if (rb.useGravity != link->settings.gravity) body.setGravity(link->settings.gravity = rb.useGravity);
    if (rb.constraints != link->settings.constraints) {
      body.setConstraints(link->settings.constraints = rb.constraints);
    }
    if (rb.drag != link->settings.drag || rb.angularDrag != link->settings.angularDrag) {
      // A NaN or infinite drag reaches the body as 0.
      link->settings.drag = finiteOr(rb.drag, 0.0f);
      link->settings.angularDrag = finiteOr(rb.angularDrag, 0.0f);
      body.setDrag(link->settings.drag, link->settings.angularDrag);
    }
    // A body whose component never set a centre of mass keeps its own. comSet lets a first
    // explicit value through even when it equals the link's default of zero.
    if (rb.centerOfMassSet() && (!link->comSet || rb.centerOfMass() != link->com)) {
      link->comSet = true;
      link->com = rb.centerOfMass();
      body.setCenterOfMass(link->com);
    }
    const SceneObject& o = rb.object();
    // writeBack and bindBody record the version after their own work, so a difference here means
    // something else moved the object.
    if (o.poseVersion() != link->writtenVersion) {
      const Pose moved = poseOf(o);  // moved by game code, a tween or its parent
      if (finite(moved)) {
        link->written = moved;
        body.setPose(moved);
      }
      // Recorded even when the pose was not finite: the body keeps its old pose, and the object is
      // not looked at again until its version changes.
      link->writtenVersion = o.poseVersion();
    }
  }
}

void PhysicsModule::syncColliders() {
  for (auto& link : colliders_) {
    SceneObject& o = link->component->object();
    bool moved = false;
    const std::uint64_t chain = chainOf(o);
    // The chain catches a new parent; topologyDirty_ catches a body bound or unbound under
    // unchanged parents.
    if (topologyDirty_ || chain != link->chain) {
      link->chain = chain;
      link->owner = ownerOf(o);
      moved = true;
    }
    // Feeds the shape key, so switching the owner between kinematic and dynamic can change the
    // shape a mesh collider needs.
    const bool moving = link->owner && !link->owner->settings.kinematic;
    const ShapeKey key = shapeKeyOf(*link->component, moving);
    // The trigger flag is part of the settings given at creation, so a change needs a new
    // collider. The rebuild also takes the current shape, scale, pose and owner, which leaves
    // nothing more to do for this link.
    if (key.isTrigger != link->key.isTrigger) {
      rebuildCollider(*link);
      continue;
    }
    // The shape is swapped on the same collider, so the pointers held in byCollider_ and by the
    // link stay valid.
    if (!(key == link->key)) {
      link->key = key;
      std::string problem;
      world_->setShape(link->collider, shapeOf(*link->component, key, &problem));
      warnOnce(*link, problem);
    }
    // Said here, not when bound: a collider added at run time is made convex right after.
    if (key.madeConvex) warnOnce(*link, "a moving mesh collider is made convex");
    const Vec3 scale = o.lossyScale();
    if (scale != link->scale) {
      link->scale = scale;
      world_->setScale(link->collider, scale);
    }
    // A new owner forces placement even if the object itself stood still, because its pose is then
    // relative to something else.
    if (moved || o.poseVersion() != link->seenVersion) {
      placeCollider(*link);
      link->seenVersion = o.poseVersion();
    }
  }
}

void PhysicsModule::placeCollider(ColliderLink& link) {
  const SceneObject& o = link.component->object();
  PhysicsCollider* c = link.collider;
  // Without an owner the object's world pose is used directly; a collider still on a body must
  // leave it first.
  if (!link.owner) {
    if (c->body()) {
      world_->detach(c, poseOf(o));
    } else {
      c->setWorldPose(poseOf(o));
    }
    return;
  }
  // The object's pose seen from its body. With the body at (10, 0, 0) and the object at (10, 1,
  // 0), both unrotated, the result is (0, 1, 0).
  const Pose local = poseOf(link.owner->component->object()).inverse() * poseOf(o);
  if (c->body() != link.owner->body) {
    // Attaching is needed only when the body differs. When body and child move together, local
    // stays the same within samePose's limits and the world is not touched.
    world_->attach(c, link.owner->body, local);
  } else if (!samePose(local, c->attachPose())) {
    world_->setLocalPose(c, local);
  }
}

void PhysicsModule::syncWheels() {
  for (auto& link : wheels_) {
    WheelCollider& w = *link->component;
    const SceneObject& o = w.object();
    const std::uint64_t chain = chainOf(o);
    // A wheel without a counterpart looks for an owner every step, so it starts working once a
    // body appears above it.
    if (topologyDirty_ || chain != link->chain || !link->wheel) {
      link->chain = chain;
      BodyLink* owner = ownerOf(o);
      if (owner != link->owner || !link->wheel) {
        // A wheel belongs to the body it was created on, so a change of owner means destroying it
        // and making a new one. Its default settings are replaced further down in the same pass.
        if (link->wheel) world_->destroyWheel(link->wheel);
        link->wheel = nullptr;
        link->owner = owner;
        if (owner) link->wheel = world_->createWheel(owner->body, WheelSettings{});
      }
    }
    if (!link->wheel) continue;
    WheelSettings s;
    // Lower bounds for the simulation: a radius of 0 becomes 0.01 and a wheel mass of 0 becomes
    // 0.1, while the others may be 0 but not negative.
    s.radius = std::max(w.radius, 0.01f);
    s.suspensionDistance = std::max(w.suspensionDistance, 0.0f);
    s.spring = std::max(w.spring, 0.0f);
    s.damper = std::max(w.damper, 0.0f);
    s.friction = std::max(w.friction, 0.0f);
    s.mass = std::max(w.wheelMass, 0.1f);
    // The wheel's frame relative to its body, computed afresh each step so that a wheel object
    // moved under its body is followed.
    s.mount = poseOf(link->owner->component->object()).inverse() * poseOf(o);
    link->wheel->setSettings(s);
    link->wheel->setSteerAngle(finiteOr(w.steerAngle, 0.0f));
    link->wheel->setMotorTorque(finiteOr(w.motorTorque, 0.0f));
    link->wheel->setBrakeTorque(finiteOr(w.brakeTorque, 0.0f));
  }
}

void PhysicsModule::syncTerrains() {
  for (auto& link : terrains_) {
    const terrain::Heightfield* field = link->component->field();
    // No heights yet: the terrain is tried again next step, and its collider is made the first
    // time a field is there.
    if (!field) continue;
    const Pose pose = poseOf(link->component->object());
    if (!link->collider)
      link->collider = std::make_unique<TerrainCollider>(*world_, *field, pose);
    else
      link->collider->sync(pose);
  }
}

void PhysicsModule::writeBack() {
  for (auto& link : bodies_) {
    Rigidbody& rb = *link->component;
    PhysicsBody& body = *link->body;
    SceneObject& o = rb.object();
    // Kinematic bodies follow their objects, not the other way round. An object whose version has
    // changed since the last recorded one keeps its pose, and the next syncBodies carries that
    // pose to the body.
    if (!body.isKinematic() && !body.isSleeping() && o.poseVersion() == link->writtenVersion) {
      // Unmoved bodies (frozen, resting) leave their objects and children untouched.
      const Pose p = body.pose();
      // Compared with the last written pose, not the previous step's, so slow drift adds up and is
      // written once it passes the limits.
      if (finite(p) && !samePose(p, link->written)) {
        o.setPosition(p.position);
        o.setRotation(p.rotation);
        link->written = p;
        // Must be read after both setters, or the next syncBodies would take this write for an
        // outside move and set the body's pose again.
        link->writtenVersion = o.poseVersion();
      }
    }
    // Done for sleeping and kinematic bodies too, so the component's velocities do not go stale.
    rb.storeSimulated(body.velocity(), body.angularVelocity(), body.centerOfMass());
  }
  for (auto& link : wheels_) {
    link->component->rpm = link->wheel ? link->wheel->rpm() : 0.0f;
  }
}

// --- Triggers -----------------------------------------------------------------------------

void PhysicsModule::sendTriggers() {
  // A local copy: handlers can bind, unbind or destroy things while the loop runs.
  const std::vector<TriggerEvent> events = world_->triggerEvents();
  for (const TriggerEvent& e : events) {
    // Looked up for each event rather than once in advance, since an earlier handler may have
    // destroyed one of the objects.
    SceneObject* a = objectById(e.a.owner);
    SceneObject* b = objectById(e.b.owner);
    if (!a || !b) continue;  // one of them is gone with its scene
    notify(*a, *b, e.phase);
    notify(*b, *a, e.phase);
  }
}

void PhysicsModule::sendExitsNow(const std::vector<TriggerEvent>& exits) {
  // Sends Exit whatever phase the event holds. When a crate is destroyed inside a zone, the zone
  // hears onTriggerExit with the crate, while notify drops the call to the crate because it is
  // already destroyed.
  for (const TriggerEvent& e : exits) {
    SceneObject* a = objectById(e.a.owner);
    SceneObject* b = objectById(e.b.owner);
    if (!a || !b) continue;
    notify(*a, *b, TriggerPhase::Exit);
    notify(*b, *a, TriggerPhase::Exit);
  }
}

void PhysicsModule::notify(SceneObject& target, SceneObject& other, TriggerPhase phase) {
  // Two colliders on one object can form a pair; the object is not told about itself.
  if (target.isDestroyed() || &target == &other) return;
  // A handler may add components to its object: call the ones there now.
  std::vector<Component*> receivers;
  for (const auto& c : target.components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    // Checked again before each call, because an earlier handler may have destroyed the object or
    // disabled this component.
    if (target.isDestroyed() || !c->isActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter:
        c->onTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        c->onTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        c->onTriggerExit(other);
        break;
    }
  }
}

// --- Binding ------------------------------------------------------------------------------

void PhysicsModule::bindAll() {
  // Inactive components are left out here and arrive through componentEnabled once they become
  // active.
  for (Component* c : World::current().findAll<Component>()) {
    if (c->isActiveAndEnabled()) componentEnabled(*c);
  }
}

void PhysicsModule::componentEnabled(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody*>(&c))
    bindBody(*rb);
  else if (auto* col = dynamic_cast<Collider*>(&c))
    bindCollider(*col);
  else if (auto* wheel = dynamic_cast<WheelCollider*>(&c))
    bindWheel(*wheel);
  else if (auto* wall = dynamic_cast<FracturedObject*>(&c))
    fracture_->enable(*wall);
  else if (auto* ground = dynamic_cast<DeformableTerrain*>(&c))
    bindTerrain(*ground);
}

// Has no branch for FracturedObject: fracture_ is told from objectDestroyed instead.
void PhysicsModule::componentDisabled(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody*>(&c))
    unbindBody(*rb);
  else if (auto* col = dynamic_cast<Collider*>(&c))
    unbindCollider(*col);
  else if (auto* wheel = dynamic_cast<WheelCollider*>(&c))
    unbindWheel(*wheel);
  else if (auto* ground = dynamic_cast<DeformableTerrain*>(&c))
    unbindTerrain(*ground);
}

void PhysicsModule::objectDestroyed(SceneObject& o) {
  // Entries stay when a collider is unbound, since other colliders may share the object, and are
  // dropped only here.
  objects_.erase(o.id());
  fracture_->forget(o);
}

void PhysicsModule::bindBody(Rigidbody& rb) {
  // Binding twice is harmless: bindAll and the engine's own call may both reach the same
  // component.
  if (bodyIndex_.count(&rb)) return;
  auto link = std::make_unique<BodyLink>();
  link->component = &rb;
  link->settings = {rb.mass,        rb.isKinematic,          rb.useGravity,
                    rb.constraints, finiteOr(rb.drag, 0.0f), finiteOr(rb.angularDrag, 0.0f)};
  const SceneObject& o = rb.object();
  link->written = poseOf(o);
  link->body = world_->createBody(link->settings, link->written);
  // Recorded at creation so that the first syncBodies does not set the same pose again.
  link->writtenVersion = o.poseVersion();
  if (rb.centerOfMassSet()) {
    link->comSet = true;
    link->com = rb.centerOfMass();
    link->body->setCenterOfMass(link->com);
  }
  // Velocities given to the component before it was bound are carried into the new body.
  link->body->setVelocity(rb.velocity());
  link->body->setAngularVelocity(rb.angularVelocity());
  // The index keeps a raw pointer to the link. It stays valid when bodies_ grows, because the
  // vector moves only the owning pointers.
  bodyIndex_[&rb] = link.get();
  bodies_.push_back(std::move(link));
  topologyDirty_ = true;
}

void PhysicsModule::unbindBody(Rigidbody& rb) {
  const auto it = bodyIndex_.find(&rb);
  if (it == bodyIndex_.end()) return;
  BodyLink* link = it->second;
  // Nothing may point at the link once it is erased below. Colliders and wheels find their next
  // owner in the coming step, as topologyDirty_ is set.
  for (auto& c : colliders_) {
    if (c->owner == link) c->owner = nullptr;
  }
  for (auto& w : wheels_) {
    if (w->owner != link) continue;
    w->owner = nullptr;
    w->wheel = nullptr;  // the world destroys the body's wheels with it
  }
  // Comes before the link is erased, because the body pointer is read from it.
  world_->destroyBody(link->body);
  bodyIndex_.erase(it);
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == link; });
  topologyDirty_ = true;
}

void PhysicsModule::bindCollider(Collider& c) {
  if (colliderIndex_.count(&c)) return;
  auto link = std::make_unique<ColliderLink>();
  link->component = &c;
  SceneObject& o = c.object();
  // Needed before any trigger event can be resolved, as events name objects by id only.
  objects_[o.id()] = &o;
  link->owner = ownerOf(o);
  link->chain = chainOf(o);
  ColliderLink* raw = link.get();
  colliderIndex_[&c] = raw;
  colliders_.push_back(std::move(link));
  rebuildCollider(*raw);
}

// Builds (or builds again) the collider from its component, where its object stands.
void PhysicsModule::rebuildCollider(ColliderLink& link) {
  SceneObject& o = link.component->object();
  if (link.collider) {
    // Removed before the collider is destroyed, so the map holds no key to a freed collider.
    byCollider_.erase(link.collider);
    world_->destroyCollider(link.collider);
  }
  const bool moving = link.owner && !link.owner->settings.kinematic;
  link.key = shapeKeyOf(*link.component, moving);
  link.scale = o.lossyScale();
  ColliderSettings settings;
  settings.trigger = link.key.isTrigger;
  // The id, not a pointer, travels through the world: an event that outlives its object then finds
  // nothing in objects_ instead of a dangling address.
  settings.owner = o.id();
  settings.scale = link.scale;
  settings.reportImpulse = fracture_->isChunk(o);
  std::string problem;
  // Created at the object's world pose as if it stood alone; placeCollider then attaches it if
  // there is an owner. A static collider is already where it belongs.
  link.collider = world_->createCollider(shapeOf(*link.component, link.key, &problem), settings, poseOf(o));
  byCollider_[link.collider] = &link;
  link.seenVersion = o.poseVersion();
  if (link.owner) placeCollider(link);
  warnOnce(link, problem);
}

void PhysicsModule::warnOnce(ColliderLink& link, const std::string& problem) {
  // One message per link for its whole life: a second, different problem on the same collider is
  // not logged.
  if (problem.empty() || link.warned) return;
  link.warned = true;
  Log::line(link.component->typeName() + " on " + link.component->object().path() + ": " + problem);
}

void PhysicsModule::unbindCollider(Collider& c) {
  const auto it = colliderIndex_.find(&c);
  if (it == colliderIndex_.end()) return;
  ColliderLink* link = it->second;
  // An object on its way out still is what the other side touched: tell them now.
  if (c.object().isDestroyed()) sendExitsNow(world_->endPairs(link->collider));
  byCollider_.erase(link->collider);
  world_->destroyCollider(link->collider);
  colliderIndex_.erase(it);
  std::erase_if(colliders_, [&](const auto& l) { return l.get() == link; });
}

void PhysicsModule::bindWheel(WheelCollider& w) {
  if (wheelIndex_.count(&w)) return;
  auto link = std::make_unique<WheelLink>();
  // Only the link is made here. syncWheels creates the simulated wheel, so a wheel may be bound
  // before its body.
  link->component = &w;
  wheelIndex_[&w] = link.get();
  wheels_.push_back(std::move(link));
}

void PhysicsModule::unbindWheel(WheelCollider& w) {
  const auto it = wheelIndex_.find(&w);
  if (it == wheelIndex_.end()) return;
  WheelLink* link = it->second;
  // Null when no body was found or when the body was unbound first, which destroys its wheels.
  if (link->wheel) world_->destroyWheel(link->wheel);
  wheelIndex_.erase(it);
  std::erase_if(wheels_, [&](const auto& l) { return l.get() == link; });
}

void PhysicsModule::bindTerrain(DeformableTerrain& t) {
  for (const auto& link : terrains_)
    if (link->component == &t) return;
  auto link = std::make_unique<TerrainLink>();
  link->component = &t;
  terrains_.push_back(std::move(link));
}

void PhysicsModule::unbindTerrain(DeformableTerrain& t) {
  // Erasing the link also destroys its TerrainCollider, if one had been made.
  std::erase_if(terrains_, [&](const auto& l) { return l->component == &t; });
}

PhysicsModule::BodyLink* PhysicsModule::ownerOf(const SceneObject& object) const {
  // Searches from the object itself upwards and stops at the nearest body, unlike the rig search,
  // which keeps the topmost. Components are matched against bodyIndex_, so a Rigidbody that is not
  // bound is passed over and the search goes on.
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto it = bodyIndex_.find(c.get());
      if (it != bodyIndex_.end()) return it->second;
    }
  }
  return nullptr;
}

// --- Backend ------------------------------------------------------------------------------

void PhysicsModule::bodyChanged(Rigidbody& rb, BodyChange what) {
  // Changes to an unbound body are dropped here; bindBody reads the component's values when it is
  // enabled.
  const auto it = bodyIndex_.find(&rb);
  if (it == bodyIndex_.end()) return;
  BodyLink& link = *it->second;
  PhysicsBody& body = *link.body;
  switch (what) {
    case BodyChange::Constraints:
      // The link is updated together with the body, so the next syncBodies sees no difference and
      // does not send the value again.
      body.setConstraints(link.settings.constraints = rb.constraints);
      break;
    case BodyChange::Velocity:
      body.setVelocity(rb.velocity());
      break;
    case BodyChange::AngularVelocity:
      body.setAngularVelocity(rb.angularVelocity());
      break;
    case BodyChange::CenterOfMass:
      link.comSet = true;
      link.com = rb.centerOfMass();
      body.setCenterOfMass(link.com);
      break;
    case BodyChange::Wake:
      body.wake();
      break;
  }
  // Hands the body's state back at once, so the component does not wait for the next writeBack.
  rb.storeSimulated(body.velocity(), body.angularVelocity(), body.centerOfMass());
}

void PhysicsModule::addImpulse(Rigidbody& rb, Vec3 impulse) {
  PhysicsBody* body = bodyOf(rb);
  if (!body) return;
  // centerOfMass is in the body's frame, and the pose turns it into a world point. An unrotated
  // body at (0, 2, 0) with its centre at (0, -0.5, 0) is pushed at (0, 1.5, 0).
  body->addImpulse(impulse, body->pose().apply(body->centerOfMass()));
  rb.storeSimulated(body->velocity(), body->angularVelocity(), body->centerOfMass());
}

bool PhysicsModule::isSleeping(const Rigidbody& rb) const {
  const PhysicsBody* body = bodyOf(rb);
  return body && body->isSleeping();
}

bool PhysicsModule::wheelGroundHit(const WheelCollider& w, Vec3& point, Vec3& normal) const {
  const auto it = wheelIndex_.find(&w);
  // On false, point and normal are left as the caller passed them.
  if (it == wheelIndex_.end() || !it->second->wheel || !it->second->wheel->isGrounded()) return false;
  point = it->second->wheel->contact().point;
  normal = it->second->wheel->contact().normal;
  return true;
}

bool PhysicsModule::wheelPose(const WheelCollider& w, Vec3& position, Quat& rotation) const {
  const auto it = wheelIndex_.find(&w);
  if (it == wheelIndex_.end() || !it->second->wheel) return false;
  const Pose p = it->second->wheel->worldPose();
  position = p.position;
  rotation = p.rotation;
  return true;
}

bool PhysicsModule::raycast(Vec3 origin, Vec3 direction, float maxDistance, Physics::RaycastHit& hit) const {
  const std::optional<RayHit> h = world_->raycast(origin, direction, maxDistance);
  if (!h) return false;
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  // A hit on something without a collider link still returns true, with both pointers null, so
  // callers must check them before use.
  hit.collider = nullptr;
  hit.object = nullptr;
  if (const auto it = byCollider_.find(h->collider); it != byCollider_.end()) {
    hit.collider = it->second->component;
    hit.object = &hit.collider->object();
  }
  return true;
}

Vec3 PhysicsModule::gravity() const { return world_->gravity(); }

}  // namespace physics
