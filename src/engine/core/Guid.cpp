/*
 * Makes random ids and turns them into text and back. Parsing first tries the strict 36-character
 * form and otherwise falls back to a path that trims, strips braces and hyphens and decodes the
 * digits left. ToString and the strict reader walk the 16 bytes in the same order, two digits
 * each, so what one writes the other reads back unchanged.
 */
#include "engine/core/Guid.h"

#include "engine/core/Random.h"
#include "engine/text/Encoding.h"
#include "engine/text/Text.h"

namespace Galeborne {
namespace {

constexpr size_t HyphenPlaces[] = {8, 13, 18, 23};
constexpr std::string_view LowerHexDigits = "0123456789abcdef";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Ids travel hyphenated, and a server reads several for every request: that form is read in place, with no copy.
std::optional<Guid> ParseHyphenated(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Guid guid;
    size_t at = 0;
    for (uint8_t& byte : guid.bytes) {
        // The step over a hyphen is part of the test: at 8 it is checked, and the digits are then
        // read from 9 and 10. The length check above keeps the last pair, at 34 and 35, inside the
        // text.
        if (std::ranges::count(HyphenPlaces, at) > 0 && text[at++] != '-') return std::nullopt;
        const int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        byte = uint8_t(high << 4 | low);
        at += 2;
    }
    return guid;
}

}

Guid Guid::New() {
    Guid guid;
    Random::FillIdentifier(guid.bytes);
    guid.bytes[6] = (guid.bytes[6] & 0x0f) | 0x40; // Version 4.
    // The top two bits become 10, the standard variant: 0xff turns into 0xbf.
    guid.bytes[8] = (guid.bytes[8] & 0x3f) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (const auto guid = ParseHyphenated(text)) return guid;
    std::string digits = Text::Trim(text);
    if (digits.starts_with('{') && digits.ends_with('}')) digits = digits.substr(1, digits.size() - 2);
    // The length is tested first because the lambda reads as far as offset 23.
    if (digits.size() == 36 && std::ranges::all_of(HyphenPlaces, [&](size_t at) { return digits[at] == '-'; }))
        std::erase(digits, '-');
    Guid guid;
    const auto bytes = Encoding::FromHex(digits);
    // Fewer or more than 16 bytes are refused, so the copy below fills the id exactly.
    if (!bytes || bytes->size() != guid.bytes.size()) return std::nullopt;
    std::ranges::copy(*bytes, guid.bytes.begin());
    return guid;
}

// The backend and the server write several ids for every request: each text is made in one piece.
std::string Guid::ToString() const {
    std::string text(36, '-');
    size_t at = 0;
    for (const uint8_t byte : bytes) {
        // The text starts out as all hyphens, so stepping over a place leaves one there.
        if (std::ranges::count(HyphenPlaces, at) > 0) ++at;
        text[at++] = LowerHexDigits[byte >> 4];
        text[at++] = LowerHexDigits[byte & 0x0f];
    }
    return text;
}

std::string Guid::ToCompactString() const {
    std::string text(32, '\0');
    for (size_t at = 0; const uint8_t byte : bytes) {
        text[at++] = LowerHexDigits[byte >> 4];
        text[at++] = LowerHexDigits[byte & 0x0f];
    }
    return text;
}

}
