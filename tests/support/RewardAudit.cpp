#include "support/RewardAudit.h"

#include "engine/io/Files.h"
#include "local_backend/Database.h"
#include "online/backend/records/BattleRecords.h"
#include "online/backend/records/EconomyRecords.h"
#include "online/session/PvpRewardOutboxStore.h"
#include "online/session/SeaPearlJournal.h"

#include <fmt/core.h>

namespace Galeborne::Testing {

using namespace Online;

namespace {

constexpr std::string_view KillTitle = "Rakip kaptan batırıldı";
constexpr std::string_view PearlTitle = "Deniz incisi toplandı";

int64_t CountOf(const std::map<std::string, std::string>& captainById, const std::string& captain) {
    return std::ranges::count_if(captainById, [&](const auto& entry) { return entry.second == captain; });
}

}

size_t RewardAudit::ReadJournals() {
    const auto kills = Files::ListOldestFirst(serverFolder / "server-pvp-outbox", "", ".json");
    for (const Files::Path& file : kills)
        if (const auto kill = Json::TryRead<PendingPvpReward>(Files::Read(file).value_or("")))
            attackerByKill[kill->operation] = kill->attacker;

    const SeaPearlJournal pearls(serverFolder / "sea-pearl-pending-v1.json");
    for (const auto& pearl : pearls.Rewards()) collectorByPearl[pearl.id] = pearl.playerId;
    return kills.size() + pearls.Rewards().size();
}

void RewardAudit::Overhear(const Http::Request& request) {
    if (request.url.ends_with("/pvp/sink")) {
        const PvpSinkBody kill = Json::Read<PvpSinkBody>(request.body).value();
        attackerByKill[kill.operationId] = kill.attackerPlayerId;
    } else if (request.url.ends_with("/economy/grant")) {
        const GrantBody grant = Json::Read<GrantBody>(request.body).value();
        if (grant.sourceTitle == PearlTitle) collectorByPearl[grant.operationId] = grant.playerId;
    }
}

std::vector<std::string> RewardAudit::UnbalancedWallets(LocalBackend::Database& database) {
    std::vector<std::string> found;
    auto rows = database.Query("SELECT w.captain, w.gold, w.pearls, sum(l.gold), sum(l.pearls) "
                               "FROM wallets w JOIN ledger l USING (captain) GROUP BY w.captain");
    while (rows.Next())
        if (rows.Int64(1) != rows.Int64(3) || rows.Int64(2) != rows.Int64(4))
            found.push_back(fmt::format("captain {} has {} gold and {} pearls, but the ledger says {} and {}",
                                        rows.Int64(0), rows.Int64(1), rows.Int64(2), rows.Int64(3), rows.Int64(4)));
    return found;
}

std::vector<std::string> RewardAudit::Discrepancies(LocalBackend::Database& database) const {
    std::vector<std::string> found = UnbalancedWallets(database);
    auto rows = database.Query("SELECT c.name, c.guid, sum(l.title = ?), sum(l.title = ?) "
                               "FROM captains c JOIN ledger l ON l.captain = c.id GROUP BY c.id",
                               KillTitle, PearlTitle);
    while (rows.Next()) {
        const int64_t kills = CountOf(attackerByKill, rows.Text(1)), pearls = CountOf(collectorByPearl, rows.Text(1));
        if (kills != rows.Int64(2) || pearls != rows.Int64(3))
            found.push_back(fmt::format("{} has earned {} kills and {} pearls, but was paid {} and {}", rows.Text(0),
                                        kills, pearls, rows.Int64(2), rows.Int64(3)));
    }
    return found;
}

}
