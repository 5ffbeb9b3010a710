#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Online {
class NetworkPlayerAvatar;
}

namespace Galeborne::Social {

/// Asks the server for party changes, one at a time, and holds an incoming invitation until it is answered.
class GroupController : public Component {
public:
    static constexpr float InviteDuration = 30.0f;
    static constexpr int LongestNickname = 32;

    [[nodiscard]] const std::string& Status() const { return status; }
    [[nodiscard]] bool IsPending() const { return pendingUntil.has_value(); }
    [[nodiscard]] bool HasIncomingInvite() const { return !incomingInviterId.empty(); }
    [[nodiscard]] const std::string& IncomingNickname() const { return incomingInviterNickname; }
    [[nodiscard]] float InviteRemaining() const;

    void CreateGroup();
    void LeaveGroup();
    void AcceptIncomingInvite();
    void RejectIncomingInvite();
    void InviteSelectedPlayer();
    /// These two answer whether a request went out.
    bool InviteByNickname(std::string_view nickname);
    bool Invite(Online::NetworkPlayerAvatar& target);

    void ReceiveResult(std::string_view message);
    void ReceiveInvite(std::string_view inviterId, std::string_view inviterNickname);

    void OnCreate() override;
    void OnFrame() override;

private:
    /// The avatar to send the request through, or null when none may start now.
    Online::NetworkPlayerAvatar* BeginRequest();
    bool Refuse(std::string reason);
    void ClearInvite();
    void WatchConnection();
    void ReadKeys();
    void ReadAnswerKeys();
    void ShowWaitingInvite();

    std::string status = "Grup kurmaya hazırsın.";
    /// Unscaled time at which the request in flight is given up.
    std::optional<float> pendingUntil;
    std::string incomingInviterId;
    std::string incomingInviterNickname;
    float inviteExpiresAt = 0;
    /// The toast that tells of an invitation that could not open yet; empty when none waits.
    std::string waitingInvite;
    bool wasConnected = false;
};

}
