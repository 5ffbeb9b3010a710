#pragma once

#include "online/backend/IAuthenticationService.h"

namespace Galeborne::Online {

/// The backend's account endpoints. A request in flight does not need this object to stay alive.
class HttpAuthenticationService final : public IAuthenticationService {
public:
    /// Tried a second time when the first failure was the connection's or the server's.
    Task<AuthResult> LoginAsync(std::string username, std::string password) override;
    Task<AuthResult> RegisterAsync(std::string username, std::string email, std::string password) override;
    Task<AuthResult> RequestPasswordResetAsync(std::string identifier) override;
};

}
