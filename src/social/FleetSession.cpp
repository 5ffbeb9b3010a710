/*
 * Holds the published fleet record; Set stores it before raising Changed, so subscribers already
 * read the new one, then asks any local avatar to refresh.
 */
#include "social/FleetSession.h"

#include "online/avatar/NetworkPlayerAvatar.h"
#include "social/rules/FleetRules.h"

namespace Galeborne::Social {

void FleetSession::Set(std::optional<FleetStateData> record) {
    state = std::move(record);
    NotifyChanged();
    if (auto* avatar = Online::NetworkPlayerAvatar::Local()) avatar->RequestFleetRefresh();
}

void FleetSession::NotifyChanged() {
    Changed.Raise();
}

bool FleetSession::HasFleet() {
    // An inactive record counts as no fleet, giving an empty tag and no members.
    return state && state->active;
}

std::string FleetSession::LocalTag() {
    return HasFleet() ? state->tag : std::string();
}

bool FleetSession::IsMember(std::string_view playerId) {
    return HasFleet() && FleetRules::FindMember(*state, playerId) != nullptr;
}

}
