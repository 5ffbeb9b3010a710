#pragma once

#include "engine/graphics/Shader.h"

#include <string_view>

namespace Galeborne::BuiltInShaders {

/// The block "Frame" of the prelude, member for member.
struct FrameConstants {
    Mat4 ViewProjection;
    Mat4 WorldToShadowMap;
    Vec4 Eye;
    Vec4 ToSun;
    Vec4 SunLight;
    Vec4 SkyAmbient;
    Vec4 GroundAmbient;
    Vec4 Background;
    float NearPlane = 0;
    float FarPlane = 0;
    float Time = 0;
    float ShadowTexel = 0;
};

/// Stands in front of every shader's text.
extern const std::string_view Prelude;

extern const Shader Surface;
extern const Shader ShadowCaster;
/// Fills the target with the texture of unit 0, opaque.
extern const Shader Copy;
/// The same at any size, filtered. Plain enough for a software driver's fast path for pictures.
extern const Shader Stretch;
extern const Shader Interface;

}
