#pragma once

#include "engine/core/Color.h"
#include "engine/core/Task.h"
#include "engine/net/Replica.h"
#include "online/avatar/AvatarProtocol.h"

#include <functional>
#include <memory>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::Social {
enum class ChatChannel;
struct FleetStateData;
}

namespace Galeborne::World {
class FleetTowerTarget;
enum class NpcArchetype;
}

namespace Galeborne::Online {

class NetworkNpcAvatar;
class RemoteShipView;
struct AuthenticatedPlayerInfo;
struct AvatarOwnerState;
struct AvatarServerState;
struct BonusMapState;
struct CombatContext;
struct CommandRule;
struct PaidBroadside;
struct EconomyBalance;
struct InventoryState;
struct PvpSinkResult;
struct QuestResult;
struct ReturnPoint;
struct ServerGroup;
struct UpgradeState;
struct WorldState;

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
    /// Writes the counts of breaches of the command rules whose minute is over: once a frame on the server.
    static void ReportSecurityCounts();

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
    /// The captain's account, or empty. It stays the same for as long as the ship is his.
    [[nodiscard]] const std::string& PlayerId() const;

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

    // NetworkPlayerAvatar.cpp: the frame, and what every concern needs.
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnGui() override;
    void OnSynchronised(const State& previous) override;
    void TickServer();
    [[nodiscard]] static std::vector<NetworkPlayerAvatar*> ServerAvatars();
    [[nodiscard]] bool IsConnected() const { return OwnerConnection() != nullptr; }
    [[nodiscard]] bool GuidPlayerId() const;
    [[nodiscard]] ShipPose CurrentPose() const;
    void SetServerHealth(float normalized);
    void ConfirmLevel(const std::optional<EconomyBalance>& balance);

    // .Owner.cpp: the owning client's tie to the scene's player ship.
    void OnLocalPlayerStart() override;
    void OnLocalPlayerStop() override;
    void TickOwner();
    bool BindLocalShip();
    void ApplyHealthToLocalShip();
    void ApplySinkingToLocalShip();
    void SubmitDestination();
    void SubmitSwitches();
    void SubmitRefreshes();
    /// False while the server would count the command as too early; otherwise moves `nextAt` on.
    [[nodiscard]] static bool TryPace(double& nextAt, const CommandRule& rule);
    static void PlaceLocalShip(const ShipPose& pose);
    static void RecenterCamera();
    static void ApplyWallet(const WalletReport& wallet);
    static void ShowToast(std::string_view text, const Color& color, float seconds);

    // .Security.cpp
    [[nodiscard]] bool AllowCommand(double& nextAllowed, const CommandRule& rule);
    void RegisterSecurityViolation(std::string_view category, float weight);
    void ReportSecurityViolation(std::string_view category, bool tripped);

    // .Session.cpp: initialisation, saving, combat logout.
    Task<> On(CmdInitialize);
    void On(const TargetInitialized& reply);
    void OnServerStop() override;
    Task<> LoadCaptain(AuthenticatedPlayerInfo player);
    void TakeIdentity(const AuthenticatedPlayerInfo& player);
    void EnterWorld(const std::optional<WorldState>& stored);
    void SendInitialized();
    void SendResumedState();
    [[nodiscard]] WorldState ComposeWorldState() const;
    void SaveWorldSoon();
    Task<> ServerPersistWorld(bool force);
    void ServerFinishCombatLogout();

    // .Sailing.cpp: movement, repair, respawn, upgrades, design.
    void On(CmdSetDestination command);
    void On(CmdToggleNormalRepair);
    void On(CmdRequestRespawn);
    void On(CmdSetCebeActive command);
    Task<> On(CmdRefreshUpgrades);
    Task<> On(CmdSetShipDesign command);
    void On(const TargetRespawned& reply);
    void SimulateServerMovement(float deltaTime);
    /// The closest place to `position` where a ship may lie.
    [[nodiscard]] static Vec3 NearestWater(Vec3 position, std::string_view map);
    void PlaceShip(const ShipPose& pose);
    void BeginServerRepairRequest();
    void StopRepair();
    void LockRepair();
    void TickServerRepair(double now);
    void ServerRestoreHealth(float amount);
    void ServerRespawn();
    [[nodiscard]] Vec3 FindSafeServerSpawn() const;
    void ApplyServerUpgrades(const UpgradeState& upgrades);

