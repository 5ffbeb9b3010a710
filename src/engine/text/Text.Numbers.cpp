/*
 * Reads numbers from text and writes them by pattern. Reading trims the text and accepts it only
 * if std::from_chars uses all of it. Writing turns the value into plain decimal digits, parses the
 * pattern, looks up the culture's separators and leaves rounding, padding and grouping to Layout.
 * The separators of the process are read from ICU once and kept.
 */
#include "engine/text/Text.h"

#include <unicode/dcfmtsym.h>

#include <charconv>
#include <cmath>

namespace Galeborne::Text {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    const std::string trimmed = Trim(text);
    // from_chars takes a minus but no plus, so one plus is stepped over. "+-5" keeps its plus and
    // fails, where skipping it would read -5.
    const bool plus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
    const char* end = trimmed.data() + trimmed.size();
    T value{};
    const auto [stop, error] = std::from_chars(trimmed.data() + plus, end, value);
    // Empty text, a value out of range for T and leftovers such as the "a" of "12a" all give none.
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

struct Separators {
    std::string group, decimal;
};

Separators ProcessSeparators() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(status);
    Separators separators;
    symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).toUTF8String(separators.group);
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separators.decimal);
    return separators;
}

Separators SeparatorsOf(Culture culture) {
    if (culture == Culture::Turkish) return {".", ","};
    if (culture == Culture::Invariant) return {",", "."};
    static const Separators process = ProcessSeparators();
    return process;
}

struct Pattern {
    bool grouped = false;
    size_t minWhole = 1, minDecimals = 0, maxDecimals = 0;

    explicit Pattern(std::string_view text) {
        if (text.starts_with('N') || text.starts_with('F')) {
            grouped = text[0] == 'N';
            minDecimals = maxDecimals = size_t(ParseInt(text.substr(1)).value_or(2));
            return;
        }
        const size_t point = std::min(text.find('.'), text.size());
        const std::string_view whole = text.substr(0, point), decimals = text.substr(std::min(point + 1, text.size()));
        grouped = Contains(whole, ",");
        minWhole = std::max<size_t>(1, std::ranges::count(whole, '0'));
        // A 0 is a decimal that stays, any other sign one that goes when it is zero: "0.0#" shows
        // one or two.
        minDecimals = std::ranges::count(decimals, '0');
        maxDecimals = decimals.size();
    }
};

void AddOneInLastPlace(std::string& digits) {
    size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    if (at > 0)
        ++digits[at - 1];
    else
        digits.insert(0, 1, '1');
}

/// Works on the decimal digits, so a half is a half as it reads and not as binary happens to store it.
std::string Layout(std::string_view decimal, const Pattern& pattern, const Separators& separators) {
    const bool negative = decimal.starts_with('-');
    decimal.remove_prefix(negative);
    const size_t point = std::min(decimal.find('.'), decimal.size());
    std::string fraction(decimal.substr(std::min(point + 1, decimal.size())));
    // Keeps one digit more than is shown; that digit alone decides the rounding.
    fraction.resize(pattern.maxDecimals + 1, '0');

    // Whole part and kept decimals are joined so that a carry can cross the point: 9.96 with "F1"
    // has "99" and the extra digit 6, becomes "100" and splits into "10" and "0".
    std::string digits = std::string(decimal.substr(0, point)) + fraction.substr(0, pattern.maxDecimals);
    if (fraction.back() >= '5') AddOneInLastPlace(digits);
    // A value that rounds to nothing loses its minus: -0.4 with "0" gives "0".
    const bool zero = digits.find_first_not_of('0') == digits.npos;

    std::string whole = digits.substr(0, digits.size() - pattern.maxDecimals);
    fraction = digits.substr(whole.size());
    while (fraction.size() > pattern.minDecimals && fraction.back() == '0') fraction.pop_back();
    if (whole.size() < pattern.minWhole) whole.insert(0, pattern.minWhole - whole.size(), '0');
    // Goes from the right, so an insertion never shifts the places still to come: 1234567 is cut
    // at 4, then at 1.
    for (size_t at = whole.size(); pattern.grouped && at > 3;) whole.insert(at -= 3, separators.group);
    return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : separators.decimal + fraction);
}

template <std::floating_point T>
std::string FloatingNumber(T value, std::string_view pattern, Culture culture) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "∞" : "-∞";
    char shortest[400];
    // The shortest digits for T itself. Widened to double, 0.35f would read 0.3499999940395355,
    // and "F1" would make it 0.3.
    const char* end = std::to_chars(shortest, std::end(shortest), value, std::chars_format::fixed).ptr;
    return Layout({shortest, end}, Pattern(pattern), SeparatorsOf(culture));
}

}

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseWhole<int32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    const auto value = ParseWhole<double>(text);
    // from_chars also reads "inf" and "nan", which end here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string Number(double value, std::string_view pattern, Culture culture) {
    return FloatingNumber(value, pattern, culture);
}

std::string Number(float value, std::string_view pattern, Culture culture) {
    return FloatingNumber(value, pattern, culture);
}

std::string Number(int64_t value, std::string_view pattern, Culture culture) {
    return Layout(std::to_string(value), Pattern(pattern), SeparatorsOf(culture));
}

}
