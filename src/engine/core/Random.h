#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>

namespace Galeborne {

/// A seeded stream of random numbers that is the same on every machine.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : state(seed) {}

    uint64_t Bits();
    /// 0..1, both ends included.
    float Value();
    /// 0..1, without 1.
    double Fraction();
    /// Both ends included.
    float Float(float low, float high) { return low + (high - low) * Value(); }
    /// Without `high`; `low` when the range is empty.
    int Int(int low, int high);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    uint64_t state;
};

/// The game's shared stream, for the main thread.
namespace Random {

RandomStream& Shared();
/// Makes the shared stream and new GUIDs repeat from the seed: for tests and simulations.
void Seed(uint64_t seed);
/// Unpredictable bytes from the system, whatever the seed. Any thread may ask.
void FillSecure(std::span<uint8_t> bytes);
/// Like `FillSecure`, but repeatable once `Seed` was called.
void FillIdentifier(std::span<uint8_t> bytes);

inline float Value() {
    return Shared().Value();
}
inline float Float(float low, float high) {
    return Shared().Float(low, high);
}
inline int Int(int low, int high) {
    return Shared().Int(low, high);
}
inline Vec2 InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}
inline Vec3 InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}

}

}
