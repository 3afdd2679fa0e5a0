/*
 * Moves, retires and births the particles of one emitter, then turns them into draw records. Each
 * update ages the living ones first and adds new ones afterwards, so newborns start exactly at the
 * origin.
 */
#include "engine/render/ParticleSim.h"

#include <algorithm>

namespace {
constexpr size_t kMaxParticles = 2000;
}

ParticlePreset ParticlePreset::named(const std::string& name) {
  ParticlePreset p;
  if (name == "sparks") {
    p.rate = 120;
    p.life = 0.5f;
    p.velocity = {0, 2.5f, 0};
    p.spread = 3.0f;
    p.gravity = -9.8f;
    p.startSize = 0.06f;
    p.endSize = 0.03f;
    p.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    p.endColor = {1.0f, 0.3f, 0.05f, 0.0f};
  }
  return p;
}

float ParticleSim::random() {
  // An xorshift step: the state must never be zero, or it would stay zero.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return float(seed_) / 2147483648.0f - 1.0f;
}

void ParticleSim::update(float dt, const Vec3& origin) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += preset_.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= preset_.life; });
  if (!emitting_) return;
  // At 40 per second and 1/60 s steps, 0.67 is owed per update, so the second update births one
  // and carries 0.33.
  pending_ += preset_.rate * dt;
  while (pending_ >= 1.0f && particles_.size() < kMaxParticles) {
    pending_ -= 1.0f;
    const Vec3 jitter(random(), random(), random());
    particles_.push_back({origin, preset_.velocity + jitter * preset_.spread, 0.0f});
  }
  // While the pool is full, the debt must not grow into a burst.
  pending_ = std::min(pending_, 1.0f);
}

void ParticleSim::collect(std::vector<ParticleDraw>& out) const {
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / preset_.life, 0.0f, 1.0f);
    out.push_back({p.position, preset_.startSize + (preset_.endSize - preset_.startSize) * t,
                   preset_.startColor + (preset_.endColor - preset_.startColor) * t});
  }
}
