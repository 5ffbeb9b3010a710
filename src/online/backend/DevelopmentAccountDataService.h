#pragma once

#include "online/backend/IPlayerAccountDataService.h"

namespace Galeborne::Online {

/// Keeps snapshots in this device's preferences, for work without a backend.
class DevelopmentAccountDataService final : public IPlayerAccountDataService {
public:
    Task<std::optional<PlayerAccountSnapshot>> LoadAsync(std::string playerId) override;
    Task<SaveOutcome> SaveAsync(std::string playerId, PlayerAccountSnapshot snapshot) override;
};

}
