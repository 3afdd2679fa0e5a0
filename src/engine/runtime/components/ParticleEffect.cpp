/*
 * Registers the effect's kind, its playing flag and its colour by name.
 */
#include "platform/ParticleEffect.h"

#include "platform/Registry.h"

void ParticleEffect::describe(ClassBuilder<ParticleEffect>& c) {
  c.field("kind", &ParticleEffect::kind);
  c.field("playing", &ParticleEffect::playing);
  c.field("color", &ParticleEffect::color);
}
