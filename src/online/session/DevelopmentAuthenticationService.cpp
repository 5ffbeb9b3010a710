/*
 * Signs captains in against a list of accounts kept in the device's preferences. The constructor
 * loads the list, registration appends to it and writes it back whole, and login compares password
 * hashes. Lookups go through Find and ignore case, and each success ends in SignIn, which makes a
 * new token.
 */
#include "online/session/DevelopmentAuthenticationService.h"

#include "engine/core/Guid.h"
#include "engine/io/Preferences.h"
#include "engine/text/Encoding.h"
#include "engine/text/Text.h"
#include "online/session/rules/RegistrationRules.h"

#include <algorithm>

namespace Galeborne::Online {

namespace {

constexpr std::string_view StorageKey = "Galeborne.DevelopmentAccounts.v1";

// The same password must give the same text each time, since login compares the two texts
// directly.
std::string Hash(std::string_view password) {
    return Encoding::ToBase64(Encoding::Sha256(password));
}

AuthResult Refused(std::string_view message) {
    return {.Message = std::string(message)};
}

}

// Missing or unreadable storage gives an empty list instead of an error.
DevelopmentAuthenticationService::DevelopmentAuthenticationService(const std::optional<std::string>& demoPassword)
    : accounts(Json::TryRead<Accounts>(Preferences::GetString(StorageKey)).value_or(Accounts{})) {
    // Login trims its input, so a name of blanks becomes empty and would otherwise match such an
    // account.
    std::erase_if(accounts.Items, [](const Account& account) { return account.Email.empty(); });
    // Added in memory here; it reaches storage with the next registration, which writes the whole
    // list. A demo account that was loaded keeps its stored hash, whatever password is passed now.
    if (demoPassword && !Find(&Account::Email, "demo"))
        accounts.Items.push_back({"demo-player", "Kaptan Demo", Hash(*demoPassword), "", "demo"});
}

// The member pointer chooses which field is compared. The result points into the list, so it must
// not be used after an account has been added.
const DevelopmentAuthenticationService::Account* DevelopmentAuthenticationService::Find(std::string Account::* field,
                                                                                        std::string_view value) const {
    const auto found = std::ranges::find_if(
        accounts.Items, [&](const Account& account) { return Text::EqualsIgnoreCase(account.*field, value); });
    return found == accounts.Items.end() ? nullptr : &*found;
}

AuthResult DevelopmentAuthenticationService::SignIn(const Account& account) {
    return {.Success = true,
            .Message = "Giriş başarılı.",
            .PlayerId = account.Id,
            .Nickname = account.Nickname,
            .AccessToken = Guid::New().ToCompactString()};
}

// Each operation first waits about as long as a real backend would take.

Task<AuthResult> DevelopmentAuthenticationService::LoginAsync(std::string username, std::string password) {
    co_await Delay::RealSeconds(0.35);
    // Looked up after the wait, so that no pointer into the list is held while another operation
    // may add to it.
    const Account* account = Find(&Account::Email, Text::Trim(username));
    // An unknown name and a wrong password get the same answer.
    co_return account && account->PasswordHash == Hash(password) ? SignIn(*account)
                                                                 : Refused("Kullanıcı adı veya şifre hatalı.");
}

Task<AuthResult> DevelopmentAuthenticationService::RegisterAsync(std::string username, std::string email,
                                                                 std::string password) {
    co_await Delay::RealSeconds(0.45);
    username = Text::Trim(username);
    email = Text::Trim(email);
    if (const auto refusal = RegistrationRules::Refusal(username, email, password)) co_return Refused(*refusal);
    if (Find(&Account::Email, username)) co_return Refused(RegistrationRules::UsernameTaken);
    if (Find(&Account::RegistrationEmail, email)) co_return Refused(RegistrationRules::EmailTaken);

    // The order follows Account's fields: the typed address goes to RegistrationEmail, while the
    // username fills both Nickname and Email, the login name.
    accounts.Items.push_back({Guid::New().ToCompactString(), username, Hash(password), email, username});
    Preferences::SetString(StorageKey, Json::Write(accounts));
    Preferences::Save();
    // Nothing is awaited since the account was added, so the last item is still this one.
    co_return SignIn(accounts.Items.back());
}

Task<AuthResult> DevelopmentAuthenticationService::RequestPasswordResetAsync(std::string /*identifier*/) {
    co_await Delay::RealSeconds(0.25);
    co_return Refused("Geliştirme hesabında şifre yenileme e-postası kullanılmaz.");
}

}