    // .Maps.cpp: border crossings and the load test's moves.
    void On(const CmdChangeMap& command);
    void On(CmdLoadTestMapCycle);
    void On(const CmdLoadTestSetMap& command);
    void On(CmdLoadTestPvpIsolationProbe);
    void On(CmdLoadTestPreparePvpPair command);
    void On(const TargetConfirmMapChange& reply);
    void On(const TargetCorrectMap& reply);
    void On(const TargetMapChangeNotice& reply);
    void On(const TargetLoadTestMapCycle& reply);
    void MoveToMap(std::string map, const ShipPose& pose);
    void MoveLoadTestShip(std::string_view map);
    void RejectMapChange(std::string reason);
    static void ApplyAuthoritativeMap(std::string_view map, const ShipPose& pose, bool announceArrival);

    // .Broadsides.cpp: `started` is the time from which the next reload counts.
    void On(CmdRequestBroadside command);
    void On(CmdRequestNpcBroadside command);
    void On(const TargetBroadsideResult& reply);
    void On(const TargetQueueDamageIcon& reply);
    void On(const TargetSyncConsumables& reply);
    void On(RpcPlayRemoteBroadsideSound);
    void FireWhenReloaded(std::function<void(double)> fire);
    void TickHeldBroadside();
    Task<> FireAtCaptain(CmdRequestBroadside command, double started);
    Task<> FireAtNpc(CmdRequestNpcBroadside command, double started);
    Task<> FireLoadTestShot(Handle<NetworkPlayerAvatar> target);
    [[nodiscard]] bool AcceptAmmunition(int ammunition);
    [[nodiscard]] bool ReadyToFire() const;
    [[nodiscard]] bool IsPlayerCombatTargetAllowed(const NetworkPlayerAvatar& target) const;
    [[nodiscard]] bool IsInBroadsideRange(const Component& target) const;
    [[nodiscard]] std::optional<std::string> PvpRefusal(const NetworkPlayerAvatar& target) const;
    CombatContext BeginBroadside(double started);
    [[nodiscard]] bool CombatContextStillValid(const CombatContext& context) const;
    Task<std::optional<PaidBroadside>> PayForBroadside(int ammunition, bool powder);
    void StartReload(double started, const InventoryState& inventory);
    void SendConsumables(const InventoryState& inventory);

    // .Damage.cpp
    void On(TargetQueueCebeIcon);
    void On(const TargetPvpSinkReward& reply);
    void On(const TargetSyncPvpState& reply);
    [[nodiscard]] bool IsDamageSpawnProtected(bool towerDefense) const;
    [[nodiscard]] bool IsDamageApplicationAllowed(float amount, bool towerDefense) const;
    Task<float> AbsorbWithCebe(float amount);
    void EnterCombat();
    void Sink();
    void MakeNpcsForget() const;

    // .Rewards.cpp: boarding, loot, quests, pearls, the admiral's status.
    Task<> On(CmdRequestBoarding command);
    void On(CmdRefreshQuest);
    void On(const TargetSyncCrew& reply);
    void On(const TargetBoardingResult& reply);
    void On(const TargetGrantNpcReward& reply);
    void On(const TargetApplyQuest& reply);
    void On(const TargetPearlSnapshot& reply);
    void On(const TargetPearlCollected& reply);
    void On(const TargetPearlBalance& reply);
    [[nodiscard]] bool CanBoard(const NetworkNpcAvatar& target) const;
    Task<> RefreshServerQuest();
    Task<QuestResult> SendQuestEvent(std::string eventType, double amount, int npcType, std::string eventMap,
                                     bool finalBlow);
    Task<> ServerSubmitQuestEvent(std::string eventType, double amount);
    static void ApplyQuestReports(const QuestReport& quest, const DailyReport& daily);

    // .Admin.cpp
    void TickAdminCommands();
    Task<> PollAdminCommands();
    Task<> ApplyAdminTeleport();
    Task<> ApplyAdminInventoryRefresh();

