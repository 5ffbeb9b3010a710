#include "engine/io/Json.h"

#include "engine/text/Text.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace Galeborne::Json {
namespace {

constexpr size_t MaximumDepth = 64;

/// Builds a `Value` from the parser's events. The members and items of the containers still open wait in two lists
/// that are kept from one text to the next, so that each container takes its memory once, at its exact size.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    /// For one text; a text that failed may have left anything.
    void Begin() {
        root = {};
        open.clear();
        items.clear();
        members.clear();
    }
    Value TakeRoot() { return std::move(root); }

    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put({value}); }
    bool number_integer(int64_t value) override { return Put({value}); }
    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Put({int64_t(value)}) : Put({double(value)});
    }
    bool number_float(double value, const std::string&) override { return Put({value}); }
    // A copy, since the parser's buffer then keeps its memory for the next text that it reads.
    bool string(std::string& value) override { return Put({std::string(value)}); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(true); }
    bool start_array(size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        members.push_back({name, Value{}});
        return true;
    }
    // The parser's own message quotes the text, which may hold a secret.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw Error(fmt::format("malformed JSON at byte {}", position));
    }

private:
    struct Container {
        bool isObject;
        /// Where its members or items begin in the lists.
        size_t first;
    };

    bool Put(Value value) {
        if (open.empty())
            root = std::move(value);
        else if (open.back().isObject)
            members.back().value = std::move(value);
        else
            items.push_back(std::move(value));
        return true;
    }
    bool Open(bool isObject) {
        if (open.size() == MaximumDepth) throw Error("JSON nested too deeply");
        open.push_back({isObject, isObject ? members.size() : items.size()});
        return true;
    }
    bool Close() {
        const Container container = open.back();
        open.pop_back();
        return container.isObject ? Put({Take(members, container.first)}) : Put({Take(items, container.first)});
    }

    template <class T>
    static std::vector<T> Take(std::vector<T>& pending, size_t first) {
        const auto begin = pending.begin() + std::ptrdiff_t(first);
        std::vector<T> taken(std::make_move_iterator(begin), std::make_move_iterator(pending.end()));
        pending.erase(begin, pending.end());
        return taken;
    }

    Value root;
    std::vector<Container> open;
    std::vector<Value> items;
    std::vector<Member> members;
};

// Long texts are written eight bytes at a time, and these look at all the bytes of a word at once.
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
uint64_t WordAt(const char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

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
    thread_local Builder builder;
    builder.Begin();
    nlohmann::json::sax_parse(text, &builder);
    return builder.TakeRoot();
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
