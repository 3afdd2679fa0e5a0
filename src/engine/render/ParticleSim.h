#pragma once
// A small particle emitter simulated on the CPU: dust clouds and sparks.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderScene.h"

struct ParticlePreset {
  float rate = 40;         // particles per second while emitting
  float life = 1.5f;       // seconds
  Vec3 velocity{0, 1, 0};  // metres per second at birth
  float spread = 1.0f;     // random extra speed, metres per second, each axis
  float gravity = -1.0f;   // metres per second squared along Y
  float startSize = 0.3f;  // metres
  float endSize = 1.2f;
  Color startColor{0.6f, 0.5f, 0.35f, 0.7f};
  Color endColor{0.6f, 0.5f, 0.35f, 0.0f};

  // "dust" (the default) or "sparks".
  static ParticlePreset named(const std::string& name);
};

class ParticleSim {
 public:
  explicit ParticleSim(ParticlePreset preset = {}) : preset_(preset) {}

  void setPreset(const ParticlePreset& preset) { preset_ = preset; }
  // Emitting births particles at the origin; switching off lets the living ones die out.
  void setEmitting(bool on) { emitting_ = on; }
  bool emitting() const { return emitting_; }

  // Advances by dt seconds with the emitter at `origin` (world space).
  void update(float dt, const Vec3& origin);
  // Appends the living particles for drawing.
  void collect(std::vector<ParticleDraw>& out) const;
  size_t alive() const { return particles_.size(); }
  void clear() { particles_.clear(); }

 private:
  struct Particle {
    Vec3 position, velocity;
    float age = 0;
  };
  float random();  // -1...1

  ParticlePreset preset_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float pending_ = 0;  // fraction of a particle owed to the next update
  uint32_t seed_ = 0x9e3779b9u;
};
