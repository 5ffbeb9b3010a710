#pragma once

#include <array>
#include <string>
#include <string_view>

/// Passwords, tokens and the server key. Safe on any thread.
namespace Galeborne::LocalBackend::Secrets {

enum class HashCost {
    /// 64 MiB and about a tenth of a second.
    Full,
    /// The least that the algorithm allows: only for tests.
    Minimal,
};

/// Argon2id, with its salt and cost in the text.
std::string HashPassword(std::string_view password, HashCost cost);
bool VerifyPassword(const std::string& hash, std::string_view password);

std::string NewToken();
/// What is stored in a token's place. Tokens are random, so a fast hash is enough.
std::string HashToken(std::string_view token);

/// A fast hash of a secret that requests are compared with again and again, as the server key is.
using Digest = std::array<unsigned char, 32>;
Digest DigestOf(std::string_view secret);
/// Takes the same time wherever the text and the secret differ. Digests, so that not even the lengths show.
bool Matches(std::string_view text, const Digest& secret);

}
