/*
 * Plays both the server and the opponent for a single local captain. Publish stores the captain's
 * latest snapshot and moves the bot along its circle; Poll revives the bot when it is due, lets it
 * fire and reports it on whichever map is asked for. RequestAttack checks a shot against that
 * stored snapshot, takes the damage from the bot and rewards a sinking. The bot's own shots queue
 * up until PollCombatEvents collects them, so the caller has to keep calling all of these.
 */
#include "online/session/DevelopmentRealtimePlayerService.h"

#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "online/session/rules/BattlePoints.h"
#include "world/rules/MapExtent.h"

#include <utility>

namespace Galeborne::Online {

namespace {
constexpr const char* BotId = "development-captain-2";
constexpr const char* BotName = "Kaptan Test";
constexpr float CircleRadius = 38;
// A full circle takes about 140 publishes (2π / 0.045), each moving the bot about 1.7 units along
// a radius of 38.
constexpr float RadiansPerPublish = 0.045f;
constexpr float BotRespawnSeconds = 5;
constexpr float BotProtectionSeconds = 15;
constexpr float BotRange = 15;
constexpr float BotReloadSeconds = 3.2f;
constexpr float BotDamage = 8;
constexpr float RangeTolerance = 0.75f;
constexpr int32_t MostCannons = 12;
}

// The bot moves here and nowhere else, so its speed follows the rate of publishing and it stands
// still when that stops.
void DevelopmentRealtimePlayerService::Publish(const NetworkPlayerSnapshot& snapshot) {
    localPlayer = snapshot;
    phase += RadiansPerPublish;
}

Vec3 DevelopmentRealtimePlayerService::BotPosition() const {
    return {CircleRadius * std::cos(phase), World::MapExtent::SailingHeight, CircleRadius * std::sin(phase)};
}

std::vector<NetworkPlayerSnapshot> DevelopmentRealtimePlayerService::Poll(std::string_view currentMapId) {
    const float now = Clock::UnscaledTime();
    // Revival happens on a poll, not on a timer. Sunk at 100 and polled at 105, the bot returns
    // with full health and is protected until 120; a later poll shifts both.
    if (botHealth <= 0 && now - botSunkAt >= BotRespawnSeconds) {
        botHealth = BotMaximumHealth;
        botProtectionEnds = now + BotProtectionSeconds;
    }
    TryBotAttack(currentMapId);
    // A sunk bot is still reported, with a health of 0, until it is revived.
    return {{.PlayerId = BotId,
             .Nickname = BotName,
             .MapId = std::string(currentMapId),
             .Position = BotPosition(),
             .Rotation = Math::Euler(0, -Math::Degrees(phase), 0),
             .MaximumHealth = BotMaximumHealth,
             .NormalizedHealth = botHealth / BotMaximumHealth,
             .IsInvulnerable = now < botProtectionEnds,
             .HasBattlePointProtection = now < botProtectionEnds,
             .Level = BotLevel,
             .BattleRank = 1,
             .ServerTime = now}};
}

void DevelopmentRealtimePlayerService::TryBotAttack(std::string_view mapId) {
    const bool fairGame = localPlayer.NormalizedHealth > 0 && !localPlayer.IsInvulnerable && !localPlayer.NewCaptain;
    // The map asked for must also be the one last published, so the bot holds its fire while the
    // two differ during a change of map.
    const bool inRange = localPlayer.MapId == mapId && glm::distance(localPlayer.Position, BotPosition()) <= BotRange;
    if (botHealth <= 0 || !fairGame || !inRange || Clock::UnscaledTime() < nextBotAttack) return;
    // The captain's health is not touched here; the hit is only queued as an event.
    combatEvents.push_back({BotId, BotName, localPlayer.PlayerId, BotDamage, false});
    nextBotAttack = Clock::UnscaledTime() + BotReloadSeconds;
}

// Leaves an empty queue behind, so each hit is handed out once.
std::vector<NetworkCombatEvent> DevelopmentRealtimePlayerService::PollCombatEvents() {
    return std::exchange(combatEvents, {});
}

// Changes nothing and returns the first objection, so the order of the checks decides which
// message the captain sees.
std::optional<std::string_view> DevelopmentRealtimePlayerService::Refusal(const CombatAttackRequest& request) const {
    const float now = Clock::UnscaledTime();
    if (request.AttackerId != localPlayer.PlayerId || request.MapId != localPlayer.MapId)
        return "Oturum veya harita doğrulanamadı.";
    if (const auto refusal = PvpProtectionRefusal(request, localPlayer.NewCaptain, false)) return refusal;
    if (request.TargetId != BotId || botHealth <= 0) return "Hedef geçersiz.";
    if (request.TargetIsGroupMember) return "Grup üyelerine saldıramazsın.";
    if (now < botProtectionEnds) return "Hedef yeniden doğma korumasında.";
    // The claimed range is held to 1 to 30 before the tolerance is added: a claim of 50 reaches
    // 30.75, a claim of 10 reaches 10.75.
    if (glm::distance(localPlayer.Position, BotPosition()) > Math::Clamp(request.AttackRange, 1, 30) + RangeTolerance)
        return "Hedef menzil dışında.";
    if (now < nextAcceptedAttack) return "Toplar henüz dolmadı.";
    if (request.CannonCount < 1 || request.CannonCount > MostCannons) return "Geçersiz top adedi.";
    return std::nullopt;
}

CombatAttackResult DevelopmentRealtimePlayerService::RequestAttack(const CombatAttackRequest& request) {
    if (const auto refusal = Refusal(request)) return CombatAttackResult::Refused(*refusal);

    // Never more than the health left, so a sinking shot ends at exactly 0. With 5 left and 100
    // requested, 5 is applied.
    const float applied = std::min(botHealth, Math::Clamp(request.RequestedDamage, 1, 100000));
    botHealth -= applied;
    // Counted from the accepted shot, between 0.5 and 10 seconds; a refused request does not start
    // a reload.
    nextAcceptedAttack = Clock::UnscaledTime() + Math::Clamp(request.ReloadDuration, 0.5f, 10);
    CombatAttackResult result{.Accepted = true,
                              .Message = "İsabet doğrulandı.",
                              .AppliedDamage = applied,
                              .TargetNormalizedHealth = botHealth / BotMaximumHealth,
                              .TargetSunk = botHealth <= 0};
    if (result.TargetSunk) RewardSinking(result);
    return result;
}

// Expects an accepted shot that has just brought the bot to 0, and starts the wait for its
// revival. The message set first stands unless points are awarded.
void DevelopmentRealtimePlayerService::RewardSinking(CombatAttackResult& result) {
    botSunkAt = Clock::UnscaledTime();
    result.Message = "Rakip battı; bu batırma savaş puanı vermedi.";
    // A sinking worth nothing from the start is not remembered, so it does not count as a repeat
    // later.
    const int32_t basePoints = BattlePoints::CalculateBattlePoints(localPlayer.Level, BotLevel, localPlayer.MapId);
    if (basePoints == 0) return;

    std::erase_if(rewardedSinks,
                  [this](float sunkAt) { return botSunkAt - sunkAt > BattlePoints::RepeatWindowSeconds; });
    // Counts the earlier sinkings within the window; this one is added afterwards, so the first is
    // passed as 0 repeats.
    result.BattlePointsAwarded = BattlePoints::AfterRepeats(basePoints, rewardedSinks.size());
    // Remembered even when repeats have brought the award down to 0, so it still weighs on the
    // next sinking.
    rewardedSinks.push_back(botSunkAt);
    if (result.BattlePointsAwarded == 0) return;
    result.GoldReward = BattlePoints::SinkGold;
    result.ExperienceReward = BattlePoints::SinkExperience;
    // The gold and experience figures are written out in the text, so a change to SinkGold or
    // SinkExperience has to be made here too.
    result.Message = fmt::format("Rakip battı: +{} SP, +75 altın, +35 XP.", result.BattlePointsAwarded);
}

}
