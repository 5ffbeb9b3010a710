/*
 * Holds the GLSL text for drawing surfaces, shadow casters, whole-target pictures and the
 * interface. One text serves both stages: the part under VERTEX and the part after its #else,
 * joined by values declared VARYING, which the prelude makes outputs of the one and inputs of the
 * other. Further defines such as LIT, SOFT, TEXTURED and CUTOFF pick variants. In Surface the
 * vertex stage keeps the sun's share apart from the rest of the colour, so that the fragment stage
 * can scale it alone by the shadow map; without shadows the vertex stage adds the two itself.
 */
#include "engine/desktop/BuiltInShaders.h"

namespace Galeborne::BuiltInShaders {

// VERTEX or FRAGMENT must be defined ahead of this text, or VARYING has no meaning. In std140
// layout the block takes 240 bytes: two matrices of 64, six vectors of 16 and four floats of 4.
// Its order and sizes must change together with the C++ struct. ScreenCorner reads one bit per
// vertex from each mask: vertices 0 to 5 give (0, 0), (0, 1), (1, 1), (1, 0), (0, 0), (1, 1), so a
// draw needs six vertices and no vertex data. Sunlight's fade sets in 0.45 from the map's centre
// and is complete at 0.5, the edge.
const std::string_view Prelude = R"glsl(
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DArray;
precision highp sampler2DShadow;
precision highp image2D;

layout(std140, binding = 0) uniform FrameConstants {
    mat4 ViewProjection;
    mat4 WorldToShadowMap;
    vec4 Eye;
    vec4 ToSun;
    vec4 SunLight;
    vec4 SkyAmbient;
    vec4 GroundAmbient;
    vec4 Background;
    float NearPlane;
    float FarPlane;
    float Time;
    float ShadowTexel;
} Frame;

#ifdef VERTEX
#define VARYING out
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(location = 2) in vec2 Uv;
layout(location = 3) in vec4 VertexColor;

// Corner gl_VertexID of two triangles over the whole target, from (0, 0) to (1, 1).
vec2 ScreenCorner() { return vec2((0x2c >> gl_VertexID) & 1, (0x26 >> gl_VertexID) & 1); }
vec3 ShadowPoint(vec3 world) { return (Frame.WorldToShadowMap * vec4(world, 1.0)).xyz; }
#endif

#ifdef FRAGMENT
#define VARYING in
// Premultiplied. Alpha is what a blended surface covers; an opaque one writes 0.
layout(location = 0) out vec4 Result;
layout(binding = 7) uniform sampler2DShadow ShadowMap;

// 0 in shadow, 1 in the sun.
float Sunlight(vec3 point) {
#if defined(SOFT_SHADOWS)
    vec3 reach = vec3(0.75, -0.75, 0.0) * Frame.ShadowTexel;
    float lit = 0.25 * (texture(ShadowMap, point + reach.xxz) + texture(ShadowMap, point + reach.xyz) +
                        texture(ShadowMap, point + reach.yxz) + texture(ShadowMap, point + reach.yyz));
#elif defined(SHADOWS)
    float lit = texture(ShadowMap, point);
#else
    float lit = 1.0;
    point = vec3(0.5);
#endif
    // Shadows fade out towards the edge of their map.
    vec2 offCenter = abs(point.xy - 0.5);
    return max(lit, min(max(offCenter.x, offCenter.y) * 20.0 - 9.0, 1.0));
}

// From a value of the depth buffer to the distance ahead of a perspective camera.
float EyeDepth(float depth) {
    return Frame.NearPlane * Frame.FarPlane / (Frame.FarPlane - depth * (Frame.FarPlane - Frame.NearPlane));
}
#endif
)glsl";

