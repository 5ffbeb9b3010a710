#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Ways to write bytes as text. A string holds the bytes.
namespace Galeborne::Encoding {

/// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
/// Percent-encodes all but letters, digits and "-._~": safe as one piece of a path or one query value.
std::string EscapeUrl(std::string_view text);
std::string UnescapeUrl(std::string_view text);
/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

}
