// Shader sources of the scene renderer (GLSL 3.30, kept to what GLES 3.0 also has).
#pragma once

namespace thumparo::scene_shaders {

// Shader kinds as the surface shader tells them apart.
inline constexpr int kToon = 0;
// The surface shader compares uKind with bare numbers, so a value changed here must be changed
// there too. This kind shows colour times texture with no lighting, but takes the full haze.
inline constexpr int kUnlit = 1;
// Scrolls the texture by uTime and mixes it half and half with a second sample at 0.6 of the
// scale, moving the other way. The ripples change only the colour; the alpha comes from the first
// sample.
inline constexpr int kWater = 2;
// Has no branch of its own in the shader: it falls through to the same soft lighting as kToon.
// What makes a batch see-through is `blended` in its key, which sets its place in the order,
// together with the alpha of colour times texture.
inline constexpr int kTransparent = 3;
// Returns before any lighting and uses the texture coordinates only as a distance r from the
// disc's middle, 0 there and 1 at the rim. The cover is 1.35 in the middle, clamped to 1, about
// 0.68 at r = 0.5 and 0 at the rim. It is then scaled by the instance's alpha and by what the fog
// leaves, so at the fog's end the shadow is gone.
inline constexpr int kBlobShadow = 4;
// Takes the brighter of two drifting samples and adds a glow, with no key light. Its haze strength
// is 0.35, so even at the fog's end it keeps 65% of its own colour.
inline constexpr int kLava = 5;
// Ignores the key, fill and rim colours, so before the haze it looks the same under every sky:
// 0.42 of its colour in the shade, 1.1 times it, capped at 1, in the light. Edges seen side-on
// drop to 0.6 of that. Half of its colour survives the full haze.
inline constexpr int kHazard = 6;

// Builds one triangle from gl_VertexID alone: the corners (-1, -1), (3, -1) and (-1, 3) cover the
// whole screen without a seam. z and w are both 1, which puts it at depth 1. vFar is the matching
// world point on the far plane; the fragment shader subtracts the eye and normalizes per pixel,
// since a direction normalized at the corners would not interpolate correctly.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vFar = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Drawn after the opaque surfaces at the far plane, so it only shades the pixels nothing covers.
// The bottom colour sits on the horizon (and below it, where the far track's haze turns to it)
// and shades into the top colour by about 35 degrees up.
inline constexpr const char* kSkyFragment = R"(#version 330 core
precision mediump float;
in vec3 vFar;
uniform vec3 uEye;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 outColor;
void main() {
  float up = normalize(vFar - uEye).y;
  float t = smoothstep(0.0, 0.6, up);
  outColor = vec4(mix(uBottom.rgb, uTop.rgb, t), 1.0);
}
)";

// Slots 0 to 2 come from the mesh, 3 to 8 from the instance; SceneRenderer's BindInstances sets
// the latter by number, so the two must agree. The cross products give a normal that is right in
// direction but not in length, so the fragment shader normalizes it. With a scale of (2, 1, 1) the
// normal (1, 1, 0) becomes (1, 2, 0), leaning away from the stretched axis as it should. A scale
// of 0 on one axis, which has no inverse, still works for a normal along that axis.
inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aShadow;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The adjugate turns normals right under any scale, at a fraction of an inverse's cost.
  mat3 m = mat3(model);
  vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vShadow = aShadow;
  gl_Position = uViewProjection * world;
}
)";

// The lighting and haze follow scene_light.h, which works out the uniforms from the level's sky
// and fog.
inline constexpr const char* kSurfaceFragment = R"(#version 330 core
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform int uKind;
uniform bool uTwoSided;
uniform sampler2D uTexture;
uniform vec4 uTiling;  // scale, offset
uniform float uTime;
uniform vec3 uCamera;
uniform vec3 uLight;   // towards the light
uniform vec3 uKey;
uniform vec3 uFill;
uniform vec3 uRim;
uniform vec3 uOcclusion;
uniform float uReflection;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform vec4 uFogColor;
uniform vec3 uFog;     // enabled, start, end
out vec4 outColor;

// The sky's colour along a unit direction, as the sky draws it.
vec3 SkyAlong(vec3 unit) {
  return mix(uSkyBottom, uSkyTop, smoothstep(0.0, 0.6, unit.y));
}

float FogAmount(float d) {
  return uFog.x < 0.5 ? 0.0 : smoothstep(uFog.y, max(uFog.z, uFog.y + 0.001), d);
}

// Towards the fog colour, and deeper in the haze towards the sky behind, which it reaches at the
// fog's end, for a surface `d` away along the unit `away`. `strength` below 1 lets a glowing or
// warning surface show through.
vec3 Hazed(vec3 color, float strength, vec3 away, float d) {
  if (uFog.x < 0.5) return color;
  float f = FogAmount(d);
  return mix(color, mix(uFogColor.rgb, SkyAlong(away), f * f), f * strength);
}

