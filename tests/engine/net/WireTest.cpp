/*
 * Pins the byte format of messages: values are encoded and compared with literal bytes, then read
 * back, and bytes that no writer produces must throw. A change that fails here changes what two
 * peers say to each other.
 */
#include "engine/net/Protocol.h"

#include <gtest/gtest.h>

namespace Galeborne::Net {
namespace {

template <class T>
void ExpectWire(const T& value, const Buffer& bytes) {
    EXPECT_EQ(Encode(value), bytes);
    EXPECT_EQ(Reader(bytes).Last<T>(), value);
}

template <class T>
void ExpectMalformed(const Buffer& bytes) {
    EXPECT_THROW((void)Reader(bytes).Last<T>(), MalformedMessage) << ::testing::PrintToString(bytes);
}

TEST(Wire, VarintsChangeFormAtTheirBoundaries) {
    const std::pair<uint64_t, Buffer> cases[] = {
        {240, {240}},
        {241, {241, 1}},
        {2287, {248, 255}},
        {2288, {249, 0, 0}},
        {67823, {249, 255, 255}},
        {67824, {250, 0xf0, 0x08, 0x01}},
        {1 << 24, {251, 0, 0, 0, 1}},
        {UINT64_MAX, {255, 255, 255, 255, 255, 255, 255, 255, 255}},
    };
    for (const auto& [value, bytes] : cases) ExpectWire(value, bytes);
}

TEST(Wire, ValuesHaveTheirAgreedBytes) {
    // Signed values alternate around zero, so small negatives stay short: -1 becomes 1, 1 becomes
    // 2, and INT32_MIN the largest 32-bit value.
    ExpectWire(-1, {1});
    ExpectWire(1, {2});
    ExpectWire(INT32_MIN, {251, 255, 255, 255, 255});
    ExpectWire(1.0f, {0, 0, 0x80, 0x3f});
    ExpectWire(Quat(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f});
    // The two-byte prefix is the byte length plus one, which leaves 0 for an absent string.
    ExpectWire(std::string("ş"), {3, 0, 0xc5, 0x9f});
    ExpectWire(std::optional<std::string>(""), {1, 0});
    ExpectWire(std::optional<std::string>(), {0, 0});
    ExpectWire(std::vector<int>{1, -1}, {3, 2, 1});
    ExpectWire(std::optional<std::vector<int>>(), {0});

    EXPECT_EQ(Encode(std::string(65534, 'x')).size(), 65536U);
    // Length plus one would be 65536, which two bytes cannot hold.
    EXPECT_THROW((void)Encode(std::string(65535, 'x')), std::length_error);
}

TEST(Wire, WhatNoWriterProducesIsRefused) {
    ExpectMalformed<bool>({2});
    ExpectMalformed<bool>({1, 0});
    ExpectMalformed<float>({0, 0, 0});
    // The five bytes hold 2^32, one more than the type can take.
    ExpectMalformed<uint32_t>({252, 0, 0, 0, 0, 1});
    ExpectMalformed<std::string>({5, 0, 'a'});
    ExpectMalformed<std::string>({2, 0, 0xff});
    // Announces over 16 million elements with none following.
    ExpectMalformed<std::vector<Vec3>>({251, 0, 0, 0, 1});
}

struct Lantern {
    std::string name;
    float glow = 0;
    int wick = 0;
};

TEST(Wire, ADeltaCarriesOnlyWhatChanged) {
    // NAN differs from itself under ==, yet an unchanged one must not be marked as dirty.
    const Lantern before{"aft", NAN, 1};
    const Lantern now{"aft", NAN, 3};
    Writer delta;
    WriteDelta(delta, DirtyMask(before, now), now);
    // 4 is the bit of the third field, and 6 is the signed form of 3.
    EXPECT_EQ(Buffer(delta.Written().begin(), delta.Written().end()), (Buffer{4, 6}));

    Lantern copy = before;
    Reader reader(delta.Written());
    ReadDelta(reader, copy);
    EXPECT_EQ(copy.wick, 3);
    EXPECT_EQ(copy.name, "aft");

    // Bit 3 would be a fourth field, and Lantern has three.
    const Buffer unknownBit{8};
    Reader unknown(unknownBit);
    EXPECT_THROW(ReadDelta(unknown, copy), MalformedMessage);
}

}
}
