/*
 * Counts the soil added to a box and scales a surface object to match once a frame.
 */
#include "sandbox/SoilBin.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/SceneObject.h"

bool SoilBin::below(Vec3 point) const {
  // In the bin's own frame the test also holds for a turned or tilted bin. There is no upper limit
  // on height: with size.y 0.8, anything from -0.4 up counts.
  const Vec3 p = object().inverseTransformPoint(point);
  return std::abs(p.x) <= size.x * 0.5f && std::abs(p.z) <= size.z * 0.5f && p.y >= -size.y * 0.5f;
}

// Heaped above the rim the surface stops rising; the volume still counts it all.
void SoilBin::add(float v) {
  if (v > 0.0f && std::isfinite(v)) volume += v;
}

void SoilBin::lateUpdate() {
  if (!surface) return;
  // With a capacity of 4, a volume of 1 gives 0.25; a capacity of zero shows as empty.
  const float full = capacity > 0.0f ? std::clamp(volume / capacity, 0.0f, 1.0f) : 0.0f;
  surface->setActive(full > 0.001f);
  Vec3 s = surface->localScale();
  s.y = std::max(full, 0.01f);
  surface->setLocalScale(s);
}

void SoilBin::describe(ClassBuilder<SoilBin>& c) {
  c.field("size", &SoilBin::size)
      .field("capacity", &SoilBin::capacity)
      .field("surface", &SoilBin::surface)
      .field("volume", &SoilBin::volume);
}
