#pragma once

#include "engine/core/Clock.h"
#include "local_backend/Accounts.h"
#include "local_backend/Message.h"
#include "local_backend/RankingCache.h"
#include "local_backend/Store.h"

namespace Galeborne::LocalBackend {

struct Arguments;
struct Route;

struct ServiceOptions {
    /// Empty keeps everything in memory.
    std::filesystem::path databaseFile{};
    /// A key that is too short opens nothing.
    std::string serverKey{};
    Secrets::HashCost hashCost = Secrets::HashCost::Full;
    std::function<DateTime()> clock = Clock::UtcNow;
};

/// The backend without its socket: a request in, a response out. Any number of threads may call it at once.
class Service {
public:
    explicit Service(ServiceOptions options);

    /// Whatever the response acknowledges is on disk when this returns.
    [[nodiscard]] Response Handle(const Request& request);

    /// Runs `operation` alone on the store, all or nothing.
    void Transact(const std::function<void(Context&)>& operation);

    Accounts& Logins() { return accounts; }

    /// Remembers the data and what the service knows of it, so that `Rewind` can put them back: a test sets a world up
    /// once and begins each case from it.
    void Keep();
    /// Also forgets every wrong guess at a password.
    void Rewind();

private:
    /// The answer's JSON.
    std::string Dispatch(const Request& request);
    std::string Run(const Route& route, const Request& request, const Arguments& arguments);
    void RequireServerKey(const Request& request) const;
    void ForgetExpired();

    struct Kept {
        Presence presence;
        RankingCache rankings;
    };

    ServiceOptions options;
    /// Taken once, since every request of the game server brings the key.
    Secrets::Digest serverKeyDigest;
    Store store;
    Presence presence;
    RankingCache rankings;
    Accounts accounts;
    std::atomic<int64_t> lastCleanUpSecond = 0;
    Kept kept;
};

}
