#include "platform/Rigidbody.h"

#include "platform/Registry.h"

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::mass);
  c.field("isKinematic", &Rigidbody::isKinematic);
  c.field("useGravity", &Rigidbody::useGravity);
  c.field("constraints", &Rigidbody::constraints);
}