// No discard anywhere: the depth test runs before the shading, so hidden pixels cost nothing.
void main() {
  if (uKind == 4) {
    // The soft shadow under a figure, blended: a dark core where it touches the ground in a wide
    // penumbra, fading with the figure into the haze.
    float r = length(vUv - vec2(0.5)) * 2.0;
    float cover = 0.85 * (1.0 - smoothstep(0.3, 1.0, r)) + 0.5 * (1.0 - smoothstep(0.0, 0.5, r));
    float f = FogAmount(length(vWorld - uCamera));
    outColor = vec4(uOcclusion * vColor.rgb, min(cover, 1.0) * vColor.a * (1.0 - f));
    return;
  }
  vec3 away = vWorld - uCamera;
  float d = max(length(away), 1e-4);
  away /= d;
  vec3 toCamera = -away;
  vec3 n = normalize(vNormal);
  if (uTwoSided && dot(n, toCamera) < 0.0) n = -n;
  vec2 uv = vUv * uTiling.xy + uTiling.zw;
  if (uKind == 2) uv += uTime * vec2(0.02, 0.06);
  vec4 tex = texture(uTexture, uv);
  vec4 base = vColor * tex;
  vec3 color;
  float fog = 1.0;
  if (uKind == 1) {
    color = base.rgb;
  } else if (uKind == 2) {
    // Water: a second, slower layer of ripples and a glint where the light catches it.
    vec4 ripple = texture(uTexture, vUv * uTiling.xy * 0.6 - uTime * vec2(0.015, 0.035));
    color = vColor.rgb * mix(tex.rgb, ripple.rgb, 0.5);
    float glint = pow(max(dot(reflect(-uLight, n), toCamera), 0.0), 24.0);
    color += vec3(0.35) * glint + vec3(0.08) * smoothstep(0.6, 1.0, ripple.r);
  } else if (uKind == 5) {
    // Lava: two sheets of crust drifting across each other, the molten seams between them
    // glowing and the glow breathing in slow waves along the pool.
    vec3 drift = texture(uTexture, uv + uTime * vec2(0.025, 0.09)).rgb;
    vec3 across = texture(uTexture, uv * 0.7 + vec2(0.37, 0.11) - uTime * vec2(0.04, 0.05)).rgb;
    vec3 molten = max(drift, across);
    float pulse = 0.5 + 0.5 * sin(uTime * 2.6 - (vWorld.z + vWorld.x) * 0.45);
    color = vColor.rgb * molten * (1.05 + 0.3 * pulse);
    color += vec3(1.0, 0.42, 0.08) * (0.12 + 0.18 * pulse) * smoothstep(0.3, 0.9, molten.g);
    fog = 0.35;
  } else {
    float ndl = dot(n, uLight);
    float facing = max(dot(n, toCamera), 0.0);
    if (uKind == 6) {
      // A warning colour: deep shade and full light, darker where it turns from the eye.
      float lit = smoothstep(-0.02, 0.14, ndl);
      color = mix(base.rgb * 0.42, min(base.rgb * 1.1, vec3(1.0)), lit);
      color *= 1.0 - 0.4 * smoothstep(0.5, 0.95, 1.0 - facing);
      fog = 0.5;
    } else {
      // A soft key light: the shade colour wraps a little way round into the lit side.
      float lit = smoothstep(-0.3, 0.25, ndl);
      color = mix(vShadow.rgb * tex.rgb, base.rgb * uKey, lit);
      // The sky's light on what faces up, most where the key light does not reach.
      color += uFill * (0.5 + 0.5 * n.y) * (1.0 - 0.6 * lit);
      // Level surfaces (the track, tops) mirror the sky, the more the flatter they are seen;
      // the rest take a broad sheen and a rim in the horizon's colour, so figures read round and
      // stand out. Floors seen at a glance get no rim, or the far track would wash out.
      // Powers by hand: the software renderer's pow() is an exp() and a log() a pixel.
      float level = smoothstep(0.5, 0.9, n.y);
      float glance = 1.0 - facing;
      float glance3 = glance * glance * glance;
      if (level > 0.0) {
        float fresnel = 0.08 + 0.92 * glance3 * glance * glance;
        color = mix(color, SkyAlong(reflect(away, n)), uReflection * level * fresnel);
      }
      if (level < 1.0) {
        float sheen = max(dot(n, normalize(uLight + toCamera)), 0.0);
        sheen *= sheen;
        sheen *= sheen;
        sheen *= sheen;
        sheen *= sheen;
        float rim = glance3 * (1.0 - abs(n.y));
        color += ((0.1 * lit) * sheen * uKey + uRim * rim * (0.4 + 0.6 * lit)) * (1.0 - level);
      }
    }
  }
  outColor = vec4(Hazed(color, fog, away, d), base.a);
}
)";

// The corners arrive already in world space, so there is no model matrix. vWorld is passed on only
// for the haze's distance and direction. The locations match the attributes set up in
// SceneRenderer's Initialize().
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The haze must stay equal to Hazed() in the surface shader at strength 1, or quads would stand
// out from surfaces at the same distance. With fog from 20 to 60, a quad at 40 gets f = 0.5: half
// its colour goes to a haze made of three quarters fog colour and one quarter sky. The 0.001 keeps
// smoothstep's edges apart, as equal edges are undefined. Alpha is left alone, and texels below
// 0.004, about one step of 255, are dropped as invisible.
inline constexpr const char* kQuadFragment = R"(#version 330 core
precision mediump float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (c.a < 0.004) discard;
  if (uFog.x > 0.5) {
    // The surfaces' haze: the fog colour, turning to the sky's own at the fog's end.
    vec3 away = vWorld - uCamera;
    float f = smoothstep(uFog.y, max(uFog.z, uFog.y + 0.001), length(away));
    vec3 sky = mix(uSkyBottom, uSkyTop, smoothstep(0.0, 0.6, normalize(away).y));
    c.rgb = mix(c.rgb, mix(uFogColor.rgb, sky, f * f), f);
  }
  outColor = c;
}
)";

}  // namespace thumparo::scene_shaders
