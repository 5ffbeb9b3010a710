/*
 * Carries the game server's requests about players, world state, rewards and fleet islands to the
 * backend, each one sent through AsServer. Plain reads share ReadOf, and the island store has
 * FetchIslands, which also logs failures. Operations that change something carry an operation id,
 * made here or given by the caller. Failures come back as nullopt, false, -1 or a result without
 * Success, depending on the return type. Only the PvP sink is repeated here, through
 * ResolvePvpSinkAsync, its single attempt and ShouldRetryPvpReward.
 */
#include "online/backend/HttpEconomyAuthority.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"

namespace Galeborne::Online {

using namespace BackendRequest;

namespace {

constexpr double AuditTimeout = 5;
constexpr int PvpAttempts = 3;
constexpr double PvpRetryStep = 0.5; ///< Seconds by which each pause is longer than the one before.

template <class Record>
Task<std::optional<Record>> ReadOf(std::string_view path, std::string_view playerId) {
    // Deliberately plain rather than a coroutine: both views are consumed while the request is
    // built. Were this a coroutine, playerId would refer to the parameter of a caller that has
    // already returned.
    return Fetch<Record>(AsServer(Get(std::string(path) + Escape(playerId))));
}

/// Like Fetch, for the island store, whose failures an operator must hear of.
template <class Record>
Task<std::optional<Record>> FetchIslands(Http::Request request, std::string_view failure) {
    // The failure view is read after this wait, so callers must pass a literal or other lasting
    // text.
    const Http::Response response = co_await Http::Send(AsServer(std::move(request)));
    if (response.IsSuccess()) co_return Json::Read<Record>(response.body);
    // Status and body exist only for an answered request; otherwise the transport's own error is
    // logged.
    if (response.outcome == Http::Outcome::Answered)
        Log::Error("{} ({}): {}", failure, response.status, response.body);
    else
        Log::Error("{}: {}", failure, response.error);
    co_return std::nullopt;
}

}

Task<std::optional<EconomyBalance>> HttpEconomyAuthority::GetServerEconomyAsync(std::string playerId) {
    // ReadOf appends the escaped id directly, so the path needs its trailing slash: for player p1
    // this asks for /api/server/economy/p1.
    return ReadOf<EconomyBalance>("/api/server/economy/", playerId);
}

Task<std::optional<InventoryState>> HttpEconomyAuthority::GetServerInventoryAsync(std::string playerId) {
    return ReadOf<InventoryState>("/api/server/inventory/", playerId);
}

Task<std::optional<UpgradeState>> HttpEconomyAuthority::GetServerUpgradesAsync(std::string playerId) {
    return ReadOf<UpgradeState>("/api/server/upgrades/", playerId);
}

Task<std::optional<QuestState>> HttpEconomyAuthority::GetServerQuestAsync(std::string playerId) {
    return ReadOf<QuestState>("/api/server/quests/", playerId);
}

Task<std::optional<CrewState>> HttpEconomyAuthority::GetServerCrewAsync(std::string playerId) {
    return ReadOf<CrewState>("/api/server/crew/", playerId);
}

Task<std::optional<PvpState>> HttpEconomyAuthority::GetServerPvpAsync(std::string playerId) {
    return ReadOf<PvpState>("/api/server/pvp/", playerId);
}

Task<std::optional<WorldState>> HttpEconomyAuthority::GetServerWorldAsync(std::string playerId) {
    return ReadOf<WorldState>("/api/server/world/", playerId);
}

Task<std::optional<ModerationState>> HttpEconomyAuthority::GetServerModerationAsync(std::string playerId) {
    return ReadOf<ModerationState>("/api/server/moderation/", playerId);
}

Task<std::optional<AdminCommandList>> HttpEconomyAuthority::GetServerAdminCommandsAsync(std::string playerId) {
    return ReadOf<AdminCommandList>("/api/server/admin/commands/", playerId);
}

Task<std::optional<Social::FleetStateData>> HttpEconomyAuthority::GetServerFleetAsync(std::string playerId) {
    return ReadOf<Social::FleetStateData>("/api/server/fleets/", playerId);
}

Task<std::optional<BonusMapState>> HttpEconomyAuthority::GetServerBonusMapAsync(std::string playerId) {
    return ReadOf<BonusMapState>("/api/server/bonus-map/", playerId);
}

Task<int64_t> HttpEconomyAuthority::SaveServerWorldAsync(std::string playerId, WorldState state) {
    const auto saved = co_await Fetch<WorldSaveResponse>(AsServer(Put("/api/server/world/" + Escape(playerId), state)));
    // -1 stands for a save without a readable answer, so callers must test for it before keeping
    // the number as a revision.
    co_return saved ? saved->revision : -1;
}

Task<std::optional<BonusMapResponse>> HttpEconomyAuthority::EnterServerBonusMapAsync(std::string playerId,
                                                                                     std::string color) {
    return Fetch<BonusMapResponse>(AsServer(Post("/api/server/bonus-map/enter", BonusMapEnterBody{playerId, color})));
}

Task<std::optional<BonusMapResponse>> HttpEconomyAuthority::CompleteServerBonusWaveAsync(std::string playerId,
                                                                                         std::string runId,
                                                                                         int32_t wave,
                                                                                         std::string operationId) {
    // The body takes operationId before wave, the reverse of the parameter order. The id comes
    // from the caller, who can therefore repeat a wave report under the same id.
    const BonusMapWaveBody body{playerId, runId, operationId, wave};
    return Fetch<BonusMapResponse>(AsServer(Post("/api/server/bonus-map/wave", body)));
}

Task<bool> HttpEconomyAuthority::AbandonServerBonusMapAsync(std::string playerId, std::string runId) {
    return Submit(AsServer(Post("/api/server/bonus-map/abandon", BonusMapAbandonBody{playerId, runId})));
}

Task<bool> HttpEconomyAuthority::LogServerEventAsync(std::string playerId, std::string category, std::string eventType,
                                                     std::string mapId, std::string details, std::string severity,
                                                     std::string outcome, std::string targetPlayerId) {
    // Without a player or a server key nothing is sent, and the false looks the same to the caller
    // as a failed send. The test must stay ahead of the moves below, which empty playerId.
    if (Text::IsBlank(playerId) || !HasServerAuthorityKey()) co_return false;
    const ServerEventBody body{.eventId = Guid::NewText(),
                               .playerId = std::move(playerId),
                               .targetPlayerId = std::move(targetPlayerId),
                               .category = std::move(category),
                               .eventType = std::move(eventType),
                               .severity = std::move(severity),
                               .outcome = std::move(outcome),
                               .mapId = std::move(mapId),
                               .details = std::move(details)};
    // Uses a timeout of its own, shorter than the defaults elsewhere would need to be, so an event
    // log entry is given up on its own terms.
    co_return co_await Submit(AsServer(Post("/api/server/events", body, AuditTimeout)));
}

Task<PurchaseResult> HttpEconomyAuthority::GrantNpcRewardAsync(std::string playerId, RewardGrant reward,
                                                               std::optional<std::string> operationId,
                                                               std::string sourceTitle, std::string sourceDetails,
                                                               std::string mapId) {
    // A given operationId is used as it is, even when empty, so a caller can repeat a grant under
    // the same id. Without one, each call gets a fresh id and counts as a separate operation.
    const GrantBody body{.playerId = playerId,
                         .operationId = operationId ? *operationId : Guid::NewText(),
                         .sourceTitle = sourceTitle,
                         .sourceDetails = sourceDetails,
                         .mapId = mapId,
                         .gold = reward.gold,
                         .pearls = reward.pearls,
                         .experience = reward.experience,
                         .cargo = reward.cargo,
                         .cannonParts = reward.cannonParts,
                         .armorPlates = reward.armorPlates,
                         .iron = reward.iron,
                         .chain = reward.chain,
                         .powder = reward.powder,
                         .cebe = reward.cebe};
    const Http::Response response = co_await Http::Send(AsServer(Post("/api/server/economy/grant", body)));
    if (!response.IsSuccess()) {
        Log::Error("Sunucu ekonomi ödülü reddedildi ({}): {}", response.status, response.body);
        co_return PurchaseResult{.Message = "NPC ödülü sunucu tarafından reddedildi."};
    }
    // A missing record becomes an empty response, which then fails the check for economy and
    // inventory instead of needing a branch of its own.
    const auto answer = Json::Read<PurchaseResponse>(response.body).value_or(PurchaseResponse{});
    co_return PurchaseResult{
        .Success = answer.economy && answer.inventory, .Balance = answer.economy, .Inventory = answer.inventory};
}

Task<std::optional<NpcStats>> HttpEconomyAuthority::RegisterNpcSinkAsync(std::string playerId, std::string operationId,
                                                                         int32_t npcType, int32_t npcLevel,
                                                                         std::string mapId) {
    // The map id moves ahead of the two numbers here. The first three values are all strings, so
    // swapping them would still compile and send wrong data.
    const NpcSinkBody body{playerId, operationId, mapId, npcType, npcLevel};
    const Http::Response response = co_await Http::Send(AsServer(Post("/api/server/npc/sink", body)));
    if (response.IsSuccess()) co_return Json::Read<NpcStats>(response.body);
    Log::Error("NPC batırma kaydı reddedildi ({}): {}", response.status, response.body);
    co_return std::nullopt;
}

Task<PvpSinkResult> HttpEconomyAuthority::ResolvePvpSinkAsync(std::string attackerPlayerId, std::string victimPlayerId,
                                                              std::string operationId, std::string mapId) {
    // Built once outside the loop, so every attempt carries the same operationId and describes the
    // same sinking.
    const PvpSinkBody body{attackerPlayerId, victimPlayerId, operationId, mapId};
    // The loop has no condition of its own; ShouldRetryPvpReward ends it by refusing after the
    // third attempt.
    for (int attempt = 0;; ++attempt) {
        const PvpSinkAttempt outcome = co_await ResolvePvpSinkAttemptAsync(body);
        // When attempts run out or the status is final, the result is a default PvpSinkResult,
        // which does not tell the caller what went wrong.
        if (outcome.Success || !ShouldRetryPvpReward(attempt, outcome.Status, outcome.ConnectionFailure))
            co_return outcome.Result;
        // Pauses grow with the attempt: 0.5 seconds after the first and 1.0 after the second, so
        // at most 1.5 seconds are spent waiting between tries.
        co_await Delay::RealSeconds((attempt + 1) * PvpRetryStep);
    }
}

Task<PvpSinkAttempt> HttpEconomyAuthority::ResolvePvpSinkAttemptAsync(PvpSinkBody body) {
    const Http::Response response = co_await Http::Send(AsServer(Post("/api/server/pvp/sink", body)));
    // Anything but an answer counts as a connection failure, including a timeout and a request
    // that could not be sent.
    if (!response.IsSuccess())
        co_return PvpSinkAttempt{.Status = response.status,
                                 .ConnectionFailure = response.outcome != Http::Outcome::Answered};

    const auto answer = Json::Read<PvpSinkResponse>(response.body).value_or(PvpSinkResponse{});
    const PvpSinkResult result{.Resolved = answer.resolved,
                               .Rewarded = answer.rewarded,
                               .BasePoints = answer.basePoints,
                               .BattlePoints = answer.battlePoints,
                               .RepeatIndex = answer.repeatIndex,
                               .PermanentPoints = answer.permanentPoints,
                               .SeasonPoints = answer.seasonPoints,
                               .RewardedKills = answer.rewardedKills,
                               .GoldReward = answer.goldReward,
                               .ExperienceReward = answer.experienceReward,
                               .SeasonId = answer.seasonId,
                               .Balance = answer.economy};
    // Success follows the resolved field, not the HTTP status. An answer of 200 with resolved
    // false is therefore no success, but its status does not qualify for a retry either, so the
    // loop returns that result as it is.
    co_return PvpSinkAttempt{.Success = result.Resolved, .Status = response.status, .Result = result};
}

// Attempts count from 0, so with three allowed only 0 and 1 may be followed by another. On attempt
// 0 a 503 or 429 is retried and a 400 is not; on attempt 2 nothing is.
bool HttpEconomyAuthority::ShouldRetryPvpReward(int attempt, int64_t status, bool connectionFailure) {
    return attempt < PvpAttempts - 1 && (connectionFailure || status == 408 || status == 429 || status >= 500);
}

Task<BoardingResult> HttpEconomyAuthority::ResolveBoardingAsync(std::string playerId, int32_t protection,
                                                                int32_t npcType, int32_t npcLevel) {
    const BoardingBody body{playerId, Guid::NewText(), protection, npcType, npcLevel};
    const auto answer = co_await Fetch<BoardingResponse>(AsServer(Post("/api/server/boarding/resolve", body)));
    if (!answer) co_return {};
    // Resolved says that the backend decided the boarding, Success that the boarding was won by
    // its account. A lost boarding has Resolved true and Success false, while no answer returns
    // the defaults above.
    co_return {.Success = answer->success,
               .Resolved = true,
               .Power = answer->power,
               .Protection = answer->protection,
               .PiratesLost = answer->piratesLost,
               .RewardGold = answer->rewardGold,
               .Crew = answer->crew,
               .Balance = answer->economy};
}

Task<ConsumeResult> HttpEconomyAuthority::ConsumeBroadsideAsync(std::string playerId, int32_t ammunition, bool powder) {
    // The trailing flags are cebe and repairKit. Firing 12 rounds with powder sends ammunition 12
    // and powder true, with both of these false.
    return ConsumeAsync(std::move(playerId), ammunition, powder, false, false);
}

Task<ConsumeResult> HttpEconomyAuthority::ConsumeCebeAsync(std::string playerId) {
    return ConsumeAsync(std::move(playerId), 0, false, true, false);
}

Task<ConsumeResult> HttpEconomyAuthority::ConsumeAsync(std::string playerId, int32_t ammunition, bool powder, bool cebe,
                                                       bool repairKit) {
    // Each call makes a new operation id, so calling again after a failure is a separate
    // consumption to the backend, not a repeat of the first.
    const ConsumeBody body{playerId, Guid::NewText(), ammunition, powder, cebe, repairKit};
    const Http::Response response = co_await Http::Send(AsServer(Post("/api/server/inventory/consume", body)));
    if (!response.IsSuccess()) co_return {};
    const auto answer = Json::Read<ConsumeResponse>(response.body);
    // A successful status without a record still leaves Success at its default, but sets the tier
    // to 1, unlike the failed request above.
    if (!answer) co_return {.CannonTier = 1};
    // Success depends on the inventory being returned; the other fields are copied even when it is
    // missing.
    co_return {.Success = answer->inventory.has_value(),
               .Ammunition = answer->ammunition,
               .FiredCannons = answer->firedCannons,
               .CannonTier = answer->cannonTier,
               .Powder = answer->powder,
               .Cebe = answer->cebe,
               .RepairKit = answer->repairKit,
               .Inventory = answer->inventory};
}

Task<QuestResult> HttpEconomyAuthority::SendQuestEventAsync(std::string playerId, std::string eventType, double amount,
                                                            int32_t npcType, std::string mapId, bool finalBlow) {
    // The order differs from the parameters: mapId comes before amount and npcType. Check it
    // against the record when adding a field, since the values are matched by position.
    const QuestEventBody body{playerId, Guid::NewText(), eventType, mapId, amount, npcType, finalBlow};
    const auto answer = co_await Fetch<QuestEventResponse>(AsServer(Post("/api/server/quests/event", body)));
    if (!answer) co_return {};
    // Success means that a quest state came back, not that a quest was finished; Completed and the
    // two daily flags report that.
    co_return {.Success = answer->quest.has_value(),
               .Completed = answer->completed,
               .DailyPirateCompleted = answer->dailyPirateCompleted,
               .DailyEliteCompleted = answer->dailyEliteCompleted,
               .Quest = answer->quest,
               .Balance = answer->economy,
               .RewardGold = answer->rewardGold,
               .RewardXp = answer->rewardXp,
               .DailyGold = answer->dailyGold,
               .DailyXp = answer->dailyXp,
               .DailyPearls = answer->dailyPearls,
               .MapRed = answer->mapRed,
               .MapBlue = answer->mapBlue,
               .MapGreen = answer->mapGreen,
               .MapRedItems = answer->mapRedItems,
               .MapBlueItems = answer->mapBlueItems,
               .MapGreenItems = answer->mapGreenItems,
               .FragmentRewardText = answer->fragmentRewardText};
}

Task<std::optional<FleetIslandStateListData>> HttpEconomyAuthority::GetServerFleetIslandsAsync() {
    return FetchIslands<FleetIslandStateListData>(Get("/api/server/fleet-islands"), "Filo adaları yüklenemedi");
}

Task<bool> HttpEconomyAuthority::SaveServerFleetIslandAsync(FleetIslandStateData state) {
    const auto saved = co_await FetchIslands<FleetIslandSaveResponse>(Put("/api/server/fleet-islands", state),
                                                                      "Filo adası kaydedilemedi");
    // The store must answer with at least the revision sent. For revision 7, an answer of 7 or 8
    // is a save and 6 is not; a failed request is false as well.
    co_return saved && saved->revision >= state.revision;
}

}
