/*
 * Runs captains' groups: the client's requests become commands, the server applies them to one
 * registry shared by its avatars, and the outcome returns as a message and a roster. Command
 * handlers pass AllowGroupRequest first, then change the registry, then send the new roster to the
 * members found on the server. The client replaces its whole group with the roster it receives, so
 * no partial updates are needed.
 */
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "social/GroupController.h"
#include "social/PlayerGroup.h"

namespace Galeborne::Online {

namespace {

// Seconds, shared by the four group commands: an invitation sent 0.2 s after creating a group is
// refused.
constexpr double GroupCommandSpacing = 0.4;

// A static member, so avatars on this server see the same groups.
GroupRegistry& groups = AvatarServerState::groups;

}

void NetworkPlayerAvatar::RequestCreateGroup() {
    Send(CmdCreateGroup{});
}

void NetworkPlayerAvatar::RequestGroupInvite(const NetworkPlayerAvatar& target) {
    Send(CmdInviteGroup{target.NetworkId()});
}

void NetworkPlayerAvatar::RequestGroupInviteResponse(bool accept) {
    Send(CmdRespondGroupInvite{accept});
}

void NetworkPlayerAvatar::RequestLeaveGroup() {
    Send(CmdLeaveGroup{});
}

// Checks the request and takes the time slot in one step, so call it once per command. A refusal
// tells the captain why and does not push the next allowed time back.
bool NetworkPlayerAvatar::AllowGroupRequest() {
    if (!state.serverInitialized || Net::Time() < authority->nextGroupCommand) {
        GroupResult(state.serverInitialized ? "Lütfen bir an bekle." : "Oyuncu oturumu hazır değil.");
        return false;
    }
    authority->nextGroupCommand = Net::Time() + GroupCommandSpacing;
    return true;
}

void NetworkPlayerAvatar::GroupResult(std::string message) {
    Send(TargetGroupResult{std::move(message)});
}

// The roster goes out before the message, so the client is sent its group ahead of the news that
// it is ready.
void NetworkPlayerAvatar::On(CmdCreateGroup) {
    if (!AllowGroupRequest()) return;
    SyncServerGroup(*groups.Ensure(PlayerId()));
    GroupResult("Grubun hazır. Aynı haritadaki kaptanları davet edebilirsin.");
}

void NetworkPlayerAvatar::On(CmdInviteGroup command) {
    if (!AllowGroupRequest()) return;
    // Looked up first as any network object and then as a player, which separates a target that is
    // gone from one that cannot be invited.
    if (!Net::Server::Find(command.targetNetId)) return GroupResult("Oyuncu artık bu haritada değil.");
    auto* invited = Net::Server::Find<NetworkPlayerAvatar>(command.targetNetId);
    if (!invited || invited == this || !invited->IsServerInitialized() || !invited->IsConnected() ||
        invited->MapId() != state.mapId)
        return GroupResult("Aynı haritadaki başka bir oyuncuyu seç.");

    // Without a group, the refusal holds the text for the captain. Net::Time() is handed over
    // because the registry is given no clock of its own here.
    const auto [group, refusal] = groups.Invite(PlayerId(), invited->PlayerId(), Net::Time());
    if (!group) return GroupResult(refusal);
    invited->Send(TargetGroupInvite{PlayerId(), state.captainName});
    SyncServerGroup(*group);
    GroupResult(invited->CaptainName() + " oyuncusuna 30 sn geçerli davet gönderildi.");
}

// A call that yields no group ends with the registry's text, and no roster is sent.
void NetworkPlayerAvatar::On(CmdRespondGroupInvite command) {
    if (!AllowGroupRequest()) return;
    const auto [group, refusal] = groups.Respond(PlayerId(), command.accept, Net::Time());
    if (!group) return GroupResult(refusal);
    SyncServerGroup(*group);
    GroupResult("Gruba katıldın.");
}

void NetworkPlayerAvatar::On(CmdLeaveGroup) {
    if (!AllowGroupRequest()) return;
    RemoveFromServerGroup();
    GroupResult("Gruptan ayrıldın.");
}

// Does nothing for a captain without a group, so it can be called without checking first.
void NetworkPlayerAvatar::RemoveFromServerGroup() {
    const auto left = groups.Remove(PlayerId());
    if (!left) return;
    // An empty roster clears the group on this client. It is sent separately because the sync
    // below goes to the members listed in the group that was left.
    Send(TargetSyncGroup{});
    SyncServerGroup(*left);
}

// Names run parallel to the members. A member without an avatar here gets the default name instead
// of being skipped, which would shift the names after it.
TargetSyncGroup NetworkPlayerAvatar::RosterOf(const ServerGroup& group) {
    TargetSyncGroup roster{group.LeaderId, group.Members, {}};
    for (const std::string& member : group.Members) {
        const NetworkPlayerAvatar* avatar = FindServerAvatar(member);
        roster.names.push_back(avatar ? avatar->CaptainName() : std::string(ChatRelayRules::DefaultName));
    }
    return roster;
}

// The roster is built once and sent to the members found on this server; the others are passed
// over.
void NetworkPlayerAvatar::SyncServerGroup(const ServerGroup& group) {
    const TargetSyncGroup roster = RosterOf(group);
    for (const std::string& member : group.Members)
        if (NetworkPlayerAvatar* avatar = FindServerAvatar(member)) avatar->Send(roster);
}

void NetworkPlayerAvatar::On(const TargetGroupInvite& reply) {
    if (auto* controller = PlayerShipComponent<Social::GroupController>())
        controller->ReceiveInvite(reply.inviterId, reply.inviterName);
}

void NetworkPlayerAvatar::On(const TargetGroupResult& reply) {
    if (auto* controller = PlayerShipComponent<Social::GroupController>()) controller->ReceiveResult(reply.message);
}

// Also handles leaving: the empty roster then replaces the group with nobody.
void NetworkPlayerAvatar::On(const TargetSyncGroup& reply) {
    Social::PlayerGroup::SetNames(reply.members, reply.names);
    Social::PlayerGroup::Replace(reply.leaderId, reply.members);
}

}
