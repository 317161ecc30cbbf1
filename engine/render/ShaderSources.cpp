#include "engine/render/ShaderSources.h"

namespace gallop::shaders {

// Lighting happens in linear light with a gamma of 2 on both sides: colours arrive squared
// (textures here, material colours on the CPU) and leave through a square root. Against the exact
// sRGB curve this saves a pow() per pixel, which a software rasteriser feels; and the sky leaves
// the same way, so fogged ground melts into the horizon without a seam.
#define GALLOP_TO_DISPLAY "vec3 toDisplay(vec3 linear) { return sqrt(clamp(linear, 0.0, 1.0)); }\n"
// The sun, sky, shine and fog that both ways of lighting read, and how thick the fog is at a
// distance: one text, so the low setting cannot drift from the others.
#define GALLOP_LIGHT                                                                                         \
    "uniform vec3 uSunDirection;\n"                                                                          \
    "uniform vec3 uSunColour;\n"                                                                             \
    "uniform vec3 uAmbientSky;\n"                                                                            \
    "uniform vec3 uAmbientGround;\n"                                                                         \
    "uniform vec3 uCameraPosition;\n"                                                                        \
    "uniform vec3 uFogColour;\n"                                                                             \
    "uniform vec3 uFog;\n"                                                                                   \
    "uniform float uSpecular;\n"                                                                             \
    "uniform float uShininess;\n"                                                                            \
    "uniform float uEmission;\n"                                                                             \
    "uniform float uExposure;\n"                                                                             \
    "float fogAmount(float d) {\n"                                                                           \
    "    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);\n"                             \
    "    return f * (2.0 - f);\n"                                                                            \
    "}\n"

const char* const litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uUvScale;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColour;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uUvScale;
    vColour = aColour.rgb * aColour.rgb;
    // Looking the shadow up a little off the surface keeps lit faces from shadowing themselves.
    vShadow = uLightViewProjection * vec4(vWorld + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* const litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vColour;
in vec4 vShadow;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowTexel;
uniform float uShadowStrength;
)" GALLOP_LIGHT R"(
out vec4 fragColour;
)" GALLOP_TO_DISPLAY R"(
// SHADOW_GRID (0, 2 or 3) is defined per program: one compiled path per quality level keeps the
// shader small, which a software rasteriser compiles noticeably faster.
float sunVisibility() {
#if SHADOW_GRID == 0
    return 1.0;
#else
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // A grid of hardware-filtered taps: each is already a 2 x 2 soft compare.
    float lit = 0.0;
    const float centre = float(SHADOW_GRID - 1) * 0.5;
    for (int i = 0; i < SHADOW_GRID * SHADOW_GRID; ++i) {
        vec2 o = (vec2(float(i % SHADOW_GRID), float(i / SHADOW_GRID)) - centre) * 1.4 * uShadowTexel;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z));
    }
    lit /= float(SHADOW_GRID * SHADOW_GRID);
    // Fade out towards the edge of the shadowed area instead of ending in a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
#endif
}
void main() {
    vec3 texel = texture(uTexture, vUv).rgb;
    vec3 albedo = uColour.rgb * vColour * texel * texel;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uSunDirection;
    float ndl = max(dot(n, toSun), 0.0);
    float visible = ndl > 0.0 ? sunVisibility() : 1.0;
    float sun = ndl * mix(1.0, visible, uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 h = normalize(toSun + toEye);
    vec3 colour = albedo * (ambient + uSunColour * sun);
    if (uSpecular > 0.0) colour += uSunColour * (uSpecular * pow(max(dot(n, h), 0.0), uShininess) * sun);
    colour = mix(colour, albedo, uEmission) * uExposure;
    if (uFog.z > 0.5) {
        colour = mix(colour, uFogColour, fogAmount(length(vWorld - uCameraPosition)));
    }
    fragColour = vec4(toDisplay(colour), uColour.a);
}
)";

