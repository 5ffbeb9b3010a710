/*
 * Builds rotations about a pivot and applies, inverts and composes 2D affine maps held as two axis
 * vectors and an origin.
 */
#include "engine/gui/GuiTransform.h"

namespace Galeborne {

GuiTransform GuiTransform::Rotation(float degrees, Vec2 pivot) {
    const float sine = std::sin(Math::Radians(degrees));
    const float cosine = std::cos(Math::Radians(degrees));
    return GuiTransform{{cosine, sine}, {-sine, cosine}, pivot} * Translation(-pivot.x, -pivot.y);
}

Rect GuiTransform::Apply(const Rect& rect) const {
    const Vec2 corner = Apply(rect.Position());
    const Vec2 across = xAxis * rect.width;
    const Vec2 down = yAxis * rect.height;
    // A negative part of an edge vector moves the corner. Turned by 90 degrees, a 10 by 4
    // rectangle has across (0, 10) and down (-4, 0), so its box starts 4 to the left and measures
    // 4 by 10.
    return {corner + glm::min(across, 0.0f) + glm::min(down, 0.0f), glm::abs(across) + glm::abs(down)};
}

GuiTransform GuiTransform::Inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return {};
    GuiTransform inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // Works because the new origin is still zero here, so `Apply` just turns the old one.
    inverse.origin = -inverse.Apply(origin);
    return inverse;
}

GuiTransform GuiTransform::operator*(const GuiTransform& inner) const {
    const auto turn = [this](Vec2 axis) { return xAxis * axis.x + yAxis * axis.y; };
    return {turn(inner.xAxis), turn(inner.yAxis), Apply(inner.origin)};
}

}
