/*
 * Refreshes a soil readout on a timer and formats it as one line. Each refresh looks up the
 * terrain, stores the dug share of the outline in outlineDug, then has text() build the line from
 * that field and the terrain's volumes.
 */
#include "sandbox/SoilReadout.h"

#include <cstdio>

#include "platform/DeformableTerrain.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

void SoilReadout::update() {
  sinceShown_ += Time::deltaTime();
  // sinceShown_ starts at 1, past this limit, so the first update refreshes without waiting half a
  // second.
  if (sinceShown_ < 0.5f) return;
  sinceShown_ = 0.0f;
  if (const DeformableTerrain* ground = SceneObject::findObjectOfType<DeformableTerrain>())
    outlineDug = ground->dugFraction(outlineMin.x, outlineMin.y, outlineMax.x, outlineMax.y, depth);
  if (label) label->text = text();
}

std::string SoilReadout::text() const {
  const DeformableTerrain* ground = SceneObject::findObjectOfType<DeformableTerrain>();
  if (!ground) return "no ground to dig";
  char line[160];
  // Adding 0.5 before the cast rounds to the nearest percent: 0.426 gives 43.1, shown as 43.
  std::snprintf(line, sizeof line, "DUG %.2f m3   CARRIED %.2f m3   DUMPED %.2f m3   TRENCH %d%%", ground->dugVolume,
                ground->carriedVolume, ground->dumpedVolume, int(outlineDug * 100.0f + 0.5f));
  return line;
}

void SoilReadout::describe(ClassBuilder<SoilReadout>& c) {
  c.field("label", &SoilReadout::label)
      .field("outlineMin", &SoilReadout::outlineMin)
      .field("outlineMax", &SoilReadout::outlineMax)
      .field("depth", &SoilReadout::depth)
      .field("outlineDug", &SoilReadout::outlineDug);
  c.op("text", &SoilReadout::text);
}
