#pragma once

#include "engine/core/Task.h"
#include "online/backend/records/PlayerAccountSnapshot.h"

namespace Galeborne::Online {

/// Where account snapshots are kept.
class IPlayerAccountDataService {
public:
    virtual ~IPlayerAccountDataService() = default;

    /// A default snapshot when nothing is saved; none when the read failed, so that nobody saves over what is stored.
    virtual Task<std::optional<PlayerAccountSnapshot>> LoadAsync(std::string playerId) = 0;
    virtual Task<> SaveAsync(std::string playerId, PlayerAccountSnapshot snapshot) = 0;
};

}
