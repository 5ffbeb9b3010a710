/*
 * Defines the wire contract between a captain's client and the server as plain structs without
 * behaviour: commands from the owner, replies to that owner, broadcasts about the ship and a block
 * of synchronised state. AvatarProtocol at the end sorts them into one list for each direction.
 * Larger replies are put together from shared groups such as WalletReport and StockReport, which
 * the functions of AvatarReports fill from backend records. Those functions fill the groups by
 * position, so moving a member changes the meaning of their initialisers as well as the wire
 * format.
 */
#pragma once

#include "engine/net/Protocol.h"

#include <string_view>

// Everything that travels between a captain's client and the server. Members are in wire order. A new message is a
// struct here, a row in a table at the end, and an `On` overload in NetworkPlayerAvatar.

namespace Galeborne::Online {

// Commands: from the owning client to the server. None of their values can be trusted.

// clang-format off
struct CmdInitialize {};
// Only the goal is sent, neither a path nor a current position. The server keeps its own
// destination, route and speed in AvatarConcern::Sailing.
struct CmdSetDestination { Vec3 requestedDestination; };
struct CmdSetCebeActive { bool active; };
struct CmdSetShipDesign { std::string requestedDesign; };
struct CmdRefreshUpgrades {};
// Carries no wanted value, unlike CmdSetCebeActive: sent twice it may end where it began, so
// repeating it is not harmless.
struct CmdToggleNormalRepair {};
struct CmdRequestRespawn {};
struct CmdChangeMap { std::string requestedMap; };
struct CmdLoadTestMapCycle {};
struct CmdLoadTestSetMap { std::string requestedMap; };
struct CmdLoadTestPvpIsolationProbe {};
struct CmdLoadTestPreparePvpPair { bool lifecycle; };
struct CmdRequestBroadside { Net::NetId targetNetId; int requestedAmmunition; bool requestedPowder; };
struct CmdRequestNpcBroadside { Net::NetId targetNetId; int requestedAmmunition; bool requestedPowder; };
struct CmdRequestBoarding { Net::NetId targetNetId; };
struct CmdRefreshQuest {};
struct CmdEnterBonusMap { std::string color; };
struct CmdExitBonusMap {};
struct CmdEnterTutorial {};
struct CmdRequestTutorialTarget {};
struct CmdExitTutorial {};
struct CmdTowerSnapshot {};
// The target is named by map and index, not by a NetId as in the ship broadsides. The index is
// signed, so a negative one can arrive.
struct CmdTowerBroadside { std::string requestedMap; int index; int ammunition; bool powder; };
struct CmdRefreshFleet {};
struct CmdCreateGroup {};
struct CmdInviteGroup { Net::NetId targetNetId; };
// The answer names no inviter, so the server itself has to know which invitation is open.
struct CmdRespondGroupInvite { bool accept; };
struct CmdLeaveGroup {};
// Has no sender, while TargetChat has one: the server side has to supply it.
struct CmdSendChat { int channel; std::string text; std::string recipient; };

// Broadcasts: to every client that sees the ship.

struct RpcTowerShot { std::string firingMap; int index; };
struct RpcPlayRemoteBroadsideSound {};
// clang-format on

// Groups of values that several replies share.

struct ShipPose {
    Vec3 position;
    Quat rotation;
};

/// The defaults are the filler that a reply carries when the backend returned no balance.
struct WalletReport {
    std::int64_t gold = 0;
    std::int64_t pearls = 0;
    int experience = 0;
    int level = 1;

