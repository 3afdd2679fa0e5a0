#pragma once
// The shape of the "heightfield" mesh, shared by the renderer and the physics so that what
// is drawn is what the wheels roll on.

// Height in 0...1 at (u, v) in 0...1 across the field; smooth rolling hills.
float terrainHeight(float u, float v);
