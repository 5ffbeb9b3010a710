/*
 * Wraps libsodium for two kinds of secret. Passwords get a slow, salted Argon2id hash, while
 * tokens and the server key go through one fast digest, which `HashToken` writes as hex and
 * `Matches` compares as raw bytes. Each path into the library calls `EnsureReady` first, so
 * callers need no set-up step.
 */
#include "local_backend/Secrets.h"

#include "engine/text/Encoding.h"

#include <array>
#include <sodium.h>
#include <stdexcept>

namespace Galeborne::LocalBackend::Secrets {

namespace {

constexpr size_t TokenBytes = 32;

// The static local runs `sodium_init` once, even when several threads arrive together. A negative
// result is kept, so later calls throw as well.
void EnsureReady() {
    static const int result = sodium_init();
    if (result < 0) throw std::runtime_error("libsodium could not be initialised");
}

}

std::string HashPassword(std::string_view password, HashCost cost) {
    EnsureReady();
    const bool full = cost == HashCost::Full;
    const auto passes = full ? crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE : crypto_pwhash_argon2id_OPSLIMIT_MIN;
    const auto memory = full ? crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE : crypto_pwhash_argon2id_MEMLIMIT_MIN;
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    if (crypto_pwhash_argon2id_str(hash.data(), password.data(), password.size(), passes, memory) != 0)
        throw std::runtime_error("there is not enough memory to hash a password");
    return hash.data();
}

// The salt and cost are read back from the hash text, so a hash made at either `HashCost` verifies
// here.
bool VerifyPassword(const std::string& hash, std::string_view password) {
    EnsureReady();
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// 32 random bytes become 64 hex characters.
std::string NewToken() {
    EnsureReady();
    std::string bytes(TokenBytes, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return Encoding::ToHex(bytes);
}

std::string HashToken(std::string_view token) {
    const Digest digest = DigestOf(token);
    return Encoding::ToHex({reinterpret_cast<const char*>(digest.data()), digest.size()});
}

Digest DigestOf(std::string_view secret) {
    // Ties the 32 in the header to libsodium's own size, so that the header need not include the
    // library.
    static_assert(std::tuple_size_v<Digest> == crypto_generichash_BYTES);
    EnsureReady();
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return digest;
}

bool Matches(std::string_view text, const Digest& secret) {
    return sodium_memcmp(DigestOf(text).data(), secret.data(), secret.size()) == 0;
}

}
