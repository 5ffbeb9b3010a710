#include "engine/io/Json.h"

#include "engine/text/Text.h"

#include <nlohmann/json.hpp>

namespace Galeborne::Json {
namespace {

constexpr size_t MaximumDepth = 64;

/// Builds a `Value` from the parser's events.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;

    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put({value}); }
    bool number_integer(int64_t value) override { return Put({value}); }
    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Put({int64_t(value)}) : Put({double(value)});
    }
    bool number_float(double value, const std::string&) override { return Put({value}); }
    bool string(std::string& value) override { return Put({std::move(value)}); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open({Members{}}); }
    bool start_array(size_t) override { return Open({Array{}}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        std::get<Members>(open.back().data).emplace_back(std::move(name), Value{});
        return true;
    }
    // The parser's own message quotes the text, which may hold a secret.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw Error(fmt::format("malformed JSON at byte {}", position));
    }

private:
    bool Put(Value value) {
        if (open.empty())
            root = std::move(value);
        else if (auto* items = std::get_if<Array>(&open.back().data))
            items->push_back(std::move(value));
        else
            std::get<Members>(open.back().data).back().value = std::move(value);
        return true;
    }
    bool Open(Value container) {
        if (open.size() == MaximumDepth) throw Error("JSON nested too deeply");
        open.push_back(std::move(container));
        return true;
    }
    bool Close() {
        Value container = std::move(open.back());
        open.pop_back();
        return Put(std::move(container));
    }

    std::vector<Value> open;
};

bool NeedsEscape(char c) {
    return c == '"' || c == '\\' || uint8_t(c) < 0x20;
}

struct Printer {
    std::string& out;

    void operator()(std::monostate) const { out += "null"; }
    void operator()(bool value) const { out += value ? "true" : "false"; }
    void operator()(int64_t value) const { out += std::to_string(value); }
    void operator()(std::floating_point auto value) const {
        out += std::isfinite(value) ? fmt::format("{}", value) : "null";
    }
    void operator()(const std::string& text) const {
        if (!Text::IsValidUtf8(text)) return (*this)(Text::Encode(Text::Decode(text)));
        out += '"';
        // Plain stretches go in whole, since every answer of the backend is printed here.
        for (size_t at = 0; at < text.size();) {
            const size_t plain = std::find_if(text.begin() + at, text.end(), NeedsEscape) - text.begin();
            out.append(text, at, plain - at);
            if (plain == text.size()) break;
            const char c = text[plain];
            if (c == '"' || c == '\\')
                out += {'\\', c};
            else
                out += c == '\n' ? "\\n" : fmt::format("\\u{:04x}", int(c));
            at = plain + 1;
        }
        out += '"';
    }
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
            (*this)(member.key);
            out += ':';
            std::visit(*this, member.value.data);
        }
        out += '}';
    }
};

}

Value Value::Parse(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.root);
}

std::string Value::ToString() const {
    std::string text;
    std::visit(Printer{text}, data);
    return text;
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
