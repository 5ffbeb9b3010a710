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
    /// The counter of the account loaded last; a save for another account starts one of its own from revision 0.
    std::shared_ptr<int64_t> RevisionOf(const std::string& playerId);

    std::string account;
    /// Made anew by each load, which a late answer to a save from before it cannot reach.
    std::shared_ptr<int64_t> revision;
};

}
