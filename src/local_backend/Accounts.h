#pragma once

#include "local_backend/Captain.h"
#include "local_backend/Secrets.h"
#include "online/backend/records/AuthRecords.h"

#include <condition_variable>
#include <mutex>

namespace Galeborne::LocalBackend {

class Service;

/// Registration, login and sessions. Passwords are hashed outside the store, so that no shot waits for a login.
class Accounts {
public:
    Accounts(Service& service, Secrets::HashCost cost) : service(service), cost(cost) {}

    Online::SessionBody Register(const Online::RegisterBody& form);
    Online::SessionBody LogIn(const Online::LoginBody& form);
    /// Also ends the captain's sessions.
    void SetPassword(int64_t publicId, std::string_view password);

    /// Inside the store only, where the guesses are counted.
    void ForgetGuesses() { guesses.clear(); }

    /// The captain whose live token an Authorization header carries.
    static std::optional<Captain> Authenticate(Context& context, std::string_view authorization);

private:
    /// Holds one of the few places in which a password may be hashed; that bounds the memory and the cores in use.
    class HashingTurn {
    public:
        explicit HashingTurn(Accounts& accounts);
        HashingTurn(const HashingTurn&) = delete;
        HashingTurn& operator=(const HashingTurn&) = delete;
        ~HashingTurn();

    private:
        Accounts& accounts;
    };

    struct Guesses {
        int count = 0;
        DateTime last;
    };

    std::string Hash(std::string_view password);
    bool Verify(const std::string& hash, std::string_view password);
    void CountGuess(int64_t publicId, DateTime now);

    Service& service;
    Secrets::HashCost cost;
    /// By public id. Touched only inside the store.
    std::unordered_map<int64_t, Guesses> guesses;

    std::mutex turnMutex;
    std::condition_variable turnEnded;
    int hashing = 0;
    int waiting = 0;
};

}