    // The filler equals a real balance of 0 gold, 0 pearls, 0 experience and level 1, so a
    // comparison with WalletReport{} cannot tell a missing balance from an untouched one.
    bool operator==(const WalletReport&) const = default;
};

// There are no default values: CrewReport{} is all zeros, but a local declared without braces
// holds indeterminate numbers. All ten members are ints, so two swapped values in an initialiser
// still compile.
struct CrewReport {
    int pirates, rookie, raider, seaWolf, elite, swords, pistols, armor, officer, quarters;
};

// The same form serves for a gain and for a holding; TargetGrantNpcReward carries one of each, as
// loot and as totals.
struct StockReport {
    int cargo, cannonParts, armor, iron, chain, powder, cebe, repair;
};

// The first three members come from the stored quest, the last three from the result of the call
// that reported it.
struct QuestReport {
    /// -1 when the backend did not answer.
    int index = -1;
    // Narrowed to float by ReportQuest, so whole numbers are sure to be exact only up to
    // 16,777,216.
    float progress = 0;
    std::string acceptedMap;
    bool completed = false;
    int rewardGold = 0;
    int rewardXp = 0;
};

// Has no marker like the -1 of QuestReport: after a failed call it reads as a day without
// progress, with an empty key.
struct DailyReport {
    std::string dailyKey;
    int dailyPirates = 0;
    int dailyElites = 0;
    bool dailyPirateClaimed = false;
    bool dailyEliteClaimed = false;
    bool dailyPirateCompleted = false;
    bool dailyEliteCompleted = false;
};

// Replies: from the server to the owning client.

// clang-format off
struct TargetInitialized { std::string authoritativeMap; ShipPose spawn; float authoritativeMaximumHealth, authoritativeHealth; };
struct TargetRespawned { ShipPose spawn; };
struct TargetConfirmMapChange { std::string authoritativeMap; ShipPose pose; };
// The same members as the confirmation, but a type of its own, so that overload resolution gives
// it a separate `On`.
struct TargetCorrectMap { std::string authoritativeMap; ShipPose pose; };
struct TargetMapChangeNotice { std::string reason; };
struct TargetLoadTestMapCycle { std::string authoritativeMap; ShipPose pose; };
struct TargetBroadsideResult { int fired, hits; float damage; bool critical; };
struct TargetQueueDamageIcon { Net::NetId targetNetId; int iconValue; };
struct TargetQueueCebeIcon {};
// Repair stands before powder and cebe here but after them in StockReport, so values cannot be
// carried over by position.
struct TargetSyncConsumables { int iron, chain, admiral, dragonFire, healing, repair, powder, cebe; };
struct TargetSyncPvpState { int permanentPoints, seasonPoints; std::string seasonId; };
struct TargetSyncCrew { CrewReport crew; };
struct TargetBoardingResult { bool success; int power, protection, lost, rewardGold; CrewReport crew; WalletReport wallet; };
// Nothing in the type ties the length of ids to that of positions, so code that pairs them by
// index has to check both.
struct TargetPearlSnapshot { std::string world; std::vector<std::string> ids; std::vector<Vec3> positions; };
struct TargetPearlCollected { std::string world, id; };
struct TargetPearlBalance { WalletReport wallet; };
struct TargetBonusCountdown { std::string color; float seconds; bool active; std::string message; };
struct TargetEnterBonusMap { std::string instanceMap; ShipPose pose; std::string color; int wave; std::string inventoryJson; };
struct TargetExitBonusMap { std::string destination; ShipPose pose; };
struct TargetBonusWaveShips { int remaining, total; };
struct TargetBonusNotice { std::string notice; };
struct TargetEnterTutorial { std::string instanceMap; ShipPose pose; };
struct TargetExitTutorial { std::string destination; ShipPose pose; };
struct TargetTutorialNpcSunk {};
struct TargetTowerState { std::string map; std::vector<float> health; int hit; float amount; bool critical, healing; };
struct TargetTowerOwnership { std::vector<std::string> names, ids, tags; };
struct TargetGroupInvite { std::string inviterId, inviterName; };
struct TargetGroupResult { std::string message; };
struct TargetSyncGroup { std::string leaderId; std::vector<std::string> members, names; };
struct TargetChat { int channel; std::string sender, text, conversation; };
// clang-format on

struct TargetPvpSinkReward {
    int battlePoints, repeatIndex, permanentPoints, seasonPoints;
    std::string seasonId;
    int goldReward, experienceReward;
    // Can be the filler even beside a goldReward above zero, so it is no proof of an empty purse.
    WalletReport wallet;
};

struct TargetGrantNpcReward {
    int gold, xp, npcType;
    std::string defeatedMap;
    float contributedDamage;
    bool finalBlow;
    StockReport loot;
    int pearls;
    WalletReport wallet;
    StockReport totals;
    QuestReport quest;
    DailyReport daily;
};

struct TargetApplyQuest {
    QuestReport quest;
    WalletReport wallet;
    // When quest and daily are made from the same failed QuestResult, only quest.index, then -1,
    // shows the failure.
    DailyReport daily;
    std::string fragmentRewardText;
    int mapRed, mapBlue, mapGreen, mapRedItems, mapBlueItems, mapGreenItems;
};

/// The defaults say that no run is under way.
struct TargetBonusMapChanged {
    std::string color;
    int wave = 0;
    bool active = false;
    // ReportJson gives an empty string for a missing record. That is not valid JSON, so test for
    // it before parsing.
    std::string inventoryJson;
    std::string economyJson;
    int gold = 0;
    int pearls = 0;
    int xp = 0;
};

/// The synchronised variables. Only the server writes them; times are network time.
struct AvatarState {
    std::string captainName = "Kaptan";
    std::string mapId = "1/1";
    // A share of maximumHealth, not an amount: 0.5 of 25000 is 12500. A change to the maximum
    // alone therefore changes the absolute health too.
    float normalizedHealth = 1.0f;
    float maximumHealth = 25000.0f;
    bool serverInitialized = false;
    bool serverNormalRepairing = false;
    // A counter and not a flag, so two pulses in a row are two different values. Compare for
    // inequality, since an unsigned number wraps to 0.
    std::uint32_t serverRepairPulseSerial = 0;
    // A point in time, not a duration: at network time 120, a value of 135 leaves 15 seconds.
    double serverRepairLockUntil = 0;
    int admiralPiratesRemaining = -1;
    bool admiralActive = false;
    std::string admiralAnnouncement;
    double admiralAnnouncementUntil = 0;
    std::string authenticatedPlayerId;
    int serverPlayerLevel = 1;
    bool serverNewCaptain = false;
    std::string shipDesignId;
    std::string serverFleetTag;
    std::string serverFleetName;
};

// The list that holds a message sets its direction, not the prefix of its name. The lists name the
// structs above, so this one has to come after them.
struct AvatarProtocol {
    static constexpr std::string_view Template = "Network/NetworkPlayerAvatar";

