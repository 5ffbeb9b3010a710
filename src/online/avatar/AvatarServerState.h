#pragma once

#include "engine/core/DateTime.h"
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

/// What only the server knows of a captain, by concern.
struct AvatarServerState {
    /// When the next command of each family is allowed.
    struct NextCommand {
        double cebe = 0, design = 0, upgradeRefresh = 0, repair = 0, respawn = 0, map = 0, playerAttack = 0, npcAttack = 0,
               boarding = 0, questRefresh = 0, bonus = 0, tutorial = 0, fleetRefresh = 0, group = 0, towerSnapshot = 0;
    };

    struct Security {
        ServerSecurityPolicy policy;
        MovementCommandBudget movementBudget;
        double nextLog = 0;
        bool disconnecting = false;
    };

    struct Session {
        bool loading = false;
        /// The ship stays at sea until this time, although its captain has gone.
        std::optional<double> combatLogoutDestroyAt;
        /// A new connection has taken the ship over, and may initialise once more.
        bool resumePending = false;
        /// It has asked, and is answered when the load ends.
        bool resumeRequested = false;
    };

    struct Saving {
        std::int64_t revision = 0;
        double nextAt = 0;
        bool dirty = false;
        bool inFlight = false;
        /// Something that cannot wait for the next regular save happened during the one in flight.
        bool followUpDue = false;
        bool forceQueued = false;
        /// The ship's last state, when it left the world during a save.
        std::optional<WorldState> last;
    };

    struct Sailing {
        static constexpr float ServerSpeed = 8;

        std::optional<Vec3> destination;
        World::NpcSeaRoute route;
        float speed = ServerSpeed;
        float pendingQuestTravel = 0;
        double nextMapChange = 0;
    };

    struct Repair {
        /// Of the maximum health, in each pulse.
        float rate = 0.02f;
        bool requested = false;
        double nextPulse = 0;
    };

    struct Fight {
        /// A GUID for each life of the ship.
        std::string lifeOperationId;
        double combatUntil = 0;
        double protectionUntil = 0;
        double lastDamageAt = LongAgo;
        double sunkAt = 0;
        bool cebeActive = false;
        bool loadTestLifecycle = false;
    };

    struct Guns {
        float reload = 2.8f;
        double reloadedAt = 0;
        ServerOperationGate operation;
        /// A broadside that came a moment early, and the deadline that it waits for.
        std::function<void(double)> held;
        double heldUntil = 0;
    };

    /// As the backend last confirmed them.
    struct Account {
        std::optional<CrewReport> crew;
        std::int64_t balanceRevision = 0;
        QuestState quest;
        double nextAdminPoll = 0;
        Task<> adminPoll;
    };

    struct BonusCountdown {
        std::string color;
        std::string map;
        Vec3 position;
        double lastDamageAt = 0;
        double endsAt = 0;
    };

    struct Bonus {
        std::string color;
        std::string runId;
        int wave = 0;
        ReturnPoint wayBack;
        std::optional<BonusCountdown> countdown;
        // Backend calls in flight.
        bool entryPending = false;
        bool wavePending = false;
        bool exitPending = false;
    };

    struct Fleet {
        std::string id;
        double confirmedAt = LongAgo;
        double nextDefenseRefresh = 0;
        Task<> defenseRefresh;
    };

    struct Chat {
        ChatRateLimit rate;
        DateTime mutedUntil;
        std::string muteReason;
        double nextModerationLookup = 0;
        Task<> moderationLookup;
        std::size_t waitingLines = 0;
    };

    NextCommand next;
    Security security;
    Session session;
    Saving saving;
    Sailing sailing;
    Repair repair;
    Fight fight;
    Guns guns;
    Account account;
    Bonus bonus;
    ReturnPoint tutorialWayBack;
    Fleet fleet;
    Chat chat;

    // Shared by all avatars of the server.
    static inline GroupRegistry groups;
    static inline double nextDefenseTick = 0;
    static inline double nextTowerPersistenceFlush = 0;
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
