#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Galeborne {

/// A 128-bit identifier, its bytes in the order in which they are written.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    static Guid New();
    /// A new one, hyphenated: what operation and life ids are.
    static std::string NewText() { return New().ToString(); }
    /// Either form, in either case, with or without braces and surrounding blanks.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsEmpty() const { return *this == Guid{}; }
    /// Lower case with hyphens.
    std::string ToString() const;
    /// 32 lower-case digits.
    std::string ToCompactString() const;

    auto operator<=>(const Guid&) const = default;
};

}
