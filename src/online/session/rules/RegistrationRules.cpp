/*
 * Checks the three fields of a registration form by shape alone and picks the message for the
 * first one that fails.
 */
#include "online/session/rules/RegistrationRules.h"

#include "engine/text/Text.h"

#include <algorithm>

namespace Galeborne::Online::RegistrationRules {

namespace {
constexpr int ShortestUsername = 3;
constexpr int LongestUsername = 18;
constexpr int LongestEmail = 254;
constexpr int ShortestPassword = 8;
}

bool IsValidUsername(std::string_view username) {
    const int length = Text::Length(username);
    if (length < ShortestUsername || length > LongestUsername) return false;
    return std::ranges::all_of(Text::Decode(username), [](char32_t letter) {
        return Text::IsLetterOrDigit(letter) || letter == U'.' || letter == U'_';
    });
}

bool IsValidEmail(std::string_view email) {
    if (Text::Length(email) > LongestEmail) return false;
    const size_t at = email.find('@');
    // Exactly one @ is allowed, and not in first place: the first and the last one found must be
    // the same.
    if (at == std::string_view::npos || at == 0 || at != email.rfind('@')) return false;
    const std::string_view domain = email.substr(at + 1);
    // The search starts at index 1, so a dot that opens the domain does not count: "a.co" passes,
    // ".com" does not.
    return Text::Length(domain) >= 3 && domain.find('.', 1) != std::string_view::npos;
}

bool IsValidPassword(std::string_view password) {
    return Text::Length(password) >= ShortestPassword;
}

// The order of the checks decides the message when several fields are wrong: name, then address,
// then password.
std::optional<std::string_view> Refusal(std::string_view username, std::string_view email, std::string_view password) {
    if (!IsValidUsername(username)) return InvalidUsername;
    if (!IsValidEmail(email)) return InvalidEmail;
    if (!IsValidPassword(password)) return ShortPassword;
    return std::nullopt;
}

}
