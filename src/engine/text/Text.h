#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text. Broken sequences read as U+FFFD and never fail. Compose texts with `fmt::format`.
namespace Galeborne::Text {

/// The length in UTF-16 units, which is what every limit of the game counts.
int Length(std::string_view text);
/// At most that many UTF-16 units from the start, without splitting a character.
std::string Truncate(std::string_view text, int maxLength);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);
bool IsValidUtf8(std::string_view text);
/// The characters as a reader sees them: a letter with its marks is one.
std::vector<std::string> Graphemes(std::string_view text);

bool IsWhiteSpace(char32_t codePoint);
bool IsControl(char32_t codePoint);
bool IsLetter(char32_t codePoint);
bool IsDigit(char32_t codePoint);
inline bool IsLetterOrDigit(char32_t codePoint) {
    return IsLetter(codePoint) || IsDigit(codePoint);
}

/// Empty, or only Unicode white space.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimEnd(std::string_view text);

// Invariant casing maps character by character and leaves the dotless ı and the dotted İ alone.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpperTurkish(std::string_view text);
std::string ToLowerTurkish(std::string_view text);

// Case-blind by invariant casing: neither Turkish nor ASCII only.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoreCase(std::string_view text, std::string_view piece);
/// For case-blind maps and sets.
struct LessIgnoreCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return ToUpper(a) < ToUpper(b); }
};

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
enum class EmptyPieces { Keep, Drop };
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

// Each takes the whole text, with an optional sign and surrounding blanks, or gives none.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// With a decimal point; finite values only.
std::optional<double> ParseDouble(std::string_view text);

enum class Culture { Turkish, Invariant, Process };
/// Patterns: "N0" (grouped), "F1", "F3", "0", "00", "0.#", "0.00" and their like. Halves round away from zero.
std::string Number(double value, std::string_view pattern, Culture culture = Culture::Turkish);
/// As the float reads in decimal: 0.35f is a half.
std::string Number(float value, std::string_view pattern, Culture culture = Culture::Turkish);
std::string Number(int64_t value, std::string_view pattern, Culture culture = Culture::Turkish);
inline std::string Number(int32_t value, std::string_view pattern, Culture culture = Culture::Turkish) {
    return Number(int64_t{value}, pattern, culture);
}
/// An amount as the player sees it, "N0" in Turkish: 1.234.567.
template <class T>
std::string Amount(T value) {
    return Number(value, "N0");
}

}
