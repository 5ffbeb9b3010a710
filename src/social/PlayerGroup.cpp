/*
 * Holds the party as the last Replace left it, with display names kept apart in their own map and
 * the local captain left out of the member list.
 */
#include "social/PlayerGroup.h"

#include "engine/text/Text.h"
#include "online/backend/GameSession.h"

#include <algorithm>

namespace Galeborne::Social {

using Online::GameSession;

int32_t PlayerGroup::MemberCount() {
    return static_cast<int32_t>(members.size()) + (GameSession::IsAuthenticated() ? 1 : 0);
}

bool PlayerGroup::IsLocalLeader() {
    return leaderId == GameSession::PlayerId();
}

bool PlayerGroup::IsMember(std::string_view playerId) {
    return std::ranges::find(members, playerId) != members.end();
}

std::string PlayerGroup::DisplayName(const std::string& playerId) {
    const auto name = names.find(playerId);
    return name == names.end() ? "Kaptan" : name->second;
}

void PlayerGroup::Replace(std::string_view leader, const std::vector<std::string>& memberIds) {
    leaderId = Text::IsBlank(leader) ? std::nullopt : std::optional<std::string>(leader);
    members.clear();
    // IsMember searches the list being built, so a repeated id is added once.
    for (const std::string& id : memberIds)
        if (!Text::IsBlank(id) && id != GameSession::PlayerId() && !IsMember(id)) members.push_back(id);
    // Raised on every call, even if the roster is the same as before.
    Changed.Raise();
}

// Does not raise Changed, so names that its listeners should see must be set before Replace.
void PlayerGroup::SetNames(const std::vector<std::string>& ids, const std::vector<std::string>& captainNames) {
    names.clear();
    for (size_t index = 0; index < std::min(ids.size(), captainNames.size()); ++index)
        if (!ids[index].empty()) names[ids[index]] = captainNames[index];
}

// Names go first, as Replace calls the listeners.
void PlayerGroup::Clear() {
    names.clear();
    Replace({}, {});
}

}
