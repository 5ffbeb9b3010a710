#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "presentation/ocean/Ocean.h"

/// The texture over the whole region that tells the water's shader what is where.
namespace Galeborne::Presentation::OceanChart {

inline constexpr int Size = 512;
inline constexpr size_t TexelCount = size_t{Size} * Size;
inline constexpr float TexelsPerUnit = Size / (2 * Ocean::HalfSize);

// Green holds the banks and deeps, which never change.
inline constexpr size_t ShoreChannel = 0;
inline constexpr size_t TrailChannel = 2;

/// Open water everywhere.
TexturePtr Create();

/// Whole numbers are the middles of texels.
inline Vec2 TexelOf(Vec3 point) {
    return (Vec2(point.x, point.z) + Ocean::HalfSize) * TexelsPerUnit - 0.5f;
}

/// Calls `visit(texel, squaredDistance)` for the chart's texels in the square around a point; all in texels.
template <class Visit>
void ForTexelsAround(Vec2 center, float radius, Visit visit) {
    const int left = std::max(0, Math::CeilToInt(center.x - radius));
    const int right = std::min(Size - 1, Math::FloorToInt(center.x + radius));
    const int top = std::min(Size - 1, Math::FloorToInt(center.y + radius));
    for (int y = std::max(0, Math::CeilToInt(center.y - radius)); y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            const float dx = float(x) - center.x, dy = float(y) - center.y;
            visit(size_t(y) * Size + x, dx * dx + dy * dy);
        }
    }
}

}
