/*
 * Wrapping, easing, steering and rotation helpers that keep no state between calls; the velocity
 * in SmoothDamp belongs to the caller. Repeat carries the wrapping for PingPong, DeltaAngle and
 * EulerAngles. Angle between rotations feeds RotateTowards, which hands the turn to Slerp.
 * Degenerate input such as a zero direction or equal points is caught before a division.
 */
#include "engine/core/Math.h"

#include <glm/gtc/noise.hpp>

namespace Galeborne::Math {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

float Repeat(float value, float length) {
    // Repeat(-30, 360) gives -30 + 360 = 330. For a tiny negative value the sum rounds up to
    // `length` itself, so that end can be returned.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // PingPong(5, 4): Repeat(5, 8) is 5, which lies 1 from the peak at 4, so the result is 3.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    // From 10 to 350 the wrapped turn is 340, which becomes -20. An exact half turn stays 180.
    return delta > 180 ? delta - 360 : delta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand; the smallest normal float is its floor.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Noise(float x, float y) {
    return 0.5f + 0.5f * glm::perlin(Vec2(x, y));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance == 0 || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Beyond the speed limit the spring is tied to a nearer point, `from - offset`, instead of the
    // target.
    const Vec3 offset = ClampLength(from - to, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + offset * frequency) * deltaTime;
    const Vec3 next = from - offset + (offset + drift) * decay;
    // A positive dot product means the step went past the target, so it lands there and drops its
    // speed.
    const bool overshot = glm::dot(to - from, next - to) > 0;
    velocity = overshot ? Vec3() : (velocity - drift * frequency) * decay;
    return overshot ? to : next;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 carried(velocity, 0, 0);
    const float next = SmoothDamp(Vec3(from, 0, 0), Vec3(to, 0, 0), carried, smoothTime, deltaTime, maxSpeed).x;
    velocity = carried.x;
    return next;
}

float Angle(Vec3 from, Vec3 to) {
    // atan2 needs no unit vectors and stays precise near 0 and 180. Adding 0.0f turns a negative
    // zero positive; otherwise a zero vector could give 180.
    return Degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to) + 0.0f));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::normalize(glm::angleAxis(Radians(degrees), Normalized(axis)));
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, Axis::Up) * AngleAxis(x, Axis::Right) * AngleAxis(z, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const Vec3 right = rotation * Axis::Right, up = rotation * Axis::Up, forward = rotation * Axis::Forward;
    const float level = std::hypot(forward.x, forward.z);
    // Looking straight up or down, yaw and roll are the same turn: call it yaw.
    const bool vertical = level < 1e-4f;
    // Near the vertical, forward.x and forward.z are almost nothing, so yaw is read from the right
    // axis.
    const Vec3 radians(std::atan2(-forward.y, level),
                       vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z),
                       vertical ? 0 : std::atan2(right.y, up.y));
    // Repeat may return 360 itself; fmod makes that 0.
    const auto wrap = [](float angle) { return std::fmod(Repeat(Degrees(angle), 360), 360.0f); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    Vec3 right = Normalized(glm::cross(up, forward));
    // `up` is parallel to `forward` or zero, so a world axis well away from `forward` stands in.
    if (right == Vec3()) right = std::abs(forward.x) < 0.9f ? Axis::Right : Axis::Forward;
    const Vec3 trueUp = glm::normalize(glm::cross(forward, right));
    return glm::quat_cast(glm::mat3(glm::cross(trueUp, forward), trueUp, forward));
}

float Angle(Quat from, Quat to) {
    const Quat turn = glm::conjugate(from) * to;
    // q and -q are the same rotation; the absolute w picks the shorter turn, 0..180.
    return Degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit clamps to t = 0 and
    // stays at `from`.
    return angle == 0 || angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}
