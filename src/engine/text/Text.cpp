/*
 * Walks UTF-8 text one code point at a time with the macros and tables of ICU. Next returns the
 * code point at a byte offset and moves the offset on, so a loop ends even on broken bytes. Casing
 * decodes, maps and encodes again through Map, while trimming, cutting and splitting only find
 * offsets and copy the original bytes. Nothing is kept between calls but the break iterator of
 * Graphemes, one for each thread.
 */
#include "engine/text/Text.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Galeborne::Text {
namespace {

constexpr char32_t Replacement = 0xfffd;

/// Negative for a broken sequence.
UChar32 NextStrict(std::string_view text, size_t& at) {
    // The offset must lie inside the text. U8_NEXT passes at least one byte, even for a broken
    // sequence.
    UChar32 codePoint = 0;
    // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): the increments are inside the macro.
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), at, text.size(), codePoint);
    return codePoint;
}

char32_t Next(std::string_view text, size_t& at) {
    const UChar32 codePoint = NextStrict(text, at);
    return codePoint < 0 ? Replacement : char32_t(codePoint);
}

void Append(std::string& text, char32_t codePoint) {
    // U8_APPEND_UNSAFE checks nothing, so a value that UTF-8 cannot carry must be replaced first.
    if (codePoint > 0x10ffff || U_IS_SURROGATE(codePoint)) codePoint = Replacement;
    char bytes[4];
    size_t count = 0;
    U8_APPEND_UNSAFE(bytes, count, codePoint);
    text.append(bytes, count);
}

int Units(char32_t codePoint) {
    return codePoint > 0xffff ? 2 : 1;
}

template <class Mapping>
std::string Map(std::string_view text, Mapping map) {
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t at = 0; at < text.size();) Append(mapped, map(Next(text, at)));
    return mapped;
}

char32_t Upper(char32_t c) {
    // ICU would turn ı into I, and EqualsIgnoreCase would then take ı and i for the same letter.
    return c == U'ı' ? c : char32_t(u_toupper(UChar32(c)));
}
char32_t Lower(char32_t c) {
    return c == U'İ' ? c : char32_t(u_tolower(UChar32(c)));
}

size_t LeadingSpace(std::string_view text) {
    size_t start = 0;
    // The start moves only after a character has proved to be white space. A blank text therefore
    // gives its full size, which IsBlank relies on.
    for (size_t at = 0; at < text.size() && IsWhiteSpace(Next(text, at));) start = at;
    return start;
}

}

int Length(std::string_view text) {
    int length = 0;
    for (size_t at = 0; at < text.size();) length += Units(Next(text, at));
    return length;
}

std::string Truncate(std::string_view text, int maxLength) {
    size_t end = 0;
    // The units are taken off before the end moves, so a character that does not fit is left out
    // whole: "a😀b" cut to 2 gives "a", as the emoji needs two units. A limit of zero or less gives
    // an empty text.
    for (size_t at = 0; at < text.size() && (maxLength -= Units(Next(text, at))) >= 0;) end = at;
    return std::string(text.substr(0, end));
}

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (size_t at = 0; at < text.size();) codePoints += Next(text, at);
    return codePoints;
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) Append(text, codePoint);
    return text;
}

std::string Encode(char32_t codePoint) {
    return Encode(std::u32string_view(&codePoint, 1));
}

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t at = 0; at < text.size();) {
        // Most of what is checked is plain ASCII, which needs no decoding, and is passed eight bytes at a time.
        if (uint64_t word = 0; at + sizeof word <= text.size()) {
            std::memcpy(&word, bytes + at, sizeof word);
            // A byte outside ASCII has its top bit set. The mask tests all eight at once, whatever
            // the byte order.
            if ((word & 0x8080808080808080) == 0) {
                at += sizeof word;
                continue;
            }
        }
        if (bytes[at] < 0x80)
            ++at;
        else if (NextStrict(text, at) < 0)
            return false;
    }
    return true;
}

std::vector<std::string> Graphemes(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // Opened once for each thread, as an iterator holds a position and cannot be shared. If
    // opening fails, the null stays and later calls on that thread throw as well.
    thread_local const icu::LocalUBreakIteratorPointer breaks(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    const icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &status));
    if (breaks.isNull() || U_FAILURE(status)) throw std::runtime_error("the Unicode tables are missing");
    ubrk_setUText(breaks.getAlias(), source.getAlias(), &status);

    std::vector<std::string> graphemes;
    // Over a UTF-8 UText the boundaries are byte offsets, so they fit substr as they are.
    for (int start = 0, end = 0; (end = ubrk_next(breaks.getAlias())) != UBRK_DONE; start = end)
        graphemes.emplace_back(text.substr(start, end - start));
    return graphemes;
}

bool IsWhiteSpace(char32_t codePoint) {
    return u_isUWhiteSpace(UChar32(codePoint));
}
bool IsControl(char32_t codePoint) {
    return u_charType(UChar32(codePoint)) == U_CONTROL_CHAR;
}
bool IsLetter(char32_t codePoint) {
    return u_isalpha(UChar32(codePoint));
}
bool IsDigit(char32_t codePoint) {
    // Also true for the digits of other scripts, which ParseInt does not take.
    return u_isdigit(UChar32(codePoint));
}

bool IsBlank(std::string_view text) {
    return LeadingSpace(text) == text.size();
}

std::string Trim(std::string_view text) {
    return TrimEnd(text.substr(LeadingSpace(text)));
}

std::string TrimEnd(std::string_view text) {
    size_t end = 0;
    // Runs forward and remembers where the last visible character ended: "a b " gives 3.
    for (size_t at = 0; at < text.size();)
        if (!IsWhiteSpace(Next(text, at))) end = at;
    return std::string(text.substr(0, end));
}

std::string ToUpper(std::string_view text) {
    return Map(text, Upper);
}

std::string ToLower(std::string_view text) {
    return Map(text, Lower);
}

std::string ToUpperTurkish(std::string_view text) {
    return Map(text, [](char32_t c) { return c == U'i' ? U'İ' : c == U'ı' ? U'I' : Upper(c); });
}

std::string ToLowerTurkish(std::string_view text) {
    return Map(text, [](char32_t c) { return c == U'İ' ? U'i' : c == U'I' ? U'ı' : Lower(c); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (Upper(Next(a, i)) != Upper(Next(b, j))) return false;
    // Both must end together, or one text is only the beginning of the other.
    return i == a.size() && j == b.size();
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    size_t i = 0, j = 0;
    while (i < text.size() && j < prefix.size())
        if (Upper(Next(text, i)) != Upper(Next(prefix, j))) return false;
    return j == prefix.size();
}

bool ContainsIgnoreCase(std::string_view text, std::string_view piece) {
    return Contains(ToUpper(text), ToUpper(piece));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty piece would be found at the start for ever, so the text then comes back unchanged.
    // What was put in is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    std::vector<std::string> pieces;
    // The start may equal the size, which yields the empty piece after a final separator: "a,"
    // gives "a" and "". An empty text gives one empty piece, or none with Drop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start || empty == EmptyPieces::Keep) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

}
