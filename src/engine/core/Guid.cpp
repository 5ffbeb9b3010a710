#include "engine/core/Guid.h"

#include "engine/core/Random.h"
#include "engine/text/Encoding.h"
#include "engine/text/Text.h"

namespace Galeborne {
namespace {

constexpr size_t HyphenPlaces[] = {8, 13, 18, 23};

}

Guid Guid::New() {
    Guid guid;
    Random::FillIdentifier(guid.bytes);
    guid.bytes[6] = (guid.bytes[6] & 0x0f) | 0x40; // Version 4.
    guid.bytes[8] = (guid.bytes[8] & 0x3f) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    std::string digits = Text::Trim(text);
    if (digits.starts_with('{') && digits.ends_with('}')) digits = digits.substr(1, digits.size() - 2);
    if (digits.size() == 36 && std::ranges::all_of(HyphenPlaces, [&](size_t at) { return digits[at] == '-'; }))
        std::erase(digits, '-');
    Guid guid;
    const auto bytes = Encoding::FromHex(digits);
    if (!bytes || bytes->size() != guid.bytes.size()) return std::nullopt;
    std::ranges::copy(*bytes, guid.bytes.begin());
    return guid;
}

std::string Guid::ToString() const {
    std::string text = ToCompactString();
    for (const size_t at : HyphenPlaces) text.insert(at, 1, '-');
    return text;
}

std::string Guid::ToCompactString() const {
    return Encoding::ToHex(std::string(bytes.begin(), bytes.end()));
}

}