// Lit at the vertices: a ship's triangles are a few pixels each, and every pixel counts on a software driver.
const Shader Surface("Surface", R"glsl(
// Premultiplied, and lit by all but the sun.
VARYING vec4 color;
VARYING vec3 sunshine;
VARYING vec2 uv;
VARYING vec3 shadowPoint;
// xy: across a puff, -1 to 1. z: turns its billows as it moves.
VARYING vec3 puff;

uniform vec4 Emission;
// x: the alpha cut-off. y: 1 when alpha counts. z: how much of it covers what lies behind. w: translucency.
uniform vec4 Style;

#ifdef VERTEX
uniform mat4 World;
uniform vec4 BaseColor;
uniform vec4 UvTransform;

void main() {
#ifdef SOFT
    // The sphere is only the heart of the puff.
    vec4 world = World * vec4(Position * 3.6, 1.0);
#else
    vec4 world = World * vec4(Position, 1.0);
#endif
    gl_Position = Frame.ViewProjection * world;
    color = BaseColor * VertexColor;
    uv = Uv * UvTransform.xy + UvTransform.zw;
    vec3 normal = normalize(mat3(World) * Normal);
#ifdef SOFT
    vec3 gaze = normalize(World[3].xyz - Frame.Eye.xyz), right = normalize(vec3(gaze.z, 0.0, -gaze.x + 1e-4));
    puff = vec3(dot(normal, right), dot(normal, cross(gaze, right)), dot(World[3].xyz, vec3(2.3, 1.1, 3.1)));
#else
    color.rgb *= mix(1.0, color.a, Style.y);
#endif
#ifdef LIT
    // A two-sided surface shows the side that is turned to the eye.
    if (Style.w > 0.0 && dot(normal, Frame.Eye.xyz - world.xyz) < 0.0) normal = -normal;
    float towardsSun = dot(normal, Frame.ToSun.xyz);
    // Light comes through such a surface, and spreads in it.
    float direct = mix(max(towardsSun, 0.0), 0.72 + 0.28 * abs(towardsSun), Style.w);
    sunshine = color.rgb * Frame.SunLight.rgb * direct;
    color.rgb *= mix(Frame.GroundAmbient.rgb, Frame.SkyAmbient.rgb, normal.y * 0.5 + 0.5);
#if !defined(SHADOWS) && !defined(SOFT_SHADOWS)
    color.rgb += sunshine;
#endif
    // Looked up a little off the surface, on the sun's side, so that it does not shade itself.
    shadowPoint = ShadowPoint(world.xyz + (normal * sign(towardsSun) + Frame.ToSun.xyz) * Frame.ToSun.w);
#endif
}
#else
layout(binding = 0) uniform sampler2D BaseTexture;

void main() {
    vec4 surface = color;
#ifdef SOFT
    vec2 billows = sin(puff.xy * 6.5 + sin(puff.yx * 4.5 + puff.z) * 1.3 + puff.z * vec2(0.7, -0.9));
    float density = 0.8 - length(puff.xy) + (billows.x + billows.y) * 0.065;
    // A pure colour is fire, white-hot at its heart; a grey is smoke or spray, lit from the upper left.
    float heat = max(color.r, max(color.g, color.b)) - min(color.r, min(color.g, color.b));
    vec3 smoke = color.rgb * (1.3 + dot(puff.xy, vec2(-0.3, 0.4)) + (billows.x - billows.y) * 0.07);
    vec3 fire = color.rgb + vec3(1.0, 1.05, 0.6) * max(density * 1.5 - 0.3, 0.0) * color.a;
    // It fades by wearing away from the edge, which keeps its colour from mixing with the sea's.
    float cover = clamp((density - (0.42 + 0.3 * heat) * (1.0 - color.a)) * 5.0, 0.0, 1.0);
    cover *= min(color.a * (1.3 + 4.0 * heat * heat), 1.0);
    surface = vec4(min(mix(smoke, fire, min(heat * 1.3, 1.0)), 1.0), 1.0) * cover;
#endif
#if defined(SHADOWS) || defined(SOFT_SHADOWS)
    surface.rgb += sunshine * Sunlight(shadowPoint);
#endif
#ifdef TEXTURED
    surface *= texture(BaseTexture, uv);
#endif
#ifdef CUTOFF
    if (surface.a < Style.x) discard;
#endif
#ifdef LIT
    surface.rgb += Emission.rgb;
#endif
    Result = vec4(surface.rgb, surface.a * Style.z);
}
#endif
)glsl");

// Writes depth alone, since the fragment stage has no output. The single Transform takes a
// position straight to clip space, so it must combine the object's placement with the view it is
// drawn from.
const Shader ShadowCaster("ShadowCaster", R"glsl(
#ifdef VERTEX
uniform mat4 Transform;
void main() { gl_Position = Transform * vec4(Position, 1.0); }
#else
void main() {}
#endif
)glsl");

// texelFetch reads the texel with the same coordinates as the target's pixel, without filter or
// scaling, so the source must be at least as large as the target. Corners 0 and 1 become the clip
// coordinates -1 and 1.
const Shader Copy("Copy", R"glsl(
#ifdef VERTEX
void main() { gl_Position = vec4(ScreenCorner() * 2.0 - 1.0, 0.0, 1.0); }
#else
layout(binding = 0) uniform sampler2D Source;
void main() { Result = vec4(texelFetch(Source, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); }
#endif
)glsl");

// uv spans 1 across the target whatever its size, so sampling scales the source to fit. Offset
// counts in fractions of the source: 0.5 / width moves the lookup by half a texel. Alpha is passed
// on, unlike in Copy.
const Shader Stretch("Stretch", R"glsl(
VARYING vec2 uv;

#ifdef VERTEX
uniform vec4 Offset;

void main() {
    uv = ScreenCorner() + Offset.xy;
    gl_Position = vec4(ScreenCorner() * 2.0 - 1.0, 0.0, 1.0);
}
#else
layout(binding = 0) uniform sampler2D Source;
void main() { Result = texture(Source, uv); }
#endif
)glsl");

// Positions come in pixels, and PixelsToClip scales them by xy, then shifts them by zw: with
// (2/1280, -2/720, -1, 1) the pixel (640, 360) lands at (0, 0), the centre. Vertex colours arrive
// with straight alpha and are premultiplied here, so (1, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5).
// PLAIN ignores the vertex colour and uses Tint instead.
const Shader Interface("Interface", R"glsl(
VARYING vec4 color;
VARYING vec2 uv;

#ifdef VERTEX
uniform vec4 PixelsToClip;

void main() {
    gl_Position = vec4(Position.xy * PixelsToClip.xy + PixelsToClip.zw, 0.0, 1.0);
    color = vec4(VertexColor.rgb * VertexColor.a, VertexColor.a);
    uv = Uv;
}
#else
layout(binding = 0) uniform sampler2D Picture;
uniform vec4 Tint;

void main() {
#if defined(PLAIN)
    Result = texture(Picture, uv) * Tint;
#elif defined(TEXTURED)
    // The bias takes the larger of two mip levels, which keeps scaled-down art crisp.
    Result = color * texture(Picture, uv, -0.4);
#else
    Result = color;
#endif
}
#endif
)glsl");

}
