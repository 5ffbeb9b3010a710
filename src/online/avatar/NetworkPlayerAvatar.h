#pragma once

#include "engine/core/Task.h"
#include "engine/net/Replica.h"
#include "online/avatar/AvatarProtocol.h"

#include <functional>
#include <memory>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::World {
class FleetTowerTarget;
enum class NpcArchetype;
}

namespace Galeborne::Online {

class NetworkNpcAvatar;
struct EconomyBalance;
struct PvpSinkResult;

/// One captain's ship in the shared world. On the server it is the authority over that ship; on the owning client it is
/// the only road to the server; on every other client it is a remote ship with a nameplate.
class NetworkPlayerAvatar : public Net::Replica<NetworkPlayerAvatar, AvatarProtocol> {
public:
    NetworkPlayerAvatar();
    ~NetworkPlayerAvatar() override;

    /// Start-up hook: makes `AvatarProtocol::Template` available.
    static void RegisterTemplate();
    /// Start-up hook: empties what the avatars of one server share.
    static void ResetDefenseClock();

    /// The client's own avatar; null while it has none.
    [[nodiscard]] static NetworkPlayerAvatar* Local();
    /// The server's avatar of that captain; null when there is none.
    [[nodiscard]] static NetworkPlayerAvatar* FindServerAvatar(std::string_view playerId);

    [[nodiscard]] const std::string& CaptainName() const { return state.captainName; }
    [[nodiscard]] const std::string& MapId() const { return state.mapId; }
    [[nodiscard]] bool IsServerInitialized() const { return state.serverInitialized; }
    [[nodiscard]] float NormalizedHealth() const { return state.normalizedHealth; }
    [[nodiscard]] float MaximumHealth() const { return state.maximumHealth; }
    [[nodiscard]] bool IsSunk() const { return state.normalizedHealth <= 0.0f; }
    [[nodiscard]] int PlayerLevel() const { return state.serverPlayerLevel; }
    [[nodiscard]] bool IsNewCaptain() const { return state.serverNewCaptain; }
    [[nodiscard]] const std::string& FleetTag() const { return state.serverFleetTag; }
    [[nodiscard]] const std::string& FleetName() const { return state.serverFleetName; }
    [[nodiscard]] int AdmiralPiratesRemaining() const { return state.admiralPiratesRemaining; }
    [[nodiscard]] bool AdmiralActive() const { return state.admiralActive; }
    /// Empty once it has run out.
    [[nodiscard]] std::string AdmiralAnnouncement() const;
    [[nodiscard]] std::string PlayerId() const;

    // The owning client's entry points; on any other avatar they do nothing.
    void RequestBroadside(const NetworkPlayerAvatar& target, int ammunition, bool powder);
    void RequestBroadside(const NetworkNpcAvatar& target, int ammunition, bool powder);
    void RequestBroadside(const World::FleetTowerTarget& target, int ammunition, bool powder);
    void RequestBoarding(const NetworkNpcAvatar& target);
    void RequestNormalRepair();
    void RequestRespawn();
    void RequestUpgradeRefresh();
    void RequestQuestRefresh();
    void RequestFleetRefresh();
    void RequestEnterBonusMap(std::string_view color);
    void RequestExitBonusMap();
    void RequestEnterTutorial();
    void RequestTutorialTarget();
    void RequestExitTutorial();
    void RequestTowerSnapshot();
    void RequestCreateGroup();
    void RequestGroupInvite(const NetworkPlayerAvatar& target);
    void RequestGroupInviteResponse(bool accept);
    void RequestLeaveGroup();
    void RequestChat(int channel, std::string_view text, std::string_view recipient);
    void RequestLoadTestMapCycle();
    void RequestLoadTestSetMap(std::string_view requestedMap);
    void RequestLoadTestPvpIsolationProbe();
    void RequestLoadTestPreparePvpPair(bool lifecycle);

    // What only the server knows; false or empty on a client.
    [[nodiscard]] bool IsInServerCombat() const;
    [[nodiscard]] bool IsServerMoving() const;
    [[nodiscard]] bool IsAwaitingSessionResume() const;
    [[nodiscard]] bool CanCollectSeaPearls() const;
    [[nodiscard]] const std::string& BonusMapColor() const;
    [[nodiscard]] int BonusMapWave() const;

    // For the server's connection handling.
    void ServerPersistNow();
    void ServerBeginCombatLogout(float duration);
    void ServerBeginSessionTakeover();
    [[nodiscard]] bool ServerCanResume(std::string_view playerId) const;
    void ServerResumeCombatLogout();
    void ServerAbandonBonusMap();

    /// Every hit on a captain's ship passes through here. `attacker` is null for NPC ships, the dragon and towers;
    /// `stillValid` may be empty. True when the damage was applied.
    Task<bool> ServerTakeDamage(float amount, NetworkPlayerAvatar* attacker, std::function<bool()> stillValid,
                                bool towerDefense);

    // For the server's NPC world, pearls and reward outbox. A task runs to its end whether or not it is awaited.
    Task<> ServerApplyNpcDamage(float amount, Net::NetId npcNetId);
    Task<bool> ServerApplyDragonDamage(float amount, bool lethal, std::string dragonMap);
    Task<> ServerGrantNpcReward(int gold, int xp, World::NpcArchetype type, std::string defeatedMap,
                                float contributedDamage, bool finalBlow, int npcLevel, std::string npcOperationId);
    Task<> ServerNotifyPvpReward(PvpSinkResult result);
    Task<> ServerNotifyBonusNpcSunk(std::string npcOperationId);
    void ServerSetBonusWaveShips(int remaining, int total);
    void ServerNotifyTutorialNpcSunk();
    void ServerSetAdmiralStatus(int remaining, bool active, std::string_view announcement, float duration);
    void ServerShowAdmiralWarning(std::string_view warning, float duration);
    void ServerPearlSnapshot(std::string world, std::vector<std::string> ids, std::vector<Vec3> positions);
    void ServerPearlCollected(std::string world, std::string id);
    void ServerPearlBalance(const EconomyBalance& balance);

private:
    friend Replica;
};

}
