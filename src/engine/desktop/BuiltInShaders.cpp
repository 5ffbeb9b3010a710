#include "engine/desktop/BuiltInShaders.h"

namespace Galeborne::BuiltInShaders {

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
VARYING float facing;

uniform vec4 Emission;
// x: the alpha cut-off. y: 1 when alpha counts. z: how much of it covers what lies behind. w: back light.
uniform vec4 Style;

#ifdef VERTEX
uniform mat4 World;
uniform vec4 BaseColor;
uniform vec4 UvTransform;

void main() {
#ifdef SOFT
    // Twice the size, as the outer half is only a halo.
    vec4 world = World * vec4(Position * 2.0, 1.0);
#else
    vec4 world = World * vec4(Position, 1.0);
#endif
    gl_Position = Frame.ViewProjection * world;
    color = BaseColor * VertexColor;
    color.rgb *= mix(1.0, color.a, Style.y);
    uv = Uv * UvTransform.xy + UvTransform.zw;
    vec3 normal = normalize(mat3(World) * Normal);
    facing = dot(normal, normalize(Frame.Eye.xyz - world.xyz));
#ifdef LIT
    // A two-sided surface shows the side that is turned to the eye.
    if (Style.w > 0.0 && facing < 0.0) normal = -normal;
    float towardsSun = dot(normal, Frame.ToSun.xyz);
    sunshine = color.rgb * Frame.SunLight.rgb * max(towardsSun, -towardsSun * Style.w);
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
    float core = facing * facing;
    surface *= min(core * core * 1.7, 1.0 / max(color.a, 0.01));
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

const Shader ShadowCaster("ShadowCaster", R"glsl(
#ifdef VERTEX
uniform mat4 Transform;
void main() { gl_Position = Transform * vec4(Position, 1.0); }
#else
void main() {}
#endif
)glsl");

const Shader Copy("Copy", R"glsl(
#ifdef VERTEX
void main() { gl_Position = vec4(ScreenCorner() * 2.0 - 1.0, 0.0, 1.0); }
#else
layout(binding = 0) uniform sampler2D Source;
void main() { Result = vec4(texelFetch(Source, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); }
#endif
)glsl");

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
