/*
 * Lets other code walk the members of a plain struct without listing them. `CountFields` finds
 * their number at compile time, and `Fields` unpacks the struct into that many names and ties them
 * into a tuple.
 */
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace Galeborne::Net {

namespace Detail {

// Stands in for a member of whatever type. The conversion needs no body, as it is only named in a
// `requires` expression.
struct AnyField {
    template <class T>
    operator T&() const&&;
};

template <class Record, class... Initialisers>
consteval std::size_t CountFields() {
    // Adds one initialiser at a time until the braces no longer compile. For a struct of an int
    // and a float, one and two are accepted and three are not, so the count is 2.
    if constexpr (requires { Record{Initialisers{}..., AnyField{}}; })
        return CountFields<Record, Initialisers..., AnyField>();
    else
        return sizeof...(Initialisers);
}

}

template <class Record>
inline constexpr std::size_t FieldCount = Detail::CountFields<std::remove_const_t<Record>>();

/// References to the members of a plain struct, in declaration order.
template <class Record>
auto Fields([[maybe_unused]] Record& record) {
    constexpr std::size_t count = FieldCount<Record>;
    static_assert(count <= 18, "Group the members of a larger record into nested structs");
    // clang-format off
#define GALEBORNE_FIELDS(n, ...) else if constexpr (count == n) { auto& [__VA_ARGS__] = record; return std::tie(__VA_ARGS__); }
    // A structured binding can't be empty. This branch also opens the chain that each `else if`
    // below continues.
    if constexpr (count == 0) return std::tuple<>();
    // Branches with another count are discarded when the template is instantiated; their bindings
    // wouldn't compile.
    GALEBORNE_FIELDS(1, a)
    GALEBORNE_FIELDS(2, a, b)
    GALEBORNE_FIELDS(3, a, b, c)
    GALEBORNE_FIELDS(4, a, b, c, d)
    GALEBORNE_FIELDS(5, a, b, c, d, e)
    GALEBORNE_FIELDS(6, a, b, c, d, e, f)
    GALEBORNE_FIELDS(7, a, b, c, d, e, f, g)
    GALEBORNE_FIELDS(8, a, b, c, d, e, f, g, h)
    GALEBORNE_FIELDS(9, a, b, c, d, e, f, g, h, i)
    GALEBORNE_FIELDS(10, a, b, c, d, e, f, g, h, i, j)
    GALEBORNE_FIELDS(11, a, b, c, d, e, f, g, h, i, j, k)
    GALEBORNE_FIELDS(12, a, b, c, d, e, f, g, h, i, j, k, l)
    GALEBORNE_FIELDS(13, a, b, c, d, e, f, g, h, i, j, k, l, m)
    GALEBORNE_FIELDS(14, a, b, c, d, e, f, g, h, i, j, k, l, m, n)
    GALEBORNE_FIELDS(15, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o)
    GALEBORNE_FIELDS(16, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p)
    GALEBORNE_FIELDS(17, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q)
    GALEBORNE_FIELDS(18, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r)
#undef GALEBORNE_FIELDS
    // clang-format on
}

}
