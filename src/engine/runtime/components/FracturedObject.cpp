/*
 * Registers the chunks, the impulse that belongs to breaking, and the mass, component, delay and
 * keep settings for the chunks.
 */
#include "platform/FracturedObject.h"

#include "platform/Registry.h"

void FracturedObject::describe(ClassBuilder<FracturedObject>& c) {
  c.field("chunks", &FracturedObject::chunks);
  c.field("breakImpulse", &FracturedObject::breakImpulse);
  c.field("removeDelay", &FracturedObject::removeDelay);
  c.field("keepChunks", &FracturedObject::keepChunks);
  c.field("chunkMass", &FracturedObject::chunkMass);
  c.field("chunkComponent", &FracturedObject::chunkComponent);
}
