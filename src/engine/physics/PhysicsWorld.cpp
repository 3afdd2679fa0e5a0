/*
 * Keeps Bullet's objects in line with the engine's bodies and colliders, steps the simulation, and
 * reads contacts back as trigger events and impulses. A solid collider on a body is part of that
 * body's shape; a trigger or a loose collider has a Bullet object of its own. enterWorld and
 * leaveWorld choose between these two routes from the collider's current body, so every change of
 * body, shape or enabled state leaves first, edits, then enters again. User indices and pointers
 * on Bullet objects lead contacts, rays and the pair filter back to colliders and rigs.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RaycastWheel.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/WheelSolver.h"

namespace physics {

namespace {

// Group and mask, and parts of one rig never meet.
struct RigFilter : btOverlapFilterCallback {
  // Both sides must accept each other's group. User index 2 holds the rig, where 0 means no rig:
  // rigs 0 and 0 may meet, 3 and 0 may meet, 3 and 3 may not.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a->getUserIndex2() == 0 || a->getUserIndex2() != b->getUserIndex2();
  }
};

// Closest solid hit, skipping triggers and one rig.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
  SolidRay(const btVector3& from, const btVector3& to, int ignoreRig)
      : ClosestRayResultCallback(from, to), ignoreRig_(ignoreRig) {
    // Selects Bullet's GJK cast for convex shapes in place of its default sub-simplex cast; it has
    // to be set before rayTest reads the flags.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_collisionFilterGroup & (groups::StaticTrigger | groups::MovingTrigger)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ignoreRig_ == 0 || object->getUserIndex2() != ignoreRig_;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // Bullet reports a compound's child number in the triangle index field, and gives no shape
    // info for a plain convex object. Each accepted hit overwrites the last, so child_ ends up
    // belonging to the closest one.
    child_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  int ignoreRig_;
  int child_ = -1;
};

bool isTriggerObject(const btCollisionObject* object) {
  // The index is tested before the cast because a body's object carries a PhysicsBody in the same
  // user pointer.
  if (object->getUserIndex() != groups::ColliderObject) return false;
  return static_cast<const PhysicsCollider*>(object->getUserPointer())->isTrigger();
}

ColliderRef refOf(const PhysicsCollider* c) { return {c->id(), c->owner()}; }

}  // namespace

PhysicsWorld::PhysicsWorld(Vec3 gravity) : gravity_(gravity) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps raw pointers to these four parts, so they are built before it and declared
  // ahead of it in the class to outlive it.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(toBt(gravity));
  world_->setForceUpdateAllAabbs(false);  // static colliders update when they move
  filter_ = std::make_unique<RigFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  tracker_ = std::make_unique<TriggerTracker>();
}

PhysicsWorld::~PhysicsWorld() {
  // Wheels hold references to bodies, and leaveWorld calls into the body a solid belongs to, so
  // both run before the bodies are freed.
  wheels_.clear();
  for (auto& c : colliders_) leaveWorld(c.get());
  bodies_.clear();
  colliders_.clear();
}

// --- Bodies ---------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::createBody(const BodySettings& settings, const Pose& origin) {
  bodies_.push_back(std::make_unique<PhysicsBody>(*this, nextBodyId_++, settings, origin));
  return bodies_.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
  if (!body) return;
  // A copy, because destroyWheel unlinks each wheel from the body while the loop runs.
  std::vector<RaycastWheel*> wheels = body->wheels();
  for (RaycastWheel* w : wheels) destroyWheel(w);
  const Pose origin = body->pose();
  for (auto& c : colliders_) {
    // With the body unrotated at (10, 0, 0) and the collider attached at (0, 1, 0), it is left
    // standing at (10, 1, 0).
    if (c->body_ == body) detach(c.get(), origin * c->attachPose_);
  }
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
}

// --- Colliders ------------------------------------------------------------------------------

PhysicsCollider* PhysicsWorld::createCollider(const ShapeDesc& shape, const ColliderSettings& settings,
                                              const Pose& objectPose) {
  colliders_.push_back(std::make_unique<PhysicsCollider>(nextColliderId_++, shape, settings));
  PhysicsCollider* c = colliders_.back().get();
  c->object_ = std::make_unique<btCollisionObject>();
  c->object_->setCollisionShape(c->shape_.get());
  // The pose is set before entering, since Bullet computes the object's first bounds when it is
  // added.
  c->setWorldPose(objectPose);
  enterWorld(c);
  return c;
}

void PhysicsWorld::destroyCollider(PhysicsCollider* collider) {
  if (!collider) return;
  tracker_->forget(collider->id());
  leaveWorld(collider);
  // collectContacts writes through these pointers at the next step, so a destroyed collider must
  // not stay listed.
  std::erase(impulseTouched_, collider);
  std::erase_if(colliders_, [&](const auto& c) { return c.get() == collider; });
}

void PhysicsWorld::attach(PhysicsCollider* c, PhysicsBody* body, const Pose& localPose) {
  if (!c || !body) return;
  // Leaving comes before body_ changes: leaveWorld looks at body_ to decide whether to remove a
  // body part or a standalone object.
  leaveWorld(c);
  c->body_ = body;
  c->rig_ = body->rig();
  c->attachPose_ = localPose;
  if (c->isTrigger()) {
    if (!c->object_) {
      c->object_ = std::make_unique<btCollisionObject>();
      c->object_->setCollisionShape(c->shape_.get());
    }
    c->setWorldPose(body->pose() * localPose);
  } else {
    // A solid part is represented by the body's own object from here on; detach creates a new one
    // when it is needed.
    c->object_.reset();
  }
  enterWorld(c);
}

void PhysicsWorld::detach(PhysicsCollider* c, const Pose& objectPose) {
  if (!c) return;
  leaveWorld(c);
  c->body_ = nullptr;
  c->rig_ = 0;
  if (!c->object_) {
    c->object_ = std::make_unique<btCollisionObject>();
    c->object_->setCollisionShape(c->shape_.get());
  }
  c->setWorldPose(objectPose);
  enterWorld(c);
}

void PhysicsWorld::setLocalPose(PhysicsCollider* c, const Pose& localPose) {
  if (!c || !c->body_) return;
  // Stored even while the collider is disabled, because enterWorld passes it to addSolid on
  // return.
  c->attachPose_ = localPose;
  if (c->isTrigger()) {
    c->setWorldPose(c->body_->pose() * localPose);
  } else if (c->inWorld_) {
    c->body_->moveSolid(c, localPose);
  }
}

void PhysicsWorld::setScale(PhysicsCollider* c, Vec3 scale) {
  if (!c || c->settings_.scale == scale) return;
  rebuild(c, nullptr, scale);
}

void PhysicsWorld::setShape(PhysicsCollider* c, const ShapeDesc& shape) {
  if (!c) return;
  rebuild(c, &shape, c->settings_.scale);
}

// Passing no shape keeps the current description. The tracker is not told about the swap, and
// contacts are only gathered after a step, so leaving and entering in between does not by itself
// end a pair.
void PhysicsWorld::rebuild(PhysicsCollider* c, const ShapeDesc* shape, Vec3 scale) {
  // False only for a solid that is part of a body; that one gets its place back through addSolid
  // and attachPose_.
  const bool standalone = c->object_ != nullptr;
  const Pose objectPose = c->worldPose();
  leaveWorld(c);
  if (shape) c->desc_ = *shape;
  c->settings_.scale = scale;
  c->build();
  if (standalone) {
    c->object_->setCollisionShape(c->shape_.get());
    c->setWorldPose(objectPose);
  }
  enterWorld(c);
}

std::vector<TriggerEvent> PhysicsWorld::endPairs(PhysicsCollider* c) {
  if (!c) return {};
  return tracker_->forgetNow(c->id());
}

void PhysicsWorld::setEnabled(PhysicsCollider* c, bool enabled) {
  if (!c || c->enabled_ == enabled) return;
  // Set before the call below, as enterWorld ignores a disabled collider.
  c->enabled_ = enabled;
  if (enabled) {
    enterWorld(c);
  } else {
    leaveWorld(c);
  }
}

void PhysicsWorld::enterWorld(PhysicsCollider* c) {
  // Repeated calls do nothing, and a disabled collider stays out whatever is done to it, so
  // callers need not check first.
  if (!c->enabled_ || c->inWorld_) return;
  if (c->body_ && !c->isTrigger()) {
    c->body_->addSolid(c, c->attachPose_);
  } else {
    addStandalone(c);
  }
  c->inWorld_ = true;
}

void PhysicsWorld::leaveWorld(PhysicsCollider* c) {
  if (!c->inWorld_) return;
  if (c->body_ && !c->isTrigger()) {
    c->body_->removeSolid(c);
  } else {
    removeStandalone(c);
  }
  c->inWorld_ = false;
}

void PhysicsWorld::addStandalone(PhysicsCollider* c) {
  btCollisionObject* o = c->object_.get();
  // These tags are written again on each entry because attach and detach change the rig. They go
  // in before the object is added, as the pair filter may read them as soon as overlaps are found.
  o->setUserPointer(c);
  o->setUserIndex(groups::ColliderObject);
  o->setUserIndex2(c->rig_);
  int group = groups::Static;
  if (c->isTrigger()) {
    group = c->body_ ? groups::MovingTrigger : groups::StaticTrigger;
    // Bullet still generates contacts for such an object but applies no forces, which is what lets
    // collectContacts see the overlap.
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // An active trigger has its bounds refreshed each step and is still tested against sleeping
    // bodies; Bullet skips pairs in which both objects are inactive.
    o->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Counted as inactive, so the step does not refresh its bounds.
    o->forceActivationState(ISLAND_SLEEPING);
  }
  world_->addCollisionObject(o, group, groups::maskOf(group));
  c->world_ = world_.get();
}

void PhysicsWorld::removeStandalone(PhysicsCollider* c) {
  if (!c->object_) return;
  world_->removeCollisionObject(c->object_.get());
  c->world_ = nullptr;
}

// --- Wheels ---------------------------------------------------------------------------------

RaycastWheel* PhysicsWorld::createWheel(PhysicsBody* body, const WheelSettings& settings) {
  if (!body) return nullptr;
  wheels_.push_back(std::make_unique<RaycastWheel>(*body, settings));
  body->addWheel(wheels_.back().get());
  return wheels_.back().get();
}

void PhysicsWorld::destroyWheel(RaycastWheel* wheel) {
  if (!wheel) return;
  // The body drops its pointer before the wheel is freed.
  wheel->body().removeWheel(wheel);
  std::erase_if(wheels_, [&](const auto& w) { return w.get() == wheel; });
}

// --- Simulation -----------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  ++steps_;
  // Triggers riding a body sit where the body is before it moves, as its solid parts do.
  for (auto& c : colliders_) {
    if (c->body_ && c->isTrigger() && c->inWorld_) c->setWorldPose(c->body_->pose() * c->attachPose_);
  }
  for (auto& body : bodies_) WheelSolver::step(*this, *body, dt);
  // With zero substeps Bullet takes dt as one whole step, without accumulating or interpolating
  // time: 0.02 advances exactly 0.02 seconds.
  world_->stepSimulation(dt, 0);
  collectContacts();
}

void PhysicsWorld::collectContacts() {
  // Only colliders that gathered impulse last step need resetting, which avoids a pass over them
  // all.
  for (PhysicsCollider* c : impulseTouched_) c->impulse_ = 0.0f;
  impulseTouched_.clear();
  tracker_->begin();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = isTriggerObject(o0) || isTriggerObject(o1);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      PhysicsCollider* c0 = colliderAt(o0, p.m_index0);
      PhysicsCollider* c1 = colliderAt(o1, p.m_index1);
      // Skips contacts where either side names no collider, so those add neither trigger pairs nor
      // impulse.
      if (!c0 || !c1) continue;
      if (trigger) {
        // Bullet keeps contact points that are close but still apart. A distance of 0.01 is no
        // touch; 0 or -0.002 is.
        if (p.getDistance() <= 0.0f) tracker_->touch(refOf(c0), refOf(c1));
        continue;
      }
      for (PhysicsCollider* c : {c0, c1}) {
        if (!c->reportsImpulse()) continue;
        // Zero serves as the mark for not listed yet. Impulses of 0, 3 and 2 list the collider
        // twice and sum to 5; the duplicate only repeats the reset.
        if (c->impulse_ == 0.0f) impulseTouched_.push_back(c);
        c->impulse_ += p.getAppliedImpulse();
      }
    }
  }
  events_ = tracker_->finish();
}

// For a body the child index is used directly as a position in its collider list, so that list
// must keep the order of the compound's children. With three solids, index 2 gives the third and
// -1 gives null; a single solid is returned even when the index is out of range.
PhysicsCollider* PhysicsWorld::colliderAt(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == groups::ColliderObject) {
    return static_cast<PhysicsCollider*>(object->getUserPointer());
  }
  if (object->getUserIndex() != groups::BodyObject) return nullptr;
  const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
  const auto& solids = body->colliders();
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) {
    return solids.size() == 1 ? solids.front() : nullptr;
  }
  return solids[childIndex];
}

// --- Queries --------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::raycast(Vec3 from, Vec3 direction, float maxDistance,
                                            const PhysicsBody* ignore) const {
  // A direction this short cannot be normalized reliably, so it counts as a miss.
  if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f) return std::nullopt;
  const Vec3 dir = glm::normalize(direction);
  const btVector3 a = toBt(from);
  const btVector3 b = toBt(from + dir * maxDistance);
  SolidRay ray(a, b, ignore ? ignore->rig() : 0);
  world_->rayTest(a, b, ray);
  if (!ray.hasHit()) return std::nullopt;
  RayHit hit;
  hit.point = fromBt(ray.m_hitPointWorld);
  hit.normal = glm::normalize(fromBt(ray.m_hitNormalWorld));
  // The direction is unit length, so the fraction scales straight to metres: 0.25 of a 40 metre
  // ray is 10.
  hit.distance = ray.m_closestHitFraction * maxDistance;
  // May be null on a valid hit, when the object struck names no collider.
  hit.collider = colliderAt(ray.m_collisionObject, ray.child_);
  return hit;
}

float PhysicsWorld::impulseOn(const PhysicsCollider* collider) const { return collider ? collider->impulse_ : 0.0f; }

}  // namespace physics
