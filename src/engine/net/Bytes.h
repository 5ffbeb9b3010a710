#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Galeborne::Net {

static_assert(std::endian::native == std::endian::little, "Fixed-size numbers are copied to the wire as they are");

using Buffer = std::vector<std::uint8_t>;
using Bytes = std::span<const std::uint8_t>;

/// What a peer sent cannot be decoded. It costs that peer its connection and nobody else anything.
class MalformedMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Appends little-endian numbers and raw bytes to a growing buffer.
class ByteWriter {
public:
    template <class Number>
    void Fixed(Number value) {
        Append({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

    /// One byte up to 240, two up to 2287, three up to 67,823, then a marker and 3 to 8 bytes.
    void Varint(std::uint64_t value);
    void Append(Bytes bytes) {
        Reserve(bytes.size());
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    }

    [[nodiscard]] Bytes Written() const { return buffer; }
    [[nodiscard]] std::size_t Size() const { return buffer.size(); }
    [[nodiscard]] Buffer Take() { return std::exchange(buffer, {}); }
    void Clear() { buffer.clear(); }

private:
    /// Most messages fit into the first allocation, where doubling from a byte would have taken seven.
    static constexpr std::size_t FirstCapacity = 128;

    void Reserve(std::size_t more) {
        if (buffer.capacity() == 0) buffer.reserve(std::max(FirstCapacity, more));
    }

    Buffer buffer;
};

/// Consumes a span from the front; reading past its end throws `MalformedMessage`.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : rest(bytes) {}

    template <class Number>
    [[nodiscard]] Number Fixed() {
        Number value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    [[nodiscard]] std::uint64_t Varint();
    Bytes Take(std::size_t count);

    [[nodiscard]] Bytes Rest() const { return rest; }
    [[nodiscard]] std::size_t Remaining() const { return rest.size(); }
    void ExpectEnd() const;

private:
    Bytes rest;
};

}
