#pragma once
// Bounds on what the game reads from files, scripts and the driver. The README's "Limits"
// section lists them; raising one needs a look at what it protects.

#include <cstddef>

namespace Limits {
// Levels of JSON nesting, and of an object hierarchy built from a scene file. The deepest
// real scene nests about 30; walks of untrusted data stay far from the stack's end.
constexpr int kMaxNestingDepth = 256;
// Bytes in one driver or script line.
constexpr size_t kMaxLineBytes = size_t(64) << 20;
// Frames one "frames" or "seconds" command may run.
constexpr long kMaxFrames = 10'000'000;
// Bytes in a scene or prefab file.
constexpr size_t kMaxSceneFileBytes = size_t(64) << 20;
}  // namespace Limits
