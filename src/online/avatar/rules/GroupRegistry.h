#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Galeborne::Online {

/// A party of captains, by player id.
struct ServerGroup {
    std::string LeaderId;
    /// In joining order, the leader included.
    std::vector<std::string> Members;
};

/// Every party and open invitation of one server. Nothing here outlasts the process.
class GroupRegistry {
public:
    static constexpr std::size_t Capacity = 5;
    static constexpr double InviteSeconds = 30;

    /// The party that changed, or else the text that refuses.
    struct Outcome {
        std::shared_ptr<const ServerGroup> group;
        std::string refusal;
    };

    [[nodiscard]] std::shared_ptr<const ServerGroup> GroupOf(const std::string& playerId) const;
    /// The captain's party; one is founded if need be.
    std::shared_ptr<ServerGroup> Ensure(const std::string& playerId);
    Outcome Invite(const std::string& inviterId, const std::string& invitedId, double now);
    /// Uses the invitation up, whatever comes of it.
    Outcome Respond(const std::string& playerId, bool accept, double now);
    /// Also drops the captain's invitation. Returns the party that was left, if any.
    std::shared_ptr<const ServerGroup> Remove(const std::string& playerId);

private:
    struct PendingGroupInvite {
        std::string InviterId;
        std::shared_ptr<ServerGroup> Group;
        double ExpiresAt = 0;
    };

    std::map<std::string, std::shared_ptr<ServerGroup>> ServerGroupsByPlayer;
    /// By the invited captain.
    std::map<std::string, PendingGroupInvite> ServerGroupInvites;
};

}
