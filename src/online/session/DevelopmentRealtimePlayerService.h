#pragma once

#include "online/session/IRealtimePlayerService.h"

#include <deque>

namespace Galeborne::Online {

/// A sparring partner without a server: one bot captain who circles the centre of every map and fires back.
/// Its times are unscaled seconds.
class DevelopmentRealtimePlayerService final : public IRealtimePlayerService {
public:
    static constexpr float BotMaximumHealth = 25000;
    static constexpr int32_t BotLevel = 3;

    void Connect(std::string_view /*playerId*/, std::string_view /*accessToken*/) override {}
    void Publish(const NetworkPlayerSnapshot& snapshot) override;
    std::vector<NetworkPlayerSnapshot> Poll(std::string_view currentMapId) override;
    CombatAttackResult RequestAttack(const CombatAttackRequest& request) override;
    std::vector<NetworkCombatEvent> PollCombatEvents() override;

private:
    [[nodiscard]] Vec3 BotPosition() const;
    [[nodiscard]] std::optional<std::string_view> Refusal(const CombatAttackRequest& request) const;
    void TryBotAttack(std::string_view mapId);
    void RewardSinking(CombatAttackResult& result);

    NetworkPlayerSnapshot localPlayer;
    /// The bot's place on its circle, in radians.
    float phase = 0;
    float botHealth = BotMaximumHealth;
    float botSunkAt = -Math::Infinity;
    float botProtectionEnds = 0;
    float nextAcceptedAttack = 0;
    float nextBotAttack = 0;
    std::vector<NetworkCombatEvent> combatEvents;
    std::deque<float> rewardedSinks;
};

}
