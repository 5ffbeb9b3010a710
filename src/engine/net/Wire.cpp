/*
 * Encodes and decodes the values that need more than a plain fixed or variable-length number. The
 * bytes carry no type information, so each Read must take the same fields in the same order and
 * width as its Write. The writer refuses oversized values with `std::length_error`; the reader
 * checks ranges, flags, lengths and UTF-8 and throws MalformedMessage.
 */
#include "engine/net/Wire.h"

#include "engine/text/Text.h"

#include <limits>

namespace Galeborne::Net {

namespace {

// One less than the 16-bit maximum, because the length travels plus one: 65534 is sent as 65535.
constexpr std::size_t MaxTextBytes = 65534;
constexpr std::size_t MaxArrayLength = 16'777'216;

template <class Narrow, class Wide>
Narrow Narrowed(Wide value) {
    if (!std::in_range<Narrow>(value)) throw MalformedMessage("a number is out of range");
    return static_cast<Narrow>(value);
}

}

void Writer::Write(std::int64_t value) {
    // Zigzag puts the sign in the lowest bit, so small negative numbers stay short too: -1 becomes
    // 1, 1 becomes 2, -2 becomes 3.
    Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void Writer::Write(const Vec3& value) {
    for (const float part : {value.x, value.y, value.z}) Fixed(part);
}

void Writer::Write(const Quat& value) {
    for (const float part : {value.x, value.y, value.z, value.w}) Fixed(part);
}

void Writer::Write(const std::string& value) {
    if (value.size() > MaxTextBytes) throw std::length_error("the text is too long to be sent");
    Fixed(static_cast<std::uint16_t>(value.size() + 1));
    Append({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void Writer::Write(const std::optional<std::string>& value) {
    value ? Write(*value) : Fixed<std::uint16_t>(0);
}

void Writer::WriteCount(std::size_t count) {
    if (count > MaxArrayLength) throw std::length_error("the array is too long to be sent");
    Varint(count + 1);
}

void Reader::Read(bool& value) {
    const auto byte = Fixed<std::uint8_t>();
    if (byte > 1) throw MalformedMessage("a flag is neither 0 nor 1");
    value = byte == 1;
}

void Reader::Read(std::uint32_t& value) {
    value = Narrowed<std::uint32_t>(Varint());
}

void Reader::Read(std::int32_t& value) {
    // The writer widens to 64 bits before zigzag, so the value is decoded at that width and then
    // narrowed.
    value = Narrowed<std::int32_t>(Next<std::int64_t>());
}

void Reader::Read(std::int64_t& value) {
    const std::uint64_t zigzag = Varint();
    // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
    value = static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
}

void Reader::Read(Vec3& value) {
    for (float* part : {&value.x, &value.y, &value.z}) Read(*part);
}

void Reader::Read(Quat& value) {
    for (float* part : {&value.x, &value.y, &value.z, &value.w}) Read(*part);
}

void Reader::Read(std::string& value) {
    value = Next<std::optional<std::string>>().value_or("");
}

void Reader::Read(std::optional<std::string>& value) {
    // A reused target must not keep its old text when null arrives.
    value.reset();
    const auto lengthPlusOne = Fixed<std::uint16_t>();
    if (lengthPlusOne == 0) return;
    const Bytes bytes = Take(lengthPlusOne - 1U);
    value.emplace(bytes.begin(), bytes.end());
    if (!Text::IsValidUtf8(*value)) throw MalformedMessage("a text is not UTF-8");
}

std::optional<std::size_t> Reader::ReadCount() {
    const std::uint64_t countPlusOne = Varint();
    if (countPlusOne == 0) return std::nullopt;
    // Counts on each element taking at least one byte. A claim of 1000 elements with 10 bytes left
    // is refused here, before the caller starts to fill a vector.
    if (countPlusOne - 1 > std::min(MaxArrayLength, Remaining()))
        throw MalformedMessage("an array is longer than its message");
    return countPlusOne - 1;
}

}
