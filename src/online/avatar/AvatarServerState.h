#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/KeyedLogThrottle.h"
#include "engine/core/Log.h"
#include "engine/net/Server.h"
#include "engine/net/Time.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/avatar/rules/ChatRelayRules.h"
#include "online/avatar/rules/GroupRegistry.h"
#include "online/backend/records/QuestRecords.h"
#include "online/backend/records/WorldRecords.h"
#include "online/session/MovementCommandBudget.h"
#include "online/session/ServerOperationGate.h"
#include "online/session/ServerSecurityPolicy.h"
#include "social/rules/ChatRateLimit.h"
#include "world/NpcSeaRoute.h"

// For the sources of NetworkPlayerAvatar alone. Every time here is network time.

namespace Galeborne::Online {

inline constexpr double LongAgo = -std::numeric_limits<double>::infinity();

/// What a result that comes after a wait is tied to.
struct CombatContext {
    std::string map;
    std::string life;
};

/// Where a ship goes when it leaves a private instance.
struct ReturnPoint {
    std::string map = "1/1";
    ShipPose pose;
};

namespace AvatarConcern {

/// When the next command of each family is allowed.
struct NextCommand {
    double nextCebeCommand = 0;
    double nextDesignCommand = 0;
    double nextUpgradeRefreshCommand = 0;
    double nextRepairCommand = 0;
    double nextRespawnCommand = 0;
    double nextMapCommand = 0;
    double nextPlayerAttackCommand = 0;
    double nextNpcAttackCommand = 0;
    double nextBoardingCommand = 0;
    double nextQuestRefreshCommand = 0;
    double nextBonusCommand = 0;
    double nextTutorialCommand = 0;
    double nextFleetRefreshCommand = 0;
    double nextGroupCommand = 0;
    double nextTowerSnapshot = 0;
};

struct Security {
    ServerSecurityPolicy securityPolicy;
    MovementCommandBudget movementCommandBudget;
    double nextSecurityLog = 0;
    bool securityDisconnecting = false;
};

struct Session {
    bool initializationLoading = false;
    /// The ship stays at sea until this time, although its captain has gone.
    std::optional<double> combatLogoutDestroyAt;
    /// A new connection has taken the ship over, and may initialise once more.
    bool serverResumeInitializationPending = false;
    /// It has asked, and is answered when the load ends.
    bool resumeInitializationRequested = false;
};

struct Saving {
    std::int64_t worldRevision = 0;
    double nextWorldSave = 0;
    bool worldDirty = false;
    bool worldSaveInFlight = false;
    /// Something that cannot wait for the next regular save happened during the one in flight.
    bool worldFollowUpDue = false;
    bool worldForceSaveQueued = false;
    /// The ship's last state, when it left the world during a save.
    std::optional<WorldState> finalWorldState;
};

struct Sailing {
    static constexpr float ServerSpeed = 8;

    std::optional<Vec3> serverDestination;
    World::NpcSeaRoute serverSeaRoute;
    float serverMoveSpeed = ServerSpeed;
    float pendingQuestTravel = 0;
    double nextServerMapChange = 0;
};

struct Repair {
    /// Of the maximum health, in each pulse.
    float serverNormalRepairRate = 0.02f;
    bool serverNormalRepairRequested = false;
    double serverNextNormalRepairPulse = 0;
};

struct Fight {
    /// A GUID for each life of the ship.
    std::string serverPvpLifeOperationId;
    double serverCombatUntil = 0;
    double serverProtectionUntil = 0;
    double serverLastDamageAt = LongAgo;
    double serverSunkAt = 0;
    bool serverCebeActive = false;
    bool serverLoadTestPvpLifecycle = false;
};

struct Guns {
    static constexpr float BroadsideReload = 2.8f;

    float serverBroadsideReload = BroadsideReload;
    /// Of the latest broadside.
    double broadsideStarted = 0;
    double nextServerBroadside = 0;
    ServerOperationGate serverBroadsideOperation;
    /// A broadside that came a moment early, and the deadline that it waits for.
    std::function<void(double)> heldBroadside;
    double heldBroadsideDeadline = 0;
};

/// As the backend last confirmed them.
struct Account {
    std::optional<CrewReport> serverCrew;
    std::int64_t balanceRevision = 0;
    int serverQuestIndex = 0;
    std::string serverQuestAcceptedMap;
    double nextAdminCommandPoll = 0;
    Task<> adminCommandPoll;

    void ConfirmQuest(const QuestState& quest) {
        serverQuestIndex = quest.questIndex;
        serverQuestAcceptedMap = quest.acceptedMap.value_or("");
    }
};

struct BonusCountdown {
    std::string color;
    std::string map;
    Vec3 position;
    double lastDamageAt = 0;
    double endsAt = 0;
};

struct Bonus {
    std::string serverBonusColor;
    std::string serverBonusRunId;
    int serverBonusWave = 0;
    ReturnPoint bonusReturn;
    std::optional<BonusCountdown> serverBonusCountdown;
    // Backend calls in flight.
    bool serverBonusEntryPending = false;
    bool serverBonusWavePending = false;
    bool serverBonusExitPending = false;
};

struct Fleet {
    std::string serverFleetId;
    double defenseFleetConfirmedAt = LongAgo;
    double nextDefenseFleetRefresh = 0;
    Task<> defenseFleetRefresh;
};

struct Chat {
    Social::ChatRateLimit serverChatTimes;
    DateTime serverMutedUntil;
    std::string serverMuteReason;
    double nextModerationLookup = 0;
    Task<> moderationLookup;
    std::size_t linesAwaitingModeration = 0;
};

}

/// What only the server knows of a captain.
struct AvatarServerState : AvatarConcern::NextCommand,
                           AvatarConcern::Security,
                           AvatarConcern::Session,
                           AvatarConcern::Saving,
                           AvatarConcern::Sailing,
                           AvatarConcern::Repair,
                           AvatarConcern::Fight,
                           AvatarConcern::Guns,
                           AvatarConcern::Account,
                           AvatarConcern::Bonus,
                           AvatarConcern::Fleet,
                           AvatarConcern::Chat {
    ReturnPoint tutorialReturn;

    // Shared by all avatars of the server.
    static inline GroupRegistry groups;
    static inline double nextDefenseTick = 0;
    static inline double nextTowerPersistenceFlush = 0;
    /// What each captain's breaches of the command rules have written, across all his connections.
    static inline std::unique_ptr<KeyedLogThrottle> securityReports = std::make_unique<KeyedLogThrottle>();
};

/// For a backend call whose unreadable answer must count as no answer, instead of ending the flow that made it.
template <class Result>
Task<Result> OrOnError(Task<Result> call, std::type_identity_t<Result> failure = {}) {
    try {
        co_return co_await call;
    } catch (const std::exception& error) {
        Log::Warning("A backend answer could not be read: {}", error.what());
    }
    co_return failure;
}

}
