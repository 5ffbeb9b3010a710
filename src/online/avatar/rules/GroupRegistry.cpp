/*
 * Keeps parties and invitations in two maps keyed by player id. All members of a party point to
 * the same ServerGroup, so a change to its list or leader reaches each of them at once. Invite
 * stores an offer, Respond consumes it and adds the member, and Remove undoes the membership.
 */
#include "online/avatar/rules/GroupRegistry.h"

namespace Galeborne::Online {

namespace {

constexpr std::string_view GroupFull = "Grup dolu (5/5).";

GroupRegistry::Outcome Refuse(std::string_view text) {
    return {nullptr, std::string(text)};
}

}

std::shared_ptr<const ServerGroup> GroupRegistry::GroupOf(const std::string& playerId) const {
    const auto found = ServerGroupsByPlayer.find(playerId);
    return found == ServerGroupsByPlayer.end() ? nullptr : found->second;
}

std::shared_ptr<ServerGroup> GroupRegistry::Ensure(const std::string& playerId) {
    // Indexing inserts a null pointer for a captain without a party, which the next line fills.
    auto& group = ServerGroupsByPlayer[playerId];
    if (!group) group = std::make_shared<ServerGroup>(ServerGroup{playerId, {playerId}});
    return group;
}

GroupRegistry::Outcome GroupRegistry::Invite(const std::string& inviterId, const std::string& invitedId, double now) {
    if (GroupOf(invitedId)) return Refuse("Oyuncu zaten bir grupta.");
    const auto group = Ensure(inviterId);
    if (group->LeaderId != inviterId) return Refuse("Yalnızca grup lideri davet edebilir.");
    if (group->Members.size() >= Capacity) return Refuse(GroupFull);

    // Indexing creates an empty entry if there is none, so a null Group marks a fresh one. An
    // offer made at 100 expires at 130, and from 130 on a new one may overwrite it.
    PendingGroupInvite& invite = ServerGroupInvites[invitedId];
    if (invite.Group && invite.ExpiresAt > now) return Refuse("Oyuncunun bekleyen bir daveti var.");
    invite = {inviterId, group, now + InviteSeconds};
    return {group, {}};
}

GroupRegistry::Outcome GroupRegistry::Respond(const std::string& playerId, bool accept, double now) {
    // Extracting removes the entry before any check, and the node keeps the data alive for the
    // references below.
    const auto taken = ServerGroupInvites.extract(playerId);
    if (!taken) return Refuse("Geçerli bir davet yok.");
    const auto& [inviterId, group, expiresAt] = taken.mapped();

    if (!accept) return Refuse("Davet reddedildi veya süresi doldu.");
    if (now > expiresAt) return Refuse("Davetin süresi doldu.");
    if (GroupOf(playerId)) return Refuse("Zaten bir gruptasın.");
    // While the offer was open, the inviter may have left, changed party or lost the lead.
    if (GroupOf(inviterId) != group || group->LeaderId != inviterId)
        return Refuse("Davet eden grup artık geçerli değil.");
    // Checked again because several offers can be open at once: with four members and two offers,
    // only the first to accept gets in.
    if (group->Members.size() >= Capacity) return Refuse(GroupFull);

    group->Members.push_back(playerId);
    ServerGroupsByPlayer[playerId] = group;
    return {group, {}};
}

std::shared_ptr<const ServerGroup> GroupRegistry::Remove(const std::string& playerId) {
    ServerGroupInvites.erase(playerId);
    const auto taken = ServerGroupsByPlayer.extract(playerId);
    if (!taken) return nullptr;

    ServerGroup& group = *taken.mapped();
    std::erase(group.Members, playerId);
    // Members stand in joining order, so the lead passes to the longest-standing one left: when A
    // leaves A, B, C, B leads.
    if (group.LeaderId == playerId && !group.Members.empty()) group.LeaderId = group.Members.front();
    return taken.mapped();
}

}
