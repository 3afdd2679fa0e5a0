#include "engine/render/QualityProfile.h"

#include <algorithm>

QualityProfile QualityProfile::forLevel(int level, bool software) {
  QualityProfile q;
  q.level = std::clamp(level, 0, 5);
  if (q.level < 3) {
    q.shadows = false;
    q.shadowMapSize = 512;
    q.shadowDistance = 40;
    q.shadowFilterTaps = 0;
    q.msaaSamples = 1;
    q.drawDistance = 150;
  } else if (q.level < 5) {
    q.shadows = true;
    q.shadowMapSize = 1024;
    q.shadowDistance = 60;
    q.shadowFilterTaps = 0;
    q.msaaSamples = 1;  // the default level stays quick on software GL; high keeps multisampling
    q.drawDistance = 300;
  } else {
    q.shadows = true;
    q.shadowMapSize = 2048;
    q.shadowDistance = 90;
    q.shadowFilterTaps = 1;
    q.msaaSamples = 4;
    q.drawDistance = 600;
  }
  if (software) {
    // On the CPU every sample is shaded and every shadow texel cleared and drawn again while
    // the machine moves: no multisampling, and at most the medium level's shadow map.
    q.msaaSamples = 1;
    q.shadowMapSize = std::min(q.shadowMapSize, 1024);
    q.shadowDistance = std::min(q.shadowDistance, 60.0f);
  }
  return q;
}
