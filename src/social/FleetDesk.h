#pragma once

#include "engine/core/Math.h"
#include "online/backend/records/FleetRecords.h"
#include "social/rules/FleetStateData.h"

#include <optional>
#include <string>
#include <vector>

namespace Galeborne::Social {

/// All that the fleet controller and its window hold for one account. A change of account starts a new desk; an
/// operation in flight keeps the one it began on, so its answer never reaches the next captain.
struct FleetDesk {
    enum class InactiveView { Search, OwnApplications, Founding };
    enum class Tab { Overview, Members, Applications, Management };
    enum class Action { Rank, Kick, Leave, Disband };

    /// An action that waits for the captain's yes. The member is a copy, since every poll may replace the record.
    struct Confirmation {
        Action action = Action::Leave;
        FleetMemberData member;
    };

    std::string playerId;
    FleetStateData state;
    /// How the last operation ended.
    std::string status;

    /// A call that changes something is in flight; there is never more than one.
    bool economyPending = false;
    /// Counts those calls' starts and ends, so that a read that overlapped one is known to be stale.
    int changeCount = 0;
    bool refreshPending = false;
    /// Unscaled time.
    float nextServerRefresh = 0;

    std::string fleetSearch;
    std::vector<Online::FleetSearchData> fleetSearchResults;
    bool searchLoaded = false;
    std::optional<Online::FleetSearchData> selectedFleet;
    std::string applicationMessage;
    std::vector<Online::FleetOwnApplicationData> ownApplications;
    bool ownApplicationsLoaded = false;
    bool ownApplicationsPending = false;

    std::string fleetName;
    std::string fleetTag;
    std::string fleetDescription;
    int32_t selectedEmblem = 0;

    std::string editDescription;
    std::string editAnnouncement;
    /// The fleet whose texts were last copied into those two fields.
    std::string loadedEditFleetId;

    InactiveView inactiveView = InactiveView::Search;
    Tab tab = Tab::Overview;
    std::optional<Confirmation> confirmation;
    std::string selectedApplicationId;
    Vec2 memberScroll;
    Vec2 applicationScroll;
    Vec2 fleetSearchScroll;
    Vec2 ownApplicationsScroll;
};

}
