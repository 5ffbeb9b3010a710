#pragma once

#include "online/backend/IPlayerAccountDataService.h"

#include <memory>

namespace Galeborne::Online {

/// Keeps the signed-in captain's snapshot on the backend. A request in flight does not need this object to stay alive.
class HttpAccountDataService final : public IPlayerAccountDataService {
public:
    Task<std::optional<PlayerAccountSnapshot>> LoadAsync(std::string playerId) override;
    Task<SaveOutcome> SaveAsync(std::string playerId, PlayerAccountSnapshot snapshot) override;

private:
    /// Each account gets a counter of its own, which a late answer for the previous one cannot reach.
    std::shared_ptr<int64_t> RevisionOf(const std::string& playerId);

    std::string account;
    std::shared_ptr<int64_t> revision;
};

}
