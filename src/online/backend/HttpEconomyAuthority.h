#pragma once

#include "engine/core/Task.h"
#include "online/backend/BackendResults.h"
#include "online/backend/records/AdminRecords.h"
#include "online/backend/records/BonusMapRecords.h"
#include "online/backend/records/WorldRecords.h"

namespace Galeborne::Http {
struct Request;
}

namespace Galeborne::Combat {
class PlayerProgression;
}

namespace Galeborne::Online {

/// What a grant adds to a captain's wallet and hold.
struct RewardGrant {
    int32_t gold = 0;
    int32_t pearls = 0;
    int32_t experience = 0;
    int32_t cargo = 0;
    int32_t cannonParts = 0;
    int32_t armorPlates = 0;
    int32_t iron = 0;
    int32_t chain = 0;
    int32_t powder = 0;
    int32_t cebe = 0;
};

/// Every call to the backend that reads or changes a captain's persistent state.
///
/// A refusal, a time-out or a lost connection comes back as a value. Only a successful answer that is not JSON fails
/// the task, so a caller's in-flight flag needs a scope guard; purchases and fleet changes turn even that into a value.
class HttpEconomyAuthority {
public:
    /// From "-server-key=" or GALEBORNE_SERVER_KEY. Never log it.
    [[nodiscard]] static std::string ServerKey();
    /// The key that a "-server-key=" value carries, without the blanks and quotes that a script may leave around it.
    [[nodiscard]] static std::string KeyOfOption(std::string_view value);
    [[nodiscard]] static bool HasServerAuthorityKey();
    static void AuthorizeServerRequest(Http::Request& request);

    /// Does nothing when either is missing.
    static void ApplyBalance(Combat::PlayerProgression* progression, const std::optional<EconomyBalance>& balance);

    // The signed-in captain's own calls, with the bearer token.
    static Task<std::optional<EconomyBalance>> GetAsync();
    static Task<std::optional<InventoryState>> GetInventoryAsync();
    static Task<std::optional<UpgradeState>> GetUpgradesAsync();
    static Task<std::optional<QuestState>> GetQuestAsync();
    static Task<std::optional<QuestState>> AcceptQuestAsync(std::string mapId);
    static Task<bool> AcceptTimedQuestAsync(std::string questId, std::string mapId);
    static Task<bool> CancelTimedQuestAsync(std::string questId, std::string mapId);
    static Task<std::optional<TimedQuestClaimResult>> ClaimTimedQuestAsync(std::string questId, std::string mapId);
    static Task<PurchaseResult> PurchaseAsync(std::string productCode, int32_t amount);
    static Task<PurchaseResult> CannonActionAsync(std::string action, int32_t cannonType, int32_t amount);
    static Task<CrewPurchaseResult> PurchaseCrewAsync(std::string productCode, int32_t amount);
    static Task<UpgradeResult> UpgradeAsync(std::string upgradeCode);

    static Task<std::optional<Social::FleetStateData>> GetFleetAsync();
    static Task<std::optional<std::vector<FleetSearchData>>> SearchFleetsAsync(std::string query);
    static Task<std::optional<std::vector<FleetOwnApplicationData>>> GetOwnFleetApplicationsAsync();
    static Task<FleetResult> CreateFleetAsync(std::string name, std::string tag, std::string description,
                                              int32_t emblemIndex);
    static Task<FleetResult> MutateFleetAsync(std::string action, std::string targetPlayerId, int32_t rank,
                                              bool applicationsOpen);
    static Task<FleetResult> DonateFleetAsync(std::string currency, int32_t amount);
    static Task<FleetResult> EditFleetAsync(std::string description, std::string announcement);
    static Task<FleetResult> ApplyFleetAsync(std::string fleetId, std::string message);
    static Task<FleetResult> WithdrawFleetApplicationAsync(std::string fleetId);

    // The game server's calls, with the server key. An empty read may be a missing record or a failed request.
    static Task<std::optional<EconomyBalance>> GetServerEconomyAsync(std::string playerId);
    static Task<std::optional<InventoryState>> GetServerInventoryAsync(std::string playerId);
    static Task<std::optional<UpgradeState>> GetServerUpgradesAsync(std::string playerId);
    static Task<std::optional<QuestState>> GetServerQuestAsync(std::string playerId);
    static Task<std::optional<CrewState>> GetServerCrewAsync(std::string playerId);
    static Task<std::optional<PvpState>> GetServerPvpAsync(std::string playerId);
    static Task<std::optional<WorldState>> GetServerWorldAsync(std::string playerId);
    static Task<std::optional<ModerationState>> GetServerModerationAsync(std::string playerId);
    static Task<std::optional<AdminCommandList>> GetServerAdminCommandsAsync(std::string playerId);
    static Task<std::optional<Social::FleetStateData>> GetServerFleetAsync(std::string playerId);
    static Task<std::optional<BonusMapState>> GetServerBonusMapAsync(std::string playerId);

    /// The revision that the backend now holds, or -1.
    static Task<int64_t> SaveServerWorldAsync(std::string playerId, WorldState state);
    static Task<std::optional<BonusMapResponse>> EnterServerBonusMapAsync(std::string playerId, std::string color);
    static Task<std::optional<BonusMapResponse>> CompleteServerBonusWaveAsync(std::string playerId, std::string runId,
                                                                              int32_t wave, std::string operationId);
    static Task<bool> AbandonServerBonusMapAsync(std::string playerId, std::string runId);

    static Task<bool> LogServerEventAsync(std::string playerId, std::string category, std::string eventType,
                                          std::string mapId, std::string details, std::string severity = "info",
                                          std::string outcome = "success", std::string targetPlayerId = {});
    /// Pass the same `operationId` again to retry a grant; without one a new id is made.
    static Task<PurchaseResult> GrantNpcRewardAsync(std::string playerId, RewardGrant reward,
                                                    std::optional<std::string> operationId, std::string sourceTitle,
                                                    std::string sourceDetails, std::string mapId);
    static Task<std::optional<NpcStats>> RegisterNpcSinkAsync(std::string playerId, std::string operationId,
                                                              int32_t npcType, int32_t npcLevel, std::string mapId);
    /// Up to three attempts, all under the one operation id.
    static Task<PvpSinkResult> ResolvePvpSinkAsync(std::string attackerPlayerId, std::string victimPlayerId,
                                                   std::string operationId, std::string mapId);
    static Task<PvpSinkAttempt> ResolvePvpSinkAttemptAsync(PvpSinkBody body);
    [[nodiscard]] static bool ShouldRetryPvpReward(int attempt, int64_t status, bool connectionFailure);
    static Task<BoardingResult> ResolveBoardingAsync(std::string playerId, int32_t protection, int32_t npcType,
                                                     int32_t npcLevel);
    static Task<ConsumeResult> ConsumeBroadsideAsync(std::string playerId, int32_t ammunition, bool powder);
    static Task<ConsumeResult> ConsumeCebeAsync(std::string playerId);
    static Task<ConsumeResult> ConsumeAsync(std::string playerId, int32_t ammunition, bool powder, bool cebe,
                                            bool repairKit);
    static Task<QuestResult> SendQuestEventAsync(std::string playerId, std::string eventType, double amount,
                                                 int32_t npcType, std::string mapId, bool finalBlow);
    static Task<std::optional<FleetIslandStateListData>> GetServerFleetIslandsAsync();
    static Task<bool> SaveServerFleetIslandAsync(FleetIslandStateData state);
};

}
