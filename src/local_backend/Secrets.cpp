#include "local_backend/Secrets.h"

#include "engine/text/Encoding.h"

#include <array>
#include <sodium.h>
#include <stdexcept>

namespace Galeborne::LocalBackend::Secrets {

namespace {

constexpr size_t TokenBytes = 32;

void EnsureReady() {
    static const int result = sodium_init();
    if (result < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string Digest(std::string_view text) {
    EnsureReady();
    std::string digest(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
                       reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    return digest;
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

bool VerifyPassword(const std::string& hash, std::string_view password) {
    EnsureReady();
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
    EnsureReady();
    std::string bytes(TokenBytes, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return Encoding::ToHex(bytes);
}

std::string HashToken(std::string_view token) {
    return Encoding::ToHex(Digest(token));
}

bool Equal(std::string_view a, std::string_view b) {
    // Digests, so that not even the lengths show.
    return sodium_memcmp(Digest(a).data(), Digest(b).data(), crypto_generichash_BYTES) == 0;
}

}
