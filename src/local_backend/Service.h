#pragma once

#include "engine/core/Clock.h"
#include "local_backend/Accounts.h"
#include "local_backend/Message.h"
#include "local_backend/RankingCache.h"
#include "local_backend/Store.h"

#include <stop_token>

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

    /// Few enough that a request which comes meanwhile waits for a few ms.
    static constexpr int EventsPerTrimStep = 200;

    /// Brings an event store that holds more than its ceiling (an older database, or a restored copy) back to it in
    /// short steps with a pause after each, while requests are answered. Returns at the ceiling, or when stopped.
    void TrimEvents(const std::stop_token& stop);
    /// One such step: the number of events that went, 0 at the ceiling.
    int TrimEventsOnce();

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
