/*
 * Converts byte strings to and from hex, Base64 and URL escapes, and hashes them, with libsodium
 * doing all but the URL part. Malformed hex or Base64 gives null, whereas UnescapeUrl keeps what
 * it cannot decode.
 */
#include "engine/text/Encoding.h"

#include <fmt/format.h>
#include <sodium/crypto_hash_sha256.h>
#include <sodium/utils.h>

namespace Galeborne::Encoding {
namespace {

const unsigned char* Bytes(std::string_view text) {
    // An empty view may hold a null pointer, so it is swapped for a valid one.
    return reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data());
}
unsigned char* Writable(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}

std::string ToHex(std::string_view bytes) {
    std::string text(bytes.size() * 2, '\0');
    // libsodium also writes a terminating zero; the extra 1 is the string's own terminator.
    sodium_bin2hex(text.data(), text.size() + 1, Bytes(bytes), bytes.size());
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    // An odd digit count rounds down here and is then refused by the decoder: "abc" gives null.
    std::string bytes(text.size() / 2, '\0');
    if (text.empty()) return bytes;
    const int status =
        sodium_hex2bin(Writable(bytes), bytes.size(), text.data(), text.size(), nullptr, nullptr, nullptr);
    return status == 0 ? std::optional(bytes) : std::nullopt;
}

std::string ToBase64(std::string_view bytes) {
    // The computed length includes the terminator, which the string already has.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL) - 1, '\0');
    sodium_bin2base64(text.data(), text.size() + 1, Bytes(bytes), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // Decoded data is never longer than its text, so this is room enough; "TWE=" fills 2 of 4
    // bytes and the rest is cut off.
    std::string bytes(text.size(), '\0');
    if (text.empty()) return bytes;
    size_t length = 0;
    if (sodium_base642bin(Writable(bytes), bytes.size(), text.data(), text.size(), " \r\n\t", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        // Bytes from 0x80 up are escaped whatever the locale makes of them; a space becomes %20.
        const bool plain = (c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        escaped += plain ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

std::string UnescapeUrl(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        // Most of what a backend reads has nothing escaped, and goes in whole.
        const size_t escape = std::min(text.find('%'), text.size());
        plain.append(text.substr(0, escape));
        text.remove_prefix(escape);
        if (text.empty()) break;
        const auto byte = text.size() >= 3 ? FromHex(text.substr(1, 2)) : std::nullopt;
        // A broken escape keeps its percent sign and reading goes on after it. Decoded bytes are
        // not scanned again, so "%2541" gives "%41".
        plain += byte ? byte->front() : '%';
        text.remove_prefix(byte ? 3 : 1);
    }
    return plain;
}

// The result is the 32 raw bytes, not hex.
std::string Sha256(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(Writable(digest), Bytes(bytes), bytes.size());
    return digest;
}

}
