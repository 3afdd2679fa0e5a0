#pragma once
// What each graphics quality level costs: the game uses levels 0 (low), 3 (medium), 5 (high).

struct QualityProfile {
  int level = 3;
  bool shadows = true;        // the shadow-casting light really casts shadows
  int shadowMapSize = 1024;   // texels per side
  float shadowDistance = 60;  // metres around the camera covered by the shadow map
  int shadowFilterTaps = 1;   // 0: one filtered tap; 1: soft, four (a 3x3 tent)
  int msaaSamples = 2;        // 1 = no anti-aliasing
  float drawDistance = 300;   // metres; farther objects are not drawn, fog hides the edge

  // The profile of a level; levels between the named ones take the nearest lower one,
  // out-of-range levels are clamped into 0...5. Software: for a rasteriser on the CPU.
  static QualityProfile forLevel(int level, bool software = false);
};
