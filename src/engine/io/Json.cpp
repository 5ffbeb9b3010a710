#include "engine/io/Json.h"

#include "engine/text/Text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace Galeborne::Json {
namespace {

constexpr size_t MaximumDepth = 64;

/// The lead bytes of UTF-8, how many bytes each begins, and the range of the second of them; the others run from 0x80
/// to 0xBF. Nothing else is UTF-8: no overlong form, surrogate or code point past U+10FFFF.
struct Utf8Lead {
    uint8_t first, last;
    size_t length;
    uint8_t low, high;
};
constexpr Utf8Lead Utf8Leads[] = {{0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
                                  {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
                                  {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F}};

// Long texts are read and written eight bytes at a time, and these look at all the bytes of a word at once.
constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;

/// Whether a byte of the word is below `bound`, which is at most 0x80.
constexpr bool AnyBelow(uint64_t word, uint8_t bound) {
    return ((word - bound * Ones) & ~word & Highs) != 0;
}
constexpr bool AnyEqual(uint64_t word, char byte) {
    return AnyBelow(word ^ (uint8_t(byte) * Ones), 1);
}
/// No byte of the word is a control character, a quote or a backslash.
constexpr bool NeedsNoEscape(uint64_t word) {
    return !AnyBelow(word, 0x20) && !AnyEqual(word, '"') && !AnyEqual(word, '\\');
}
constexpr bool IsPlainAscii(uint64_t word) {
    return (word & Highs) == 0 && NeedsNoEscape(word);
}
uint64_t WordAt(const char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Reads JSON text strictly, as RFC 8259 has it, into a `Value`, and as the common readers of JSON do, also takes a
/// byte order mark at the start, and a NUL byte outside a string as the end of the text. An error names the byte where
/// reading stopped, counting the end of the text as one byte more. Strings go in by whole stretches, which is most of
/// the work: the preferences, the launcher's session and every answer of the backend are read here.
/// The members and items of the containers still open wait in two lists that are kept from one text to the next, so
/// that each container takes its memory once, at its exact size.
class Parser {
public:
    /// Throws `Error`.
    Value Parse(std::string_view json) {
        text = json;
        at = 0;
        items.clear();
        members.clear();
        SkipByteOrderMark();
        Value root = ReadValue(0);
        SkipBlanks();
        if (!AtEnd()) Unexpected();
        return root;
    }

private:
    static constexpr int End = -1;

    /// The next byte, or `End` past the text.
    int Peek() const { return at < text.size() ? uint8_t(text[at]) : End; }
    bool AtEnd() const { return Peek() == End || Peek() == '\0'; }
    [[noreturn]] static void Fail(size_t position) { throw Error(fmt::format("malformed JSON at byte {}", position)); }
    /// Fails after the byte at `at`.
    [[noreturn]] void FailHere() const { Fail(at + 1); }

    void SkipByteOrderMark() {
        if (Peek() != 0xEF) return;
        for (const int mark : {0xEF, 0xBB, 0xBF}) {
            if (Peek() != mark) FailHere();
            ++at;
        }
    }
    void SkipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    }
    /// Takes the byte if it is the one given, after blanks.
    bool Take(char expected) {
        SkipBlanks();
        if (Peek() != uint8_t(expected)) return false;
        ++at;
        return true;
    }
    void Expect(char expected) {
        if (!Take(expected)) Unexpected();
    }

    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }
    static bool StartsNumber(int c) { return c == '-' || IsDigit(c); }
    static bool StartsLiteral(int c) { return c == 't' || c == 'f' || c == 'n'; }

    /// What stands at `at` is out of place. The error names the end of it, read as far as a value would be.
    [[noreturn]] void Unexpected() {
        if (Peek() == '"')
            ReadString();
        else if (StartsNumber(Peek()))
            ReadNumber();
        else if (StartsLiteral(Peek()))
            ReadLiteral();
        else
            FailHere();
        Fail(at);
    }

    Value ReadValue(size_t depth) {
        SkipBlanks();
        const int c = Peek();
        if (c == '{') return ReadObject(depth);
        if (c == '[') return ReadArray(depth);
        if (c == '"') return {ReadString()};
        if (StartsNumber(c)) return ReadNumber();
        if (StartsLiteral(c)) return ReadLiteral();
        Unexpected();
    }

    Value ReadObject(size_t depth) {
        if (depth == MaximumDepth) throw Error("JSON nested too deeply");
        ++at;
        const size_t first = members.size();
        if (!Take('}')) {
            do {
                SkipBlanks();
                if (Peek() != '"') Unexpected();
                members.push_back({ReadString(), {}});
                const size_t member = members.size() - 1;
                Expect(':');
                Value value = ReadValue(depth + 1);
                members[member].value = std::move(value);
            } while (Take(','));
            Expect('}');
        }
        return {TakeFrom(members, first)};
    }

    Value ReadArray(size_t depth) {
        if (depth == MaximumDepth) throw Error("JSON nested too deeply");
        ++at;
        const size_t first = items.size();
        if (!Take(']')) {
            do {
                Value item = ReadValue(depth + 1);
                items.push_back(std::move(item));
            } while (Take(','));
            Expect(']');
        }
        return {TakeFrom(items, first)};
    }

    Value ReadLiteral() {
        static const std::pair<std::string_view, Value> literals[] = {
            {"true", {true}}, {"false", {false}}, {"null", {}}};
        const auto& [literal, value] =
            *std::ranges::find(literals, char(Peek()), [](const auto& l) { return l.first[0]; });
        for (const char c : literal) {
            if (Peek() != uint8_t(c)) FailHere();
            ++at;
        }
        return value;
    }

    /// From the opening quote to after the closing one.
    std::string ReadString() {
        ++at;
        std::string value;
        while (true) {
            const size_t stretch = at;
            while (at < text.size()) {
                const uint8_t c = text[at];
                if (at + 8 <= text.size() && IsPlainAscii(WordAt(text.data() + at)))
                    at += 8;
                else if (c >= 0x80)
                    at += Utf8Length();
                else if (c >= 0x20 && c != '"' && c != '\\')
                    ++at;
                else
                    break;
            }
            value.append(text, stretch, at - stretch);
            const int c = Peek();
            if (c == '"') {
                ++at;
                return value;
            }
            if (c != '\\') FailHere();
            ++at;
            ReadEscape(value);
        }
    }

    /// The bytes of the well-formed UTF-8 character at `at`.
    size_t Utf8Length() const {
        const uint8_t lead = text[at];
        const auto kind = std::ranges::find_if(
            Utf8Leads, [&](const Utf8Lead& range) { return lead >= range.first && lead <= range.last; });
        if (kind == std::end(Utf8Leads)) FailHere();
        for (size_t next = at + 1; next < at + kind->length; ++next) {
            const auto [low, high] =
                next == at + 1 ? std::pair{kind->low, kind->high} : std::pair{uint8_t(0x80), uint8_t(0xBF)};
            if (next >= text.size() || uint8_t(text[next]) < low || uint8_t(text[next]) > high) Fail(next + 1);
        }
        return kind->length;
    }

    /// From after the backslash.
    void ReadEscape(std::string& value) {
        const int c = Peek();
        ++at;
        switch (c) {
        case '"': value += '"'; return;
        case '\\': value += '\\'; return;
        case '/': value += '/'; return;
        case 'b': value += '\b'; return;
        case 'f': value += '\f'; return;
        case 'n': value += '\n'; return;
        case 'r': value += '\r'; return;
        case 't': value += '\t'; return;
        case 'u': break;
        default: Fail(at);
        }
        char32_t codePoint = ReadHex();
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) Fail(at);
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            for (const char next : {'\\', 'u'}) {
                if (Peek() != next) FailHere();
                ++at;
            }
            const char32_t low = ReadHex();
            if (low < 0xDC00 || low > 0xDFFF) Fail(at);
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        value += Text::Encode(codePoint);
    }

    /// The four hex digits of a `\u` escape.
    char32_t ReadHex() {
        char32_t codePoint = 0;
        for (int digit = 0; digit < 4; ++digit, ++at) {
            const int c = Peek();
            const int nibble = c >= '0' && c <= '9'   ? c - '0'
                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                      : -1;
            if (nibble < 0) FailHere();
            codePoint = codePoint << 4 | char32_t(nibble);
        }
        return codePoint;
    }

    /// A whole number is an integer while it fits one, and otherwise a double, as is any other number.
    Value ReadNumber() {
        const size_t start = at;
        const bool negative = Peek() == '-';
        if (negative) ++at;
        bool whole = true;
        if (Peek() == '0')
            ++at;
        else
            SkipDigits();
        if (Peek() == '.') {
            ++at;
            whole = false;
            SkipDigits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            whole = false;
            if (Peek() == '+' || Peek() == '-') ++at;
            SkipDigits();
        }
        const std::string_view digits = text.substr(start, at - start);
        if (whole) {
            const char* const end = digits.data() + digits.size();
            if (int64_t number = 0; negative && std::from_chars(digits.data(), end, number).ec == std::errc{})
                return {number};
            if (uint64_t number = 0; !negative && std::from_chars(digits.data(), end, number).ec == std::errc{})
                return std::in_range<int64_t>(number) ? Value{int64_t(number)} : Value{double(number)};
        }
        // The C library reads a decimal point as the locale writes it.
        number.assign(digits);
        if (const char point = *std::localeconv()->decimal_point; point != '.')
            std::ranges::replace(number, '.', point);
        const double value = std::strtod(number.c_str(), nullptr);
        if (!std::isfinite(value)) Fail(at);
        return {value};
    }

    /// One digit or more.
    void SkipDigits() {
        if (!IsDigit(Peek())) FailHere();
        while (IsDigit(Peek())) ++at;
    }

    template <class T>
    static std::vector<T> TakeFrom(std::vector<T>& pending, size_t first) {
        const auto begin = pending.begin() + std::ptrdiff_t(first);
        std::vector<T> taken(std::make_move_iterator(begin), std::make_move_iterator(pending.end()));
        pending.erase(begin, pending.end());
        return taken;
    }

    std::string_view text;
    size_t at = 0;
    std::vector<Value> items;
    std::vector<Member> members;
    std::string number;
};

bool NeedsEscape(char c) {
    return c == '"' || c == '\\' || uint8_t(c) < 0x20;
}

struct Printer {
    std::string& out;

