#pragma once

#include "engine/core/Task.h"
#include "online/backend/AuthResult.h"

#include <string>

namespace Galeborne::Online {

/// The account operations of the login screen. Every failure is a value.
class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;

    virtual Task<AuthResult> LoginAsync(std::string username, std::string password) = 0;
    virtual Task<AuthResult> RegisterAsync(std::string username, std::string email, std::string password) = 0;
    virtual Task<AuthResult> RequestPasswordResetAsync(std::string identifier) = 0;
};

}
