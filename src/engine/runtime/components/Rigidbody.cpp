/*
 * Keeps a body's motion in plain fields and passes changes to the physics backend, if one is
 * installed. The setters store first and notify after, so the backend can already read the new
 * value from the body. Results come back through storeSimulated().
 */
#include "platform/Rigidbody.h"

#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace {
void tell(Rigidbody& body, PhysicsBackend::BodyChange what) {
  if (PhysicsBackend* b = PhysicsBackend::current()) b->bodyChanged(body, what);
}
}  // namespace

void Rigidbody::setConstraints(int bits) {
  constraints = bits;
  tell(*this, PhysicsBackend::BodyChange::Constraints);
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  tell(*this, PhysicsBackend::BodyChange::Velocity);
}

void Rigidbody::setAngularVelocity(Vec3 v) {
  angularVelocity_ = v;
  tell(*this, PhysicsBackend::BodyChange::AngularVelocity);
}

void Rigidbody::setCenterOfMass(Vec3 c) {
  centerOfMass_ = c;
  // Marks the centre as chosen explicitly; storeSimulated() updates the centre without setting
  // this.
  centerOfMassSet_ = true;
  tell(*this, PhysicsBackend::BodyChange::CenterOfMass);
}

void Rigidbody::addForce(Vec3 force) { addImpulse(force * Time::fixedDeltaTime()); }

void Rigidbody::addImpulse(Vec3 impulse) {
  if (PhysicsBackend* b = PhysicsBackend::current()) {
    // The backend takes the impulse itself, so velocity_ is not changed here.
    b->addImpulse(*this, impulse);
  } else if (mass > 0.0f && !isKinematic) {
    // An impulse of 10 on mass 2 adds 5. The check above rules out division by zero and leaves
    // kinematic bodies alone.
    velocity_ += impulse / mass;
  }
}

bool Rigidbody::isSleeping() const {
  const PhysicsBackend* b = PhysicsBackend::current();
  // Without a backend a body counts as awake.
  return b && b->isSleeping(*this);
}

void Rigidbody::wakeUp() { tell(*this, PhysicsBackend::BodyChange::Wake); }

void Rigidbody::storeSimulated(Vec3 velocity, Vec3 angularVelocity, Vec3 centerOfMass) {
  // No tell() here, or the backend would be handed its own results as changes.
  velocity_ = velocity;
  angularVelocity_ = angularVelocity;
  centerOfMass_ = centerOfMass;
}

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::mass);
  c.field("isKinematic", &Rigidbody::isKinematic);
  c.field("useGravity", &Rigidbody::useGravity);
  c.field("constraints", &Rigidbody::constraints);
  c.field("drag", &Rigidbody::drag);
  c.field("angularDrag", &Rigidbody::angularDrag);
  // Read back by the driver; a scene may give a starting velocity.
  c.field("velocity", &Rigidbody::velocity_);
  c.field("angularVelocity", &Rigidbody::angularVelocity_);
}