    // .BonusMaps.cpp
    void On(const CmdEnterBonusMap& command);
    void On(CmdExitBonusMap);
    void On(const TargetBonusCountdown& reply);
    void On(const TargetEnterBonusMap& reply);
    void On(const TargetExitBonusMap& reply);
    void On(const TargetBonusWaveShips& reply);
    void On(const TargetBonusMapChanged& reply);
    void On(const TargetBonusNotice& reply);
    [[nodiscard]] bool IsOnBonusMap() const;
    void TickServerBonusCountdown();
    void CancelServerBonusCountdown(std::string message);
    Task<> CompleteServerBonusEntry(std::string color);
    void ServerJoinBonusMap(const BonusMapState& run, const std::optional<InventoryState>& inventory);
    void EnsureBonusWave();
    Task<> CloseBonusRun(std::string runId);
    void ServerLeaveBonusMap();
    Task<> ServerRestoreBonusMap();
    [[nodiscard]] TargetBonusMapChanged BonusRunReport() const;
    static void ApplyInventoryJson(std::string_view json);

    // .Tutorial.cpp
    void On(CmdEnterTutorial);
    void On(CmdRequestTutorialTarget);
    void On(CmdExitTutorial);
    void On(const TargetEnterTutorial& reply);
    void On(const TargetExitTutorial& reply);
    void On(TargetTutorialNpcSunk);
    [[nodiscard]] bool IsOnTutorialMap() const;
    void ServerLeaveTutorial();
    [[nodiscard]] ReturnPoint WayBack() const;
    void ReturnTo(const ReturnPoint& point);

    // .Towers.cpp: fleet membership and the fleet islands.
    void On(CmdRefreshFleet);
    void On(CmdTowerSnapshot);
    void On(CmdTowerBroadside command);
    void On(const RpcTowerShot& shot);
    void On(const TargetTowerState& reply);
    void On(const TargetTowerOwnership& reply);
    Task<> RefreshServerFleet();
    void ApplyConfirmedServerFleet(const Social::FleetStateData& fleet);
    void TickTowerDefense();
    static void DefendIsland(const std::string& map, const std::vector<NetworkPlayerAvatar*>& captains, double now);
    [[nodiscard]] bool CanBeTargetedByTower(const std::string& firingMap, int index, double now) const;
    void ApplyTowerDamage(const std::string& firingMap, int index);
    [[nodiscard]] bool CanFireAtTower(const std::string& map, int index, bool healing) const;
    Task<> FireAtTower(CmdTowerBroadside command, double started);
    static void AnnounceTowerHit(const TargetTowerState& hit);
    void SendTowerOwnership();

    // .Groups.cpp
    void On(CmdCreateGroup);
    void On(CmdInviteGroup command);
    void On(CmdRespondGroupInvite command);
    void On(CmdLeaveGroup);
    void On(const TargetGroupInvite& reply);
    void On(const TargetGroupResult& reply);
    void On(const TargetSyncGroup& reply);
    [[nodiscard]] bool AllowGroupRequest();
    void GroupResult(std::string message);
    [[nodiscard]] static TargetSyncGroup RosterOf(const ServerGroup& group);
    static void SyncServerGroup(const ServerGroup& group);
    void RemoveFromServerGroup();

    // .Chat.cpp
    Task<> On(CmdSendChat command);
    void On(const TargetChat& reply);
    Task<bool> ServerChatAllowed();
    Task<> LookUpModeration();
    [[nodiscard]] bool Hears(const NetworkPlayerAvatar& sender, Social::ChatChannel channel,
                             std::string_view recipient) const;
    /// False when the line reached nobody.
    bool RelayChat(Social::ChatChannel channel, const std::string& text, const std::string& recipient);
    void SendSystemLine(std::string_view message);

    Handle<Combat::Damageable> avatarHealth;
    /// Never null, like `client`; each means something only in its role.
    std::unique_ptr<AvatarServerState> authority;
    std::unique_ptr<AvatarOwnerState> client;
    /// Only on a client that sees this ship as somebody else's.
    std::unique_ptr<RemoteShipView> remote;
};

}
