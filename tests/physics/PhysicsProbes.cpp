/*
 * Holds the probes' shared records and registers the probe types with a game; registering also
 * empties the records, so nothing carries over from an earlier test.
 */
#include "PhysicsProbes.h"

std::vector<std::string> TriggerLog::lines;
int ChunkProbe::created = 0;
std::vector<std::string> ChunkProbe::detached;
std::vector<std::string> WallProbe::detached;

void registerPhysicsProbes(Registry& r) {
  r.add<TriggerLog>("TriggerLog");
  r.add<ChunkProbe>("ChunkProbe");
  r.add<WallProbe>("WallProbe");
  TriggerLog::lines.clear();
  ChunkProbe::created = 0;
  ChunkProbe::detached.clear();
  WallProbe::detached.clear();
}

std::vector<std::string> squeezed(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    // Only neighbours are compared: A, A, B, A becomes A, B, A.
    if (out.empty() || out.back() != l) out.push_back(l);
  }
  return out;
}
