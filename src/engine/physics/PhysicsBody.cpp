/*
 * Wraps a Bullet rigid body whose compound shape is built around the centre of mass, while callers
 * speak in the frame of the object. pose() and setPose() convert between the two, and
 * rebuildShape() shifts the parts by the same offset. The wanted state lives in settings_, and
 * updateMassProps(), applyFactors() and readd() carry it over to Bullet. Whatever moves the centre
 * of mass reads pose() first, then changes and rebuilds, then sets the pose again, so the object
 * stays where it was. The body enters the world in its constructor and leaves it in its
 * destructor, so the world must outlive it.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics {

namespace {

// Bullet takes a mass of zero to mean an immovable body, so a dynamic one needs a positive floor.
constexpr float MinMass = 1e-3f;
// Below these speeds (m/s, rad/s) for two seconds a body goes to sleep.
constexpr float SleepLinear = 0.05f;
constexpr float SleepAngular = 0.05f;

// A set bit gives factor 0 on its axis: with position bits 2, 4 and 8, the value 10 freezes x and
// z and yields (0, 1, 0).
btVector3 axisFactors(int bits, int xBit, int yBit, int zBit) {
  return btVector3((bits & xBit) ? 0.0f : 1.0f, (bits & yBit) ? 0.0f : 1.0f, (bits & zBit) ? 0.0f : 1.0f);
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, int id, const BodySettings& settings, const Pose& origin)
    : world_(world), id_(id), rig_(id), settings_(settings) {
  // Only NaN differs from itself. It is caught separately because std::max(NaN, MinMass) would
  // return the NaN.
  settings_.mass = settings_.mass == settings_.mass ? std::max(settings_.mass, MinMass) : MinMass;
  shape_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(settings_.mass, nullptr, shape_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(groups::BodyObject);
  body_->setUserIndex2(rig_);
  body_->setSleepingThresholds(SleepLinear, SleepAngular);
  body_->setWorldTransform(toBt(origin));
  // Bullet derives a kinematic body's speed from the gap between these two transforms, so they
  // start out equal.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  updateMassProps();
  applyFactors();
  setDrag(settings_.drag, settings_.angularDrag);
  // Comes last, because Bullet sorts a body by its flags on entry and updateMassProps() has to
  // settle those first.
  readd();
}

// Runs before the members are freed, so the world never holds a dead pointer.
PhysicsBody::~PhysicsBody() { world_.bullet().removeRigidBody(body_.get()); }

// --- Pose and motion ------------------------------------------------------------------------

Pose PhysicsBody::pose() const {
  // Bullet's transform sits at the centre of mass. With com_ (0, 1, 0) and an unturned body at (0,
  // 5, 0), the object's origin is (0, 4, 0).
  const Pose com = fromBt(body_->getWorldTransform());
  return com * Pose{-com_, Quat(1, 0, 0, 0)};
}

// For a small kinematic move the old interpolation transform is left alone, so Bullet sees a speed
// and the body pushes what it meets. A dynamic body keeps its linear velocity through a teleport.
void PhysicsBody::setPose(const Pose& origin) {
  const btTransform t = toBt(origin * Pose{com_, Quat(1, 0, 0, 0)});
  const btTransform before = body_->getWorldTransform();
  body_->setWorldTransform(t);
  if (!settings_.kinematic || isJump(before, t)) {
    // A teleport: no speed is made up from the jump.
    body_->setInterpolationWorldTransform(t);
    body_->setLinearVelocity(settings_.kinematic ? btVector3(0, 0, 0) : body_->getLinearVelocity());
    body_->activate(true);
  }
  // Refreshes the broadphase box now, so queries made before the next step find the body in its
  // new place.
  world_.bullet().updateSingleAabb(body_.get());
}

bool PhysicsBody::isJump(const btTransform& from, const btTransform& to) {
  constexpr float MaxStepMove = 2.0f;  // metres a kinematic body moves in one step
  constexpr float MaxStepTurn = 0.8f;  // radians
  if (from.getOrigin().distance(to.getOrigin()) > MaxStepMove) return true;
  // 0.8 radians is about 46 degrees. Either limit is enough: a 2.5 m move without any turn is a
  // jump, a 1.5 m move is not.
  return from.getRotation().angleShortestPath(to.getRotation()) > MaxStepTurn;
}

Vec3 PhysicsBody::velocity() const { return fromBt(body_->getLinearVelocity()); }

// Values that are not finite are ignored. The factor strips frozen axes, so (3, 4, 0) with x
// frozen becomes (0, 4, 0). A zero velocity does not wake a sleeping body.
void PhysicsBody::setVelocity(Vec3 v) {
  if (!allFinite(v)) return;
  body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
  if (glm::length(v) > 0.0f) body_->activate(true);
}

Vec3 PhysicsBody::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }

void PhysicsBody::setAngularVelocity(Vec3 w) {
  if (!allFinite(w)) return;
  body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
  if (glm::length(w) > 0.0f) body_->activate(true);
}

void PhysicsBody::addImpulse(Vec3 impulse, Vec3 worldPoint) {
  if (settings_.kinematic || !allFinite(impulse) || !allFinite(worldPoint)) return;
  body_->activate(true);
  // Bullet wants the point relative to the centre of mass: an impulse through that centre only
  // pushes, one beside it also turns the body.
  body_->applyImpulse(toBt(impulse), toBt(worldPoint) - body_->getCenterOfMassPosition());
}

// A kinematic body never reports sleep, since updateMassProps() turns deactivation off for it.
bool PhysicsBody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::wake() { body_->activate(true); }

// --- Settings -------------------------------------------------------------------------------

void PhysicsBody::setMass(float kilograms) {
  // On a kinematic body the mass is only stored, and takes effect once the body becomes dynamic.
  settings_.mass = kilograms == kilograms ? std::max(kilograms, MinMass) : MinMass;
  updateMassProps();
  applyFactors();
}

void PhysicsBody::setKinematic(bool kinematic) {
  if (kinematic == settings_.kinematic) return;
  settings_.kinematic = kinematic;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  updateMassProps();
  applyFactors();
  // Group and mask are fixed when a body enters the world, so a change of kind needs a new entry.
  readd();
}

void PhysicsBody::setGravity(bool on) {
  settings_.gravity = on;
  body_->setGravity(on ? toBt(world_.gravity()) : btVector3(0, 0, 0));
  // Without this a sleeping body would hang in place after gravity is turned on.
  body_->activate(true);
}

void PhysicsBody::setDrag(float linearPerSecond, float angularPerSecond) {
  // Bullet keeps (1 - d)^t of the velocity after t seconds.
  const auto fraction = [](float perSecond) {
    // A drag of 0.5 gives 0.393, so after 2 seconds 0.607 squared, or 0.368, of the speed is left,
    // which is exp(-1). Negative and NaN drags give none.
    return perSecond > 0.0f ? 1.0f - std::exp(-std::min(perSecond, 50.0f)) : 0.0f;
  };
  settings_.drag = linearPerSecond;
  settings_.angularDrag = angularPerSecond;
  body_->setDamping(fraction(linearPerSecond), fraction(angularPerSecond));
}

void PhysicsBody::setConstraints(int bits) {
  settings_.constraints = bits & Freeze::All;
  applyFactors();
  // A body that fell asleep while frozen has to be woken to use its new freedom.
  body_->activate(true);
}

void PhysicsBody::setCenterOfMass(Vec3 local) {
  if (!allFinite(local)) return;
  // Must be read while com_ still has its old value. Otherwise the object would jump by the
  // difference between the two centres.
  const Pose origin = pose();
  com_ = local;
  comSet_ = true;
  rebuildShape();
  setPose(origin);
}

void PhysicsBody::resetCenterOfMass() {
  const Pose origin = pose();
  comSet_ = false;
  com_ = automaticCenter();
  rebuildShape();
  setPose(origin);
}

void PhysicsBody::setRig(int rigId) {
  if (rigId == rig_) return;
  rig_ = rigId;
  body_->setUserIndex2(rig_);
  readd();  // pairs filtered under the old rig must be looked at again
}

// --- Parts ----------------------------------------------------------------------------------

void PhysicsBody::addSolid(PhysicsCollider* collider, const Pose& localPose) {
  const Pose origin = pose();
  // solids_, solidPoses_ and the children of the compound shape run in the same order, and
  // moveSolid() relies on one index for all three.
  solids_.push_back(collider);
  solidPoses_.push_back(localPose);
  if (!comSet_) com_ = automaticCenter();
  rebuildShape();
  setPose(origin);
}

void PhysicsBody::removeSolid(PhysicsCollider* collider) {
  const auto it = std::find(solids_.begin(), solids_.end(), collider);
  if (it == solids_.end()) return;
  const Pose origin = pose();
  // The pose goes first, because erasing from solids_ invalidates the iterator that gives the
  // index.
  solidPoses_.erase(solidPoses_.begin() + (it - solids_.begin()));
  solids_.erase(it);
  if (!comSet_) com_ = automaticCenter();
  rebuildShape();
  setPose(origin);
}

void PhysicsBody::moveSolid(PhysicsCollider* collider, const Pose& localPose) {
  const auto it = std::find(solids_.begin(), solids_.end(), collider);
  if (it == solids_.end()) return;
  const int index = static_cast<int>(it - solids_.begin());
  solidPoses_[index] = localPose;
  // Goes from the centre of mass to the object frame, then to the solid, then to its shape. With
  // com_ (0, 1, 0) and a solid at (0, 3, 0) without offset, the child sits at (0, 2, 0). The
  // centre of mass itself is not worked out again here.
  const Pose child = Pose{-com_, Quat(1, 0, 0, 0)} * localPose * collider->shapeOffset();
  shape_->updateChildTransform(index, toBt(child), true);
  // A moving part keeps the body awake, so that its new place is looked at.
  if (!settings_.kinematic) body_->activate(true);
  world_.bullet().updateSingleAabb(body_.get());
}

void PhysicsBody::removeWheel(RaycastWheel* wheel) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), wheel), wheels_.end());
}

void PhysicsBody::rebuildShape() {
  while (shape_->getNumChildShapes() > 0) shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
  for (std::size_t i = 0; i < solids_.size(); ++i) {
    const Pose child = Pose{-com_, Quat(1, 0, 0, 0)} * solidPoses_[i] * solids_[i]->shapeOffset();
    shape_->addChildShape(toBt(child), &solids_[i]->bulletShape());
  }
  shape_->recalculateLocalAabb();
  updateMassProps();
  applyFactors();
  world_.bullet().updateSingleAabb(body_.get());
}

void PhysicsBody::updateMassProps() {
  if (settings_.kinematic) {
    // A zero mass makes Bullet set the static flag, which the next statement clears again so that
    // the body counts as kinematic only.
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    body_->setCollisionFlags((body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
    // Keeps the body awake, so that moves made by its object are picked up at each step.
    body_->setActivationState(DISABLE_DEACTIVATION);
    return;
  }
  body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT &
                           ~btCollisionObject::CF_STATIC_OBJECT);
  // A plain setActivationState() cannot leave DISABLE_DEACTIVATION, so a body turned dynamic would
  // never sleep without the forced call.
  if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
  btVector3 inertia(0, 0, 0);
  // A cube of side 1 has inertia m / 6 about each axis, so 12 kg gives 2. Zero inertia would mean
  // to Bullet that the body cannot turn.
  if (shape_->getNumChildShapes() > 0) {
    shape_->calculateLocalInertia(settings_.mass, inertia);
  } else {
    // A body without colliders still turns like a one-metre box.
    inertia = btVector3(1, 1, 1) * (settings_.mass / 6.0f);
  }
  body_->setMassProps(settings_.mass, inertia);
  // Set after the mass, because Bullet stores gravity as a force worked out from it.
  body_->setGravity(settings_.gravity ? toBt(world_.gravity()) : btVector3(0, 0, 0));
  body_->updateInertiaTensor();
}

void PhysicsBody::applyFactors() {
  const int bits = settings_.constraints;
  const btVector3 linear = axisFactors(bits, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ);
  const btVector3 angular = axisFactors(bits, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
  body_->setLinearFactor(linear);
  body_->setAngularFactor(angular);
  // A frozen axis stops at once.
  body_->setLinearVelocity(body_->getLinearVelocity() * linear);
  body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void PhysicsBody::readd() {
  btDiscreteDynamicsWorld& w = world_.bullet();
  // The constructor also comes through here, when the body is not in the world yet.
  if (body_->isInWorld()) w.removeRigidBody(body_.get());
  const int group = settings_.kinematic ? groups::Kinematic : groups::Dynamic;
  w.addRigidBody(body_.get(), group, groups::maskOf(group));
  // addRigidBody resets gravity to the world's.
  body_->setGravity(settings_.gravity ? toBt(world_.gravity()) : btVector3(0, 0, 0));
}

// Averages the centres of the parts' bounding boxes in the object frame, weighted by box volume:
// volume 1 at x = 0 and volume 3 at x = 4 give x = 3. Without solids the result is the origin.
Vec3 PhysicsBody::automaticCenter() const {
  Vec3 sum(0.0f);
  float weight = 0.0f;
  for (std::size_t i = 0; i < solids_.size(); ++i) {
    btVector3 lo, hi;
    const Pose shapePose = solidPoses_[i] * solids_[i]->shapeOffset();
    solids_[i]->bulletShape().getAabb(toBt(shapePose), lo, hi);
    const btVector3 e = hi - lo;
    // The floor lets a flat or empty shape still count a little and keeps the division below
    // defined.
    const float volume = std::max(e.x() * e.y() * e.z(), 1e-9f);
    sum += fromBt((lo + hi) * 0.5f) * volume;
    weight += volume;
  }
  return weight > 0.0f ? sum / weight : Vec3(0.0f);
}

}  // namespace physics
