/*
 * Produces repeatable random numbers by stepping and mixing one 64-bit state, and secure bytes
 * through libsodium. The shared stream starts from a secure seed until Seed replaces it.
 * Identifiers come from the system until then, and afterwards from a second stream behind a mutex.
 */
#include "engine/core/Random.h"

#include <sodium/randombytes.h>

#include <bit>
#include <mutex>
#include <optional>

namespace Galeborne {

uint64_t RandomStream::Bits() {
    // The step is odd, so the state passes through all 2^64 values before it repeats.
    uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
    return mixed ^ mixed >> 31;
}

float RandomStream::Value() {
    // 24 bits fit a float exactly; dividing by the largest of them lets 1 be reached.
    return float(Bits() >> 40) / float((1 << 24) - 1);
}

double RandomStream::Fraction() {
    return double(Bits() >> 11) * 0x1p-53;
}

int RandomStream::Int(int low, int high) {
    // Int(5, 8) adds a remainder of 0..2 to 5. The width is taken in 64 bits, as high - low may
    // overflow an int.
    return high <= low ? low : int(low + int64_t(Bits() % uint64_t(int64_t{high} - low)));
}

Vec2 RandomStream::InsideUnitCircle() {
    // Points outside the circle are drawn again, so the number of values taken from the stream
    // varies.
    while (true)
        if (const Vec2 point{Float(-1, 1), Float(-1, 1)}; Math::SquaredLength(point) <= 1) return point;
}

Vec3 RandomStream::InsideUnitSphere() {
    while (true)
        if (const Vec3 point{Float(-1, 1), Float(-1, 1), Float(-1, 1)}; Math::SquaredLength(point) <= 1) return point;
}

namespace Random {
namespace {

std::mutex identifierMutex;
std::optional<RandomStream> seededIdentifiers;

uint64_t SecureSeed() {
    std::array<uint8_t, 8> bytes{};
    FillSecure(bytes);
    return std::bit_cast<uint64_t>(bytes);
}

}

RandomStream& Shared() {
    static RandomStream stream(SecureSeed());
    return stream;
}

void Seed(uint64_t seed) {
    Shared() = RandomStream(seed);
    const std::lock_guard lock(identifierMutex);
    // The inverted seed gives identifiers their own sequence, so creating them does not shift the
    // shared stream.
    seededIdentifiers.emplace(~seed);
}

void FillSecure(std::span<uint8_t> bytes) {
    randombytes_buf(bytes.data(), bytes.size());
}

void FillIdentifier(std::span<uint8_t> bytes) {
    const std::lock_guard lock(identifierMutex);
    if (!seededIdentifiers) return FillSecure(bytes);
    for (uint8_t& byte : bytes) byte = uint8_t(seededIdentifiers->Bits());
}

}

}
