#pragma once
// Shader sources of the drawing module. Each body compiles as GLSL 330 core
// and as GLSL ES 3.00: the version line (and the ES precision line) is put in
// front at compile time, so the bodies use only what both share.

namespace Engine::Render::Shaders {

// Lit meshes are drawn instanced: a draw's transform, normal matrix, colour and
// lit flag come per instance (locations 3 to 11), a lone draw being one instance.
inline constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModelViewProj;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iLit;
out vec3 vNormal;
flat out vec4 vColor;
flat out float vLit;
void main() {
    vNormal = iNormalMatrix * aNormal;
    vColor = iColor;
    vLit = iLit;
    gl_Position = iModelViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* LitFragment = R"(
in vec3 vNormal;
flat in vec4 vColor;
flat in float vLit;
uniform vec3 uToLight;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uSun * direct * 0.6);
    fragColor = vec4(mix(vColor.rgb, lit, vLit), vColor.a);
}
)";

// The outline: the mesh's back faces pushed out along the smoothed normal by a
// constant number of pixels in clip space, so the band keeps its width at any distance.
// Instanced like the lit meshes: transform, normal-to-clip matrix, colour and width
// (pixels) per instance.
inline constexpr const char* OutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aSmoothNormal;
layout(location = 3) in mat4 iModelViewProj;
layout(location = 7) in mat4 iNormalToClip; // view-projection times the normal matrix: only the direction is used
layout(location = 11) in vec4 iColor;
layout(location = 12) in float iWidth;
uniform vec2 uViewport;
flat out vec4 vColor;
void main() {
    vec4 clip = iModelViewProj * vec4(aPosition, 1.0);
    vec4 clipNormal = iNormalToClip * vec4(aSmoothNormal, 0.0);
    float len = length(clipNormal.xy);
    vec2 dir = len > 1e-5 ? clipNormal.xy / len : vec2(0.0);
    clip.xy += dir * iWidth * 2.0 / uViewport * clip.w;
    vColor = iColor;
    gl_Position = clip;
}
)";

inline constexpr const char* OutlineFragment = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

inline constexpr const char* UiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Images, and glyphs: with uDistanceField set the texture's red channel holds the
// signed distance to the outline (128 on it, ±127 at uSpread texels), which becomes
// coverage over one screen pixel at whatever size the text is drawn.
inline constexpr const char* UiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaClip;
uniform float uDistanceField;
uniform float uSpread;
layout(location = 0) out vec4 fragColor;
void main() {
    if (uDistanceField > 0.5) {
        float texels = (texture(uTexture, vUV).r * 255.0 - 128.0) / 127.0 * uSpread;
        vec2 st = vUV * vec2(textureSize(uTexture, 0));
        float texelsPerPixel = length(vec2(length(dFdx(st)), length(dFdy(st)))) * 0.70710678;
        float coverage = clamp(texels / max(texelsPerPixel, 1e-4) + 0.5, 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
        return;
    }
    vec4 t = texture(uTexture, vUV);
    if (uAlphaClip > 0.0 && t.a < uAlphaClip)
        discard;
    fragColor = t * vColor;
}
)";

// Full-screen pass over the camera's image: edge smoothing, then grain.
inline constexpr const char* PostVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* PostFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform float uSmooth;
uniform float uGrain;
uniform float uGrainResponse;
uniform float uTime;
layout(location = 0) out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec3 Smoothed(vec2 uv) {
    vec3 centre = texture(uScene, uv).rgb;
    float lc = Luma(centre);
    float lnw = Luma(texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lne = Luma(texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb);
    float lsw = Luma(texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lse = Luma(texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb);
    float lo = min(lc, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lc, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.03, hi * 0.125))
        return centre;
    // Blur along the edge, across the direction of the luma change.
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float bias = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + bias), -8.0, 8.0) * uTexel;
    vec3 near = 0.5 * (texture(uScene, uv - dir * (1.0 / 6.0)).rgb + texture(uScene, uv + dir * (1.0 / 6.0)).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lf = Luma(far);
    return (lf < lo || lf > hi) ? near : far;
}

float Noise(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    vec3 c = uSmooth > 0.5 ? Smoothed(vUV) : texture(uScene, vUV).rgb;
    if (uGrain > 0.0) {
        float n = Noise(floor(gl_FragCoord.xy) + vec2(fract(uTime * 7.0) * 131.0, fract(uTime * 3.0) * 97.0)) - 0.5;
        float keep = mix(1.0, 1.0 - Luma(c), uGrainResponse);
        c = clamp(c + n * uGrain * keep * 0.35, 0.0, 1.0);
    }
    fragColor = vec4(c, 1.0);
}
)";

} // namespace Engine::Render::Shaders
