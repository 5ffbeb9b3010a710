#include "engine/net/Bytes.h"

#include <algorithm>

namespace Galeborne::Net {

namespace {

constexpr std::uint64_t OneByteMax = 240;
constexpr std::uint64_t TwoByteMax = 2287;
constexpr std::uint64_t ThreeByteMax = 67823;
constexpr std::uint8_t TwoByteMarker = 241;
constexpr std::uint8_t ThreeByteMarker = 249;
/// A marker above `ThreeByteMarker` is this plus the number of bytes that follow.
constexpr std::uint8_t LengthMarkerBase = 247;

}

void ByteWriter::Varint(std::uint64_t value) {
    Reserve(sizeof value + 1);
    const auto put = [this](std::uint64_t byte) { buffer.push_back(static_cast<std::uint8_t>(byte)); };
    if (value <= OneByteMax) {
        put(value);
    } else if (value <= TwoByteMax) {
        put(TwoByteMarker + (value - OneByteMax) / 256);
        put((value - OneByteMax) % 256);
    } else if (value <= ThreeByteMax) {
        put(ThreeByteMarker);
        put((value - TwoByteMax - 1) / 256);
        put((value - TwoByteMax - 1) % 256);
    } else {
        const auto length = static_cast<std::uint64_t>(std::bit_width(value) + 7) / 8;
        put(LengthMarkerBase + length);
        for (std::uint64_t i = 0; i < length; ++i) put(value >> (8 * i));
    }
}

std::uint64_t ByteReader::Varint() {
    const std::uint64_t first = Fixed<std::uint8_t>();
    if (first <= OneByteMax) return first;
    if (first < ThreeByteMarker) return OneByteMax + (first - TwoByteMarker) * 256 + Fixed<std::uint8_t>();
    if (first == ThreeByteMarker) {
        const Bytes pair = Take(2);
        return TwoByteMax + 1 + std::uint64_t{pair[0]} * 256 + pair[1];
    }
    const Bytes bytes = Take(first - LengthMarkerBase);
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

Bytes ByteReader::Take(std::size_t count) {
    if (count > rest.size()) throw MalformedMessage("the message ends too early");
    return std::exchange(rest, rest.subspan(count)).first(count);
}

void ByteReader::ExpectEnd() const {
    if (!rest.empty()) throw MalformedMessage("the message is too long");
}

}
