#pragma once

#include "engine/net/Wire.h"

#include <variant>

namespace Galeborne::Net {

/// A table of message structs. A message's place in the table is its number on the wire.
template <class... Messages>
struct MessageList {
    static constexpr std::size_t Count = sizeof...(Messages);
    static_assert(Count <= 256);

    using Any = std::variant<std::monostate, Messages...>;

    template <class Message>
    static constexpr bool Contains = (std::is_same_v<Message, Messages> || ...);

    template <class Message>
        requires Contains<Message>
    static consteval std::uint8_t IndexOf() {
        std::uint8_t index = 0;
        (void)((std::is_same_v<Message, Messages> || (++index, false)) || ...);
        return index;
    }

    /// The message with its number in front.
    template <class Message>
    [[nodiscard]] static Buffer Pack(const Message& message) {
        return Encode(IndexOf<Message>(), message);
    }

    /// Decodes what `Pack` made, all of it, and only then hands the typed message to `handler`.
    template <class Handler>
    static void Unpack(Reader& reader, [[maybe_unused]] Handler&& handler) {
        [[maybe_unused]] const auto index = reader.Next<std::uint8_t>();
        const bool known = ((index == IndexOf<Messages>() && (handler(reader.Last<Messages>()), true)) || ...);
        if (!known) throw MalformedMessage("unknown remote call");
    }
};

/// A message of the handshake: it belongs to a connection, not to an object, and carries a number of its own, as in
/// `struct Hello { static constexpr std::uint8_t Id = 1; std::string Name; };`.
template <class T>
concept HandshakeMessage = Record<T> && requires { std::uint8_t{T::Id}; };

namespace Detail {

template <class T>
bool SameValue(const T& a, const T& b) {
    // Bit for bit, or a NaN would count as changed for ever.
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;
        return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
    } else {
        return a == b;
    }
}

/// Calls `visit(dirtyBit, member of first, member of second)` for each member.
template <class First, class Second, class Visitor>
void ForEachField(First& first, Second& second, Visitor&& visit) {
    const auto a = Fields(first);
    const auto b = Fields(second);
    [&]<std::size_t... Bit>(std::index_sequence<Bit...>) {
        (visit(std::uint64_t{1} << Bit, std::get<Bit>(a), std::get<Bit>(b)), ...);
    }(std::make_index_sequence<FieldCount<First>>());
}

}

/// Bit n is set when the n-th member differs.
template <Record State>
[[nodiscard]] std::uint64_t DirtyMask(const State& before, const State& now) {
    std::uint64_t mask = 0;
    Detail::ForEachField(before, now, [&](std::uint64_t bit, const auto& a, const auto& b) {
        if (!Detail::SameValue(a, b)) mask |= bit;
    });
    return mask;
}

/// The mask, then each member that it names.
template <Record State>
void WriteDelta(Writer& writer, std::uint64_t mask, const State& state) {
    writer.Write(mask);
    Detail::ForEachField(state, state, [&](std::uint64_t bit, const auto& field, const auto&) {
        if (mask & bit) writer.Write(field);
    });
}

template <Record State>
void ReadDelta(Reader& reader, State& state) {
    const auto mask = reader.Next<std::uint64_t>();
    if (mask >> FieldCount<State>) throw MalformedMessage("unknown synchronised variable");
    Detail::ForEachField(state, state, [&](std::uint64_t bit, auto& field, auto&) {
        if (mask & bit) reader.Read(field);
    });
    reader.ExpectEnd();
}

}
