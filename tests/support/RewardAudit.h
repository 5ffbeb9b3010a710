#pragma once

#include "engine/http/Http.h"

#include <filesystem>
#include <map>

namespace Galeborne::LocalBackend {
class Database;
}

namespace Galeborne::Testing {

/// Remembers every kill and pearl that a game server has recorded, and holds the backend's books against that.
class RewardAudit {
public:
    explicit RewardAudit(std::filesystem::path serverFolder) : serverFolder(std::move(serverFolder)) {}

    /// Notes what is in the two journals now, and gives the number of their entries.
    size_t ReadJournals();
    /// For a watcher that cannot look into the journals in every frame.
    void Overhear(const Http::Request& request);

    [[nodiscard]] size_t Kills() const { return attackerByKill.size(); }
    [[nodiscard]] size_t Pearls() const { return collectorByPearl.size(); }

    [[nodiscard]] static std::vector<std::string> UnbalancedWallets(LocalBackend::Database& database);
    /// One line for each wallet that differs from its ledger, and for each captain not paid exactly what was recorded.
    [[nodiscard]] std::vector<std::string> Discrepancies(LocalBackend::Database& database) const;

private:
    std::filesystem::path serverFolder;
    std::map<std::string, std::string> attackerByKill;
    std::map<std::string, std::string> collectorByPearl;
};

}
