#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

namespace Galeborne {

// y is up, +z north and forward, +x east and starboard. Angles are degrees, clockwise seen from above.
// Default-constructed vectors are zero; quaternions and matrices are the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Axis {
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};
}

namespace Math {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Radians(float degrees) {
    return degrees * (Pi / 180.0f);
}
constexpr float Degrees(float radians) {
    return radians * (180.0f / Pi);
}

/// Unlike std::clamp this allows low > high (low is tested first), and the bounds convert to the value's type.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// Converts to a narrower integer, stopping at its limits. Fractions are cut off; NaN gives 0.
template <std::signed_integral To = int32_t, class From>
constexpr To Saturate(From value) {
    using Limits = std::numeric_limits<To>;
    const auto wide = static_cast<long double>(value);
    if (wide != wide) return 0;
    return wide <= Limits::min() ? Limits::min() : wide >= Limits::max() ? Limits::max() : static_cast<To>(value);
}

/// The rounding of every game rule: to the nearest whole number, halves to even.
template <std::floating_point T>
T RoundHalfEven(T value) {
    return std::nearbyint(value);
}
inline int32_t RoundToInt(double value) {
    return Saturate(RoundHalfEven(value));
}
inline int64_t RoundToInt64(double value) {
    return Saturate<int64_t>(RoundHalfEven(value));
}
inline int32_t FloorToInt(double value) {
    return Saturate(std::floor(value));
}
inline int32_t CeilToInt(double value) {
    return Saturate(std::ceil(value));
}

/// `t` is clamped to 0..1. Serves numbers, vectors and colours.
template <class T>
constexpr T Lerp(const T& from, const std::type_identity_t<T>& to, float t)
    requires(!std::is_arithmetic_v<T>)
{
    return from + (to - from) * Clamp01(t);
}
constexpr float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// From `from` to `to`, easing in and out as `t` goes from 0 to 1.
float SmoothStep(float from, float to, float t);
/// Wraps into 0..length, also from below zero.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one heading to another, -180..180.
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);
/// Smooth gradient noise, about 0..1.
float Noise(float x, float y);

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
/// A critically damped spring; `velocity` carries its state from call to call.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed = Infinity);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed = Infinity);

template <glm::length_t N>
float SquaredLength(const glm::vec<N, float>& v) {
    return glm::dot(v, v);
}
/// Zero for a vector too short to have a direction.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>(0);
}
template <glm::length_t N>
glm::vec<N, float> ClampLength(const glm::vec<N, float>& v, float maxLength) {
    return SquaredLength(v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}
inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
/// The vector laid on the water: y is 0.
constexpr Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
inline float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Flat(a - b));
}
inline float SquaredFlatDistance(Vec3 a, Vec3 b) {
    return SquaredLength(Flat(a - b));
}

float Angle(Vec3 from, Vec3 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis = Axis::Up);

/// Turns about z, then x, then y.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}
/// Each angle in 0..360.
Vec3 EulerAngles(Quat rotation);
inline float Yaw(Quat rotation) {
    return EulerAngles(rotation).y;
}
Quat AngleAxis(float degrees, Vec3 axis);
/// The identity for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
float Angle(Quat from, Quat to);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

}

}
