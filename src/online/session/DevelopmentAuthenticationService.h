#pragma once

#include "engine/io/Json.h"
#include "online/backend/IAuthenticationService.h"

#include <optional>
#include <string>
#include <vector>

namespace Galeborne::Online {

/// Accounts kept on this device, for working on the client without a backend. No server honours its tokens.
/// It must outlive the operations that it has begun.
class DevelopmentAuthenticationService final : public IAuthenticationService {
public:
    /// With a password there is an account "demo".
    explicit DevelopmentAuthenticationService(const std::optional<std::string>& demoPassword = std::nullopt);

    Task<AuthResult> LoginAsync(std::string username, std::string password) override;
    Task<AuthResult> RegisterAsync(std::string username, std::string email, std::string password) override;
    Task<AuthResult> RequestPasswordResetAsync(std::string identifier) override;

private:
    struct Account {
        std::string Id;
        std::string Nickname;
        std::string PasswordHash;
        std::string RegistrationEmail;
        /// The login name.
        std::string Email;

        JSON_RECORD(Id, Nickname, PasswordHash, RegistrationEmail, Email)
    };

    struct Accounts {
        std::vector<Account> Items;

        JSON_RECORD(Items)
    };

    [[nodiscard]] const Account* Find(std::string Account::* field, std::string_view value) const;
    [[nodiscard]] static AuthResult SignIn(const Account& account);

    Accounts accounts;
};

}
