/*
 * Holds a color as four floats and builds it from bytes or a packed hex number. Nothing clamps, so
 * sums and products can leave 0..1.
 */
#pragma once

#include <cstdint>

namespace Galeborne {

/// Red, green, blue and opacity, each 0..1, as seen on the screen.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {float(r) / 255, float(g) / 255, float(b) / 255, float(a) / 255};
    }
    // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.5) and b = 0; bits above the lowest 24 are
    // ignored.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return Bytes(int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)).WithAlpha(alpha);
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales the opacity too; follow with WithAlpha to keep the old one.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}

}
