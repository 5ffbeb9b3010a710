#pragma once

#include "engine/core/Task.h"
#include "online/backend/records/PlayerAccountSnapshot.h"

namespace Galeborne::Online {

enum class SaveOutcome {
    Saved,
    /// Only logged: the next save carries the same revision.
    Failed,
    /// The store holds a snapshot that this one was not made from, and that must be read before the next save.
    Outdated,
};

/// Where account snapshots are kept.
class IPlayerAccountDataService {
public:
    virtual ~IPlayerAccountDataService() = default;

    /// A default snapshot when nothing is saved; none when the read failed or its answer was no record, so that nobody
    /// saves over what is stored.
    virtual Task<std::optional<PlayerAccountSnapshot>> LoadAsync(std::string playerId) = 0;
    virtual Task<SaveOutcome> SaveAsync(std::string playerId, PlayerAccountSnapshot snapshot) = 0;
};

}
