#pragma once

#include "engine/core/Math.h"
#include "engine/net/Bytes.h"
#include "engine/net/Fields.h"

#include <optional>
#include <string>

namespace Galeborne::Net {

/// Names one spawned object on the server and on every client; 0 is none.
using NetId = std::uint32_t;

/// A plain struct travels as its members in declaration order; a nested one adds no bytes of its own.
template <class T>
concept Record = std::is_class_v<T> && std::is_aggregate_v<T>;

/// Encodes typed values. Integers are variable-length (signed ones zigzag first); a text or an array starts with its
/// length plus one, so that 0 can stand for null, which is `std::nullopt` here.
class Writer : public ByteWriter {
public:
    void Write(bool value) { Fixed<std::uint8_t>(value ? 1 : 0); }
    void Write(std::uint8_t value) { Fixed(value); }
    void Write(std::uint32_t value) { Varint(value); }
    void Write(std::uint64_t value) { Varint(value); }
    void Write(std::int32_t value) { Write(std::int64_t{value}); }
    void Write(std::int64_t value);
    void Write(float value) { Fixed(value); }
    void Write(double value) { Fixed(value); }
    void Write(const Vec3& value);
    void Write(const Quat& value);
    /// Throws `std::length_error` above 65,534 bytes.
    void Write(const std::string& value);
    void Write(const std::optional<std::string>& value);
    void Write(const char*) = delete;

    template <class T>
    void Write(const std::vector<T>& values) {
        WriteCount(values.size());
        for (const T& value : values) Write(value);
    }

    template <class T>
    void Write(const std::optional<std::vector<T>>& values) {
        values ? Write(*values) : Varint(0);
    }

    template <Record T>
    void Write(const T& record) {
        std::apply([&](const auto&... field) { (this->Write(field), ...); }, Fields(record));
    }

private:
    void WriteCount(std::size_t count);
};

/// Decodes what `Writer` wrote and throws `MalformedMessage` on anything else. Null reads as empty unless the target is
/// an optional.
class Reader : public ByteReader {
public:
    using ByteReader::ByteReader;

    void Read(bool& value);
    void Read(std::uint8_t& value) { value = Fixed<std::uint8_t>(); }
    void Read(std::uint32_t& value);
    void Read(std::uint64_t& value) { value = Varint(); }
    void Read(std::int32_t& value);
    void Read(std::int64_t& value);
    void Read(float& value) { value = Fixed<float>(); }
    void Read(double& value) { value = Fixed<double>(); }
    void Read(Vec3& value);
    void Read(Quat& value);
    void Read(std::string& value);
    void Read(std::optional<std::string>& value);

    template <class T>
    void Read(std::optional<std::vector<T>>& values) {
        values.reset();
        const std::optional<std::size_t> count = ReadCount();
        if (!count) return;
        values.emplace();
        for (std::size_t i = 0; i < *count; ++i) values->push_back(Next<T>());
    }

    template <class T>
    void Read(std::vector<T>& values) {
        values = Next<std::optional<std::vector<T>>>().value_or(std::vector<T>());
    }

    template <Record T>
    void Read(T& record) {
        std::apply([&](auto&... field) { (this->Read(field), ...); }, Fields(record));
    }

    template <class T>
    [[nodiscard]] T Next() {
        T value{};
        Read(value);
        return value;
    }

    /// Reads the value that ends the message.
    template <class T>
    [[nodiscard]] T Last() {
        T value = Next<T>();
        ExpectEnd();
        return value;
    }

private:
    std::optional<std::size_t> ReadCount();
};

template <class... Values>
[[nodiscard]] Buffer Encode(const Values&... values) {
    Writer writer;
    (writer.Write(values), ...);
    return writer.Take();
}

}
