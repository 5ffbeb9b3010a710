#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

#include <functional>
#include <vector>

namespace Galeborne::Models {

/// The two bones that move a corner of a skinned mesh.
struct Binding {
    int first = 0;
    int second = 0;
    float secondWeight = 0;
};

struct Corner {
    Vec3 position;
    Vec3 normal;
    Color color;
    Binding binding{};
};

enum class Finish {
    Faceted,
    Smooth,
    /// Smooth, seen from both sides, and lit as if the sun shone through it.
    Cloth,
};

/// A mesh in the making: coloured triangles in the game's axes (x right, y up, z ahead).
/// The front of a triangle is the side from which its corners run clockwise.
class Sculpt {
public:
    /// Restores the frame and the glow when it ends.
    class [[nodiscard]] Scope {
    public:
        Scope(Sculpt& sculpt, const Mat4& inner, bool glow);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Sculpt& sculpt;
        Mat4 outerFrame;
        bool outerGlow;
    };

    Scope In(Vec3 origin, Quat rotation, Vec3 scale = Vec3(1));
    Scope At(Vec3 origin, float yaw = 0, float scale = 1);
    /// What is added meanwhile shines by itself: lamps, windows, lava.
    Scope Glowing();
    /// Runs `build` for the right side, and again mirrored for the left.
    void BothSides(const std::function<void()>& build);

    void Triangle(Corner a, Corner b, Corner c);
    void Append(const Sculpt& other);
    /// A flat convex polygon.
    void Face(const std::vector<Vec3>& corners, Color color);
    void TwoSidedFace(std::vector<Vec3> corners, Color color);

    using PointAt = std::function<Vec3(float u, float v)>;
    using ColorAt = std::function<Color(int column, int row)>;
    /// A grid over u and v from 0 to 1. Its front is the side from which u runs to the right and v upwards.
    void Surface(int columns, int rows, const PointAt& point, const ColorAt& color, Finish finish);
    void Surface(int columns, int rows, const PointAt& point, Color color, Finish finish);

    /// The highest solid point over (x, z), ignoring the current frame; 0 where there is none.
    [[nodiscard]] float HeightAt(float x, float z) const;
    [[nodiscard]] Bounds Extent() const;

    /// Three corners for each triangle.
    std::vector<Corner> solid;
    std::vector<Corner> glowing;

private:
    void SmoothTriangle(Corner a, Corner b, Corner c, Finish finish);

    Mat4 frame{1};
    bool glow = false;
};

/// Lighter above 1, darker below.
Color Shade(Color color, float factor);
/// A fixed pseudo-random number from -1 to 1 for each set of arguments.
float Jitter(int a, int b = 0, int c = 0);
/// Smooth noise from about -1 to 1 with features one unit across.
float Ripple(Vec2 point, int seed);
/// A sine's first arch: 0 at both ends of 0..1, and 1 in the middle.
float Arch(float t);
/// The horizontal unit vector that many degrees clockwise from +z.
Vec3 Bearing(float degrees);

}
