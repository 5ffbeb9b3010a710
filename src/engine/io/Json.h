#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// Makes a struct a JSON record whose keys are the members' names, written in this order:
///
///     struct Balance {
///         int64_t gold = 0;
///         std::optional<Daily> daily;
///         JSON_RECORD(gold, daily)
///     };
///
/// Members may be bool, integers, enumerations (as numbers), float, double, std::string, Json::Value, records, and
/// std::vector or std::optional of these. A missing or null member keeps its default, so a nested record that may be
/// absent is a std::optional. Unknown keys are ignored; a value of the wrong kind or range is an error.
#define JSON_RECORD(...)                                                                                               \
    auto VisitJson(auto&& visit) {                                                                                     \
        return visit(#__VA_ARGS__, __VA_ARGS__);                                                                       \
    }                                                                                                                  \
    auto VisitJson(auto&& visit) const {                                                                               \
        return visit(#__VA_ARGS__, __VA_ARGS__);                                                                       \
    }

namespace Galeborne::Json {

struct Error : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Value;
struct Member;
using Array = std::vector<Value>;
using Members = std::vector<Member>;

/// Any JSON value; null by default.
struct Value {
    std::variant<std::monostate, bool, int64_t, float, double, std::string, Array, Members> data;

    /// Throws `Error` for malformed or too deeply nested text.
    static Value Parse(std::string_view text);
    std::string ToString() const;

    bool IsNull() const { return data.index() == 0; }
    /// An object's member; null when there is none, or this is no object.
    const Value* Find(std::string_view key) const;
    /// Throws `Error` when it is something else.
    template <class T>
    const T& As() const;
    double AsNumber() const;
    int64_t AsInteger() const;
};

struct Member {
    std::string key;
    Value value;
};

template <class T>
const T& Value::As() const {
    if (const T* value = std::get_if<T>(&data)) return *value;
    throw Error("a JSON value is of the wrong kind");
}

namespace Detail {
template <class T>
constexpr bool IsOptional = false;
template <class T>
constexpr bool IsOptional<std::optional<T>> = true;
template <class T>
constexpr bool IsVector = false;
template <class T>
constexpr bool IsVector<std::vector<T>> = true;

/// Takes the first name off a list that `JSON_RECORD` made.
std::string_view NextName(std::string_view& names);
bool IsBlank(std::string_view text);

/// Print one value each, as `Value::ToString` prints it.
void Append(std::string& out, const Value& value);
void Append(std::string& out, bool value);
void Append(std::string& out, int64_t value);
void Append(std::string& out, float value);
void Append(std::string& out, double value);
void Append(std::string& out, std::string_view text);
}

template <class T>
Value ToValue(const T& from) {
    if constexpr (std::same_as<T, Value>)
        return from;
    else if constexpr (std::same_as<T, bool> || std::floating_point<T> || std::same_as<T, std::string>)
        return {from};
    else if constexpr (std::integral<T> || std::is_enum_v<T>)
        return {static_cast<int64_t>(from)};
    else if constexpr (Detail::IsOptional<T>)
        return from ? ToValue(*from) : Value{};
    else if constexpr (Detail::IsVector<T>) {
        Array items;
        for (const auto& item : from) items.push_back(ToValue<typename T::value_type>(item));
        return {std::move(items)};
    } else {
        Members members;
        from.VisitJson([&](std::string_view names, const auto&... fields) {
            (members.push_back({std::string(Detail::NextName(names)), ToValue(fields)}), ...);
        });
        return {std::move(members)};
    }
}

/// Throws `Error`.
template <class T>
void FromValue(const Value& from, T& to) {
    if (from.IsNull()) return;
    if constexpr (std::same_as<T, Value>)
        to = from;
    else if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>)
        to = from.As<T>();
    else if constexpr (std::floating_point<T>) {
        to = static_cast<T>(from.AsNumber());
        if (!std::isfinite(to)) throw Error("a JSON number is out of range");
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        FromValue(from, number);
        to = static_cast<T>(number);
    } else if constexpr (std::integral<T>) {
        const int64_t number = from.AsInteger();
        if (!std::in_range<T>(number)) throw Error("a JSON number is out of range");
        to = static_cast<T>(number);
    } else if constexpr (Detail::IsOptional<T>) {
        FromValue(from, to.emplace());
    } else if constexpr (Detail::IsVector<T>) {
        const Array& items = from.As<Array>();
        to.clear();
        to.reserve(items.size());
        for (const Value& item : items) {
            typename T::value_type element{};
            FromValue(item, element);
            to.push_back(std::move(element));
        }
    } else {
        from.As<Members>();
        const auto readMember = [&](std::string_view name, auto& field) {
            if (const Value* member = from.Find(name)) FromValue(*member, field);
        };
        to.VisitJson(
            [&](std::string_view names, auto&... fields) { (readMember(Detail::NextName(names), fields), ...); });
    }
}

/// Prints what `ToValue(from).ToString()` would, without building the value first: the backend answers every request
/// with a record, and the game writes one into most of its requests.
template <class T>
void WriteTo(std::string& out, const T& from) {
    if constexpr (std::same_as<T, Value> || std::same_as<T, bool> || std::floating_point<T> ||
                  std::same_as<T, std::string>)
        Detail::Append(out, from);
    else if constexpr (std::integral<T> || std::is_enum_v<T>)
        Detail::Append(out, static_cast<int64_t>(from));
    else if constexpr (Detail::IsOptional<T>) {
        if (from)
            WriteTo(out, *from);
        else
            Detail::Append(out, Value{});
    } else if constexpr (Detail::IsVector<T>) {
        out += '[';
        bool first = true;
        for (const auto& item : from) {
            if (!std::exchange(first, false)) out += ',';
            WriteTo<typename T::value_type>(out, item);
        }
        out += ']';
    } else {
        out += '{';
        from.VisitJson([&](std::string_view names, const auto&... fields) {
            bool first = true;
            const auto writeMember = [&](std::string_view name, const auto& field) {
                if (!std::exchange(first, false)) out += ',';
                Detail::Append(out, name);
                out += ':';
                WriteTo(out, field);
            };
            (writeMember(Detail::NextName(names), fields), ...);
        });
        out += '}';
    }
}

template <class T>
std::string Write(const T& record) {
    std::string text;
    WriteTo(text, record);
    return text;
}

/// The three outcomes: a record; none for an empty body or "null"; or a thrown `Error`.
template <class T>
std::optional<T> Read(std::string_view text) {
    std::optional<T> record;
    if (!Detail::IsBlank(text)) FromValue(Value::Parse(text), record);
    return record;
}

/// For callers to whom an error is the same as no record.
template <class T>
std::optional<T> TryRead(std::string_view text) {
    try {
        return Read<T>(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

}
