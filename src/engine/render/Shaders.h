#pragma once
// GLSL sources of the renderer's programs.

namespace Shaders {

extern const char* const litVertex;    // meshes: world position, normal, light-space position
extern const char* const litFragment;  // two directional lights, shadow map, patterns, fog
extern const char* const depthVertex;  // shadow pass
extern const char* const depthFragment;
extern const char* const maskVertex;      // screen rectangles in pixels, at the nearest depth
extern const char* const particleVertex;  // camera-facing round points
extern const char* const particleFragment;
extern const char* const uiVertex;  // screen-space quads in pixels
extern const char* const uiFragment;

}  // namespace Shaders
