#pragma once

#include "online/avatar/AvatarProtocol.h"
#include "online/backend/BackendResults.h"
#include "online/backend/records/WorldRecords.h"

// The backend's records in the forms in which replies carry them.

namespace Galeborne::Online {

[[nodiscard]] ShipPose PoseOf(const WorldState& world);
[[nodiscard]] WalletReport ReportWallet(const std::optional<EconomyBalance>& balance);
[[nodiscard]] CrewReport ReportCrew(const CrewState& crew);
[[nodiscard]] StockReport ReportStock(const InventoryState& inventory);
[[nodiscard]] QuestReport ReportQuest(const QuestResult& result);
[[nodiscard]] DailyReport ReportDaily(const QuestResult& result);
/// Empty for a missing record.
[[nodiscard]] std::string ReportJson(const std::optional<InventoryState>& inventory);
[[nodiscard]] std::string ReportJson(const std::optional<EconomyBalance>& balance);

}