    void operator()(std::monostate) const { out += "null"; }
    void operator()(const auto& value) const { Detail::Append(out, value); }
    void operator()(const Array& items) const {
        out += '[';
        for (const Value& item : items) {
            if (&item != items.data()) out += ',';
            std::visit(*this, item.data);
        }
        out += ']';
    }
    void operator()(const Members& members) const {
        out += '{';
        for (const auto& member : members) {
            if (&member != members.data()) out += ',';
            Detail::Append(out, member.key);
            out += ':';
            std::visit(*this, member.value.data);
        }
        out += '}';
    }
};

}

Value Value::Parse(std::string_view text) {
    // Parsing calls nothing that could parse again on the same thread.
    thread_local Parser parser;
    return parser.Parse(text);
}

std::string Value::ToString() const {
    std::string text;
    Detail::Append(text, *this);
    return text;
}

void Detail::Append(std::string& out, const Value& value) {
    std::visit(Printer{out}, value.data);
}

void Detail::Append(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void Detail::Append(std::string& out, int64_t value) {
    out += std::to_string(value);
}

void Detail::Append(std::string& out, float value) {
    out += std::isfinite(value) ? fmt::format("{}", value) : "null";
}

void Detail::Append(std::string& out, double value) {
    out += std::isfinite(value) ? fmt::format("{}", value) : "null";
}

void Detail::Append(std::string& out, std::string_view text) {
    if (!Text::IsValidUtf8(text)) return Append(out, Text::Encode(Text::Decode(text)));
    out += '"';
    // Plain stretches go in whole, since every answer of the backend is printed here.
    const char* plain = text.data();
    const char* const end = plain + text.size();
    for (const char* at = plain; at != end; ++at) {
        while (end - at >= 8 && NeedsNoEscape(WordAt(at))) at += 8;
        if (at == end) break;
        const char c = *at;
        if (!NeedsEscape(c)) continue;
        out.append(plain, size_t(at - plain));
        plain = at + 1;
        if (c == '"' || c == '\\') {
            out += {'\\', c};
        } else if (c == '\n') {
            out += "\\n";
        } else {
            constexpr std::string_view Hex = "0123456789abcdef";
            out += {'\\', 'u', '0', '0', Hex[uint8_t(c) >> 4], Hex[uint8_t(c) & 15]};
        }
    }
    out.append(plain, size_t(end - plain));
    out += '"';
}

const Value* Value::Find(std::string_view key) const {
    if (const auto* members = std::get_if<Members>(&data))
        for (const auto& [name, value] : *members)
            if (name == key) return &value;
    return nullptr;
}

double Value::AsNumber() const {
    if (const auto* whole = std::get_if<int64_t>(&data)) return double(*whole);
    if (const auto* single = std::get_if<float>(&data)) return *single;
    return As<double>();
}

int64_t Value::AsInteger() const {
    if (const auto* whole = std::get_if<int64_t>(&data)) return *whole;
    const double number = AsNumber();
    if (number != std::floor(number) || std::abs(number) > 0x1p53) throw Error("a JSON number is not a whole one");
    return int64_t(number);
}

std::string_view Detail::NextName(std::string_view& names) {
    names.remove_prefix(names.find_first_not_of(", "));
    const std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    return name;
}

bool Detail::IsBlank(std::string_view text) {
    return Text::IsBlank(text);
}

}