// The low setting's lighting: the same sun, sky, ground bounce, shine and fog, worked out at the
// vertices instead of the pixels. A software rasteriser spends most of a frame in the pixel shader,
// and the lit one above is several times this one's cost; the scenery's faces are small enough
// that the difference hardly shows. Each vertex hands on the light that multiplies the surface's
// colour (vScale) and the light added on top of it (vAdd: shine and fog), so a pixel is a texture
// look-up, a multiply-add and the gamma; without a texture (TEXTURED 0) not even the look-up.
const char* const vertexLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
uniform vec4 uColour;
uniform float uDoubleSided;
)" GALLOP_LIGHT R"(
out vec3 vScale;
#if TEXTURED
out vec3 vAdd;
out vec2 vUv;
#endif
)" GALLOP_TO_DISPLAY R"(
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = uCameraPosition - world.xyz;
    float d = length(toEye);
    toEye /= max(d, 1e-4);
    // Both faces of a two-sided surface show the side that faces the eye.
    if (uDoubleSided > 0.5 && dot(n, toEye) < 0.0) n = -n;
    vec3 toSun = -uSunDirection;
    float sun = max(dot(n, toSun), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 albedo = uColour.rgb * aColour.rgb * aColour.rgb;
    vec3 scale = albedo * mix(ambient + uSunColour * sun, vec3(1.0), uEmission) * uExposure;
    vec3 add = vec3(0.0);
    if (uSpecular > 0.0 && sun > 0.0) {
        vec3 h = normalize(toSun + toEye);
        add = uSunColour * (uSpecular * pow(max(dot(n, h), 0.0), uShininess) * sun) *
              ((1.0 - uEmission) * uExposure);
    }
    if (uFog.z > 0.5) {
        float f = fogAmount(d);
        scale *= 1.0 - f;
        add = add * (1.0 - f) + uFogColour * f;
    }
#if TEXTURED
    vUv = aUv * uUvScale;
    vScale = scale;
    vAdd = add;
#else
    // Nothing varies across the face but the light: the colour itself can be interpolated.
    vScale = toDisplay(scale + add);
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const vertexLitFragment = R"(
in vec3 vScale;
#if TEXTURED
in vec3 vAdd;
in vec2 vUv;
uniform sampler2D uTexture;
#endif
uniform vec4 uColour;
out vec4 fragColour;
)" GALLOP_TO_DISPLAY R"(
void main() {
#if TEXTURED
    vec3 texel = texture(uTexture, vUv).rgb;
    fragColour = vec4(toDisplay(texel * texel * vScale + vAdd), uColour.a);
#else
    fragColour = vec4(vScale, uColour.a);
#endif
}
)";

const char* const depthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const depthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// One triangle over the whole screen; each pixel finds its view direction from the inverse matrix.
const char* const skyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const skyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform float uSunDisc;
uniform float uExposure;
out vec4 fragColour;
)" GALLOP_TO_DISPLAY R"(
void main() {
    vec3 d = normalize(vDirection);
    vec3 colour;
    if (d.y >= 0.0)
        colour = mix(uHorizon, uZenith, sqrt(d.y));
    else
        colour = mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
    // A warm glow round the sun and the disc itself; powers by squaring, as this runs on every
    // pixel the scene leaves open.
    float s = max(dot(d, -uSunDirection), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float glow = s8 * s4 * 0.35 + s32 * s32 * s32 * 0.5;
    colour += uSunColour * vec3(1.0, 0.85, 0.6) * (glow * uSunDisc * (1.0 - 0.5 * max(d.y, 0.0)));
    colour += uSunColour * (smoothstep(0.9993, 0.9996, s) * 4.0 * uSunDisc);
    fragColour = vec4(toDisplay(colour * uExposure), 1.0);
}
)";

// Each vertex lies a step nearer than the one before it, so the depth test keeps the UI's
// painting order while covering triangles are drawn out of it (see UiPass).
const char* const uiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform vec2 uScreen;
uniform float uDepthBase;
uniform float uDepthStep;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    float depth = 1.0 - (uDepthBase + float(gl_VertexID) + 1.0) * uDepthStep;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, depth, 1.0);
}
)";

// TEXTURED 0 serves triangles whose texels are all opaque white: the colour alone, no look-up.
const char* const uiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
#if TEXTURED
    fragColour = texture(uTexture, vUv) * vColour;
#else
    fragColour = vColour;
#endif
}
)";

} // namespace gallop::shaders