    using State = AvatarState;

    using Commands =
        Net::MessageList<CmdInitialize, CmdSetDestination, CmdSetCebeActive, CmdSetShipDesign, CmdRefreshUpgrades,
                         CmdToggleNormalRepair, CmdRequestRespawn, CmdChangeMap, CmdLoadTestMapCycle, CmdLoadTestSetMap,
                         CmdLoadTestPvpIsolationProbe, CmdLoadTestPreparePvpPair, CmdRequestBroadside,
                         CmdRequestNpcBroadside, CmdRequestBoarding, CmdRefreshQuest, CmdEnterBonusMap, CmdExitBonusMap,
                         CmdEnterTutorial, CmdRequestTutorialTarget, CmdExitTutorial, CmdTowerSnapshot,
                         CmdTowerBroadside, CmdRefreshFleet, CmdCreateGroup, CmdInviteGroup, CmdRespondGroupInvite,
                         CmdLeaveGroup, CmdSendChat>;

    using Replies = Net::MessageList<
        TargetInitialized, TargetRespawned, TargetConfirmMapChange, TargetCorrectMap, TargetMapChangeNotice,
        TargetLoadTestMapCycle, TargetBroadsideResult, TargetQueueDamageIcon, TargetQueueCebeIcon,
        TargetSyncConsumables, TargetPvpSinkReward, TargetSyncPvpState, TargetSyncCrew, TargetBoardingResult,
        TargetGrantNpcReward, TargetApplyQuest, TargetPearlSnapshot, TargetPearlCollected, TargetPearlBalance,
        TargetBonusCountdown, TargetEnterBonusMap, TargetExitBonusMap, TargetBonusWaveShips, TargetBonusMapChanged,
        TargetBonusNotice, TargetEnterTutorial, TargetExitTutorial, TargetTutorialNpcSunk, TargetTowerState,
        TargetTowerOwnership, TargetGroupInvite, TargetGroupResult, TargetSyncGroup, TargetChat>;

    using Broadcasts = Net::MessageList<RpcTowerShot, RpcPlayRemoteBroadsideSound>;
};

}
