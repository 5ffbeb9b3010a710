#pragma once

#include "engine/core/DateTime.h"
#include "local_backend/Database.h"
#include "local_backend/Tuning.h"

#include <unordered_map>

namespace Galeborne::LocalBackend {

/// Who is at sea, as far as the game server's polls tell. A restart forgets it, and the next polls restore it.
class Presence {
public:
    void Note(int64_t captain, DateTime now) { lastSeen[captain] = now; }

    [[nodiscard]] bool IsOnline(int64_t captain, DateTime now) const {
        const auto seen = lastSeen.find(captain);
        return seen != lastSeen.end() && now.SecondsSince(seen->second) < Tuning::PresenceSeconds;
    }

private:
    std::unordered_map<int64_t, DateTime> lastSeen;
};

/// What an operation works with while it has the store to itself.
struct Context {
    Database& database;
    Presence& presence;
    DateTime now;
};

}
