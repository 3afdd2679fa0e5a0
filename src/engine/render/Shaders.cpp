/*
 * Holds the GLSL sources for meshes, the shadow pass, screen masks, particles and UI quads. The
 * lit and depth shaders share attribute locations and the light transform, so depths from the
 * shadow pass can be compared with those litFragment computes. The mask and UI shaders take pixels
 * from the top left and convert them to clip space themselves.
 */
#include "engine/render/Shaders.h"

namespace Shaders {

// A mat4 attribute fills four locations, so aModel takes 3 to 6 and the normal columns start at 7.
// With aUv.x at 1 and aFreshShade at 0.4, vFresh is 0.4 and litFragment keeps 0.6 of the colour.
const char* const litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;  // x: how fresh the soil is, on terrain tiles
// Per mesh (instanced): its transform, normal matrix columns, colours and pattern.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec3 aNormalX;
layout(location = 8) in vec3 aNormalY;
layout(location = 9) in vec3 aNormalZ;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aColor2;
layout(location = 12) in vec4 aPattern;  // pattern, scale, offset
layout(location = 13) in float aFreshShade;  // how much darker fresh soil is drawn
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightClip;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vPattern;
out float vFresh;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vFresh = aUv.x * aFreshShade;
  vWorld = world.xyz;
  vNormal = mat3(aNormalX, aNormalY, aNormalZ) * aNormal;
  vColor = aColor;
  vColor2 = aColor2;
  vPattern = aPattern;
  vLightClip = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Mixes two colours by pattern, sums ambient and diffuse light, then blends towards the fog colour
// by distance. Pattern 2 is a checkerboard: at p = (1.2, 0, 2.7) the floors add up to 3, and 3 mod
// 2 picks the second colour. The shadow bias grows as light grazes the surface: 0.00075 at a dot
// product of 0.5, never below 0.0004. Variant macros must be defined after the #version line,
// which GLSL wants first.
const char* const litFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightClip;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vPattern;
in float vFresh;
uniform int uLightCount;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform int uShadowLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;

float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }

float patternMix() {
#ifdef NO_PATTERNS
  return 0.0;  // a variant for meshes of plain colour
#endif
  vec3 p = vWorld * vPattern.y + vec3(vPattern.z, 0.0, vPattern.w);
  int pattern = int(vPattern.x + 0.5);
  if (pattern == 1) return step(0.5, fract(p.x + p.y + p.z));
  if (pattern == 2) return mod(floor(p.x) + floor(p.y) + floor(p.z), 2.0);
  if (pattern == 3) return hash(floor(p * 4.0)) * 0.8;
  if (pattern == 4) {
    vec3 f = abs(fract(p) - 0.5);
    return step(0.45, max(f.x, f.z));
  }
  return 0.0;
}

// Each tap compares the four nearest texels and blends them; soft shadows take four such taps
// half a texel apart, a 3x3 tent. A variant each: the software rasteriser runs both sides of
// a branch, even on a uniform.
float shadowFactor(vec3 n, vec3 toLight) {
  vec3 c = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (c.z > 1.0) return 1.0;
  float z = c.z - max(0.0015 * (1.0 - dot(n, toLight)), 0.0004);
#ifdef SOFT_SHADOWS
  float h = 0.5 * uShadowTexel;
  return 0.25 * (texture(uShadowMap, vec3(c.x - h, c.y - h, z)) + texture(uShadowMap, vec3(c.x + h, c.y - h, z)) +
                 texture(uShadowMap, vec3(c.x - h, c.y + h, z)) + texture(uShadowMap, vec3(c.x + h, c.y + h, z)));
#else
  return texture(uShadowMap, vec3(c.xy, z));
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = mix(vColor, vColor2, patternMix());
  albedo.rgb *= 1.0 - vFresh;
  vec3 light = uAmbient;
  // A fixed bound, so that the compiler unrolls the loop and reads each light directly; a
  // variant for scenes of one light, as the software rasteriser runs what a break skips.
#ifdef ONE_LIGHT
  const int lights = 1;
#else
  const int lights = 2;
#endif
  for (int i = 0; i < lights; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = -uLightDir[i];
    float diffuse = max(dot(n, toLight), 0.0);
#ifndef NO_SHADOWS
    if (i == uShadowLight && diffuse > 0.0) diffuse *= shadowFactor(n, toLight);
#endif
    light += uLightColor[i] * diffuse;
  }
  vec3 color = albedo.rgb * light;
  float fog = smoothstep(uFogStart, uFogEnd, distance(vWorld, uCameraPos));
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Must transform positions as litVertex does for vLightClip, or surfaces would shadow themselves
// or miss their shadows.
const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;  // per mesh (instanced)
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// No colour output is needed: the depth is stored without it, and ShadowMap has no colour buffer.
const char* const depthFragment = R"(#version 330 core
void main() {}
)";

// Turns pixels into clip space with y flipped: on an 800 by 600 screen, (400, 150) becomes (0,
// 0.5).
const char* const maskVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, -1.0, 1.0); }
)";

// Dividing by clip w shrinks points with distance: size 0.1 at 800 pixels per metre and w = 4
// gives 20 pixels. The max guards against a w of zero or below. GL_PROGRAM_POINT_SIZE must be
// enabled for gl_PointSize to count.
const char* const particleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uPixelsPerMetre;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  gl_PointSize = clamp(aSize * uPixelsPerMetre / max(gl_Position.w, 0.01), 1.0, 256.0);
  vColor = aColor;
}
)";

// r is 0 at the centre and 1 on the inscribed circle, so the square's corners are discarded.
// Halfway to the edge r is 0.25, which leaves three quarters of the alpha.
const char* const particleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec2 d = gl_PointCoord - 0.5;
  float r = dot(d, d) * 4.0;
  if (r > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r));
}
)";

const char* const uiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLimit;
uniform vec2 uScreen;
out vec2 vUv;
// The same at each corner of a quad: read from one, not interpolated.
flat out vec4 vColor;
flat out vec4 vLimit;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLimit = aLimit;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The clamp keeps filtering inside the quad's own part of a shared texture. For a picture 32
// pixels wide at x = 100 in the 2048 pixel atlas, UiAtlas::place allows 100.5/2048 to 131.5/2048.
const char* const uiFragment = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vLimit;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, clamp(vUv, vLimit.xy, vLimit.zw)) * vColor; }
)";

}  // namespace Shaders
