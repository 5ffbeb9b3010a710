/*
 * Runs the captain's side of party requests and invitations. A request passes through
 * BeginRequest, which sets a deadline and hands back the local avatar to send it with;
 * ReceiveResult shows the outcome and frees the way for the next request. OnFrame drives what
 * depends on time: lost connections, overdue answers, expired invitations, invitations waiting for
 * a window, and keys. An invitation exists as long as incomingInviterId is not empty.
 */
#include "social/GroupController.h"

#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/net/Client.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "social/GroupPanelHud.h"
#include "social/PlayerGroup.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/Shortcuts.h"

#include <utility>

namespace Galeborne::Social {

using Online::GameSession;
using Online::NetworkPlayerAvatar;

namespace {
constexpr float AnswerTimeout = 8;
constexpr const char* CannotInviteOneself = "Kendini davet edemezsin.";
}

void GroupController::OnCreate() {
    Owner().Ensure<GroupPanelHud>();
}

void GroupController::OnFrame() {
    WatchConnection();
    // An overdue request ends the same way as an answered one, which makes IsPending false and the
    // panel's buttons usable again.
    if (pendingUntil && Clock::UnscaledTime() >= *pendingUntil)
        ReceiveResult("Sunucu yanıtı alınamadı. Tekrar deneyebilirsin.");
    // This comes before ShowWaitingInvite, so an invitation that has just expired is withdrawn in
    // this frame instead of being opened. With no invitation the call does nothing.
    if (InviteRemaining() <= 0) RejectIncomingInvite();
    ShowWaitingInvite();
    if (!ChatController::IsTyping())
        ReadKeys();
    else if (GroupPanelHud::IsOpen())
        // Every invitation opens the panel, whose buttons name these keys; the game's other shortcuts wait.
        ReadAnswerKeys();
}

void GroupController::WatchConnection() {
    // The exchange stores the new state and yields the old one, and the right-hand side then reads
    // the new one. The code below therefore runs just once per loss, in the frame where connected
    // turns to disconnected.
    if (!std::exchange(wasConnected, Net::Client::Connected()) || wasConnected) return;
    PlayerGroup::Clear();
    ClearInvite();
    ReceiveResult("Bağlantı kesildi. Grup bilgisi yeniden bağlanınca güncellenir.");
}

void GroupController::ReadKeys() {
    if (UI::Shortcuts::Pressed(Key::G)) InviteSelectedPlayer();
    ReadAnswerKeys();
}

void GroupController::ReadAnswerKeys() {
    if (UI::Shortcuts::Pressed(Key::Y))
        AcceptIncomingInvite();
    else if (UI::Shortcuts::Pressed(Key::N))
        RejectIncomingInvite();
}

float GroupController::InviteRemaining() const {
    return std::max(0.0f, inviteExpiresAt - Clock::UnscaledTime());
}

NetworkPlayerAvatar* GroupController::BeginRequest() {
    // A request already in flight keeps its deadline and its status text.
    if (IsPending()) return nullptr;
    NetworkPlayerAvatar* avatar = NetworkPlayerAvatar::Local();
    if (!Net::Client::Connected() || !avatar) {
        status = "Sunucu bağlantısı yok. Yeniden bağlanıp dene.";
        return nullptr;
    }
    status = "Sunucu yanıtı bekleniyor…";
    pendingUntil = Clock::UnscaledTime() + AnswerTimeout;
    return avatar;
}

void GroupController::CreateGroup() {
    if (auto* avatar = BeginRequest()) avatar->RequestCreateGroup();
}

void GroupController::LeaveGroup() {
    if (auto* avatar = BeginRequest()) avatar->RequestLeaveGroup();
}

void GroupController::AcceptIncomingInvite() {
    // The invitation is tested first, so pressing Y without one starts no request. If no request
    // can start, the invitation stays and can be accepted later.
    auto* avatar = HasIncomingInvite() ? BeginRequest() : nullptr;
    if (!avatar) return;
    avatar->RequestGroupInviteResponse(true);
    ClearInvite();
}

void GroupController::RejectIncomingInvite() {
    if (!HasIncomingInvite()) return;
    if (auto* avatar = BeginRequest()) avatar->RequestGroupInviteResponse(false);
    // The invitation goes even when no request could be sent; otherwise OnFrame would reject an
    // expired one again every frame.
    ClearInvite();
}

void GroupController::InviteSelectedPlayer() {
    const auto* combat = Owner().Get<Combat::ShipCombatController>();
    const Combat::Damageable* selected = combat ? combat->CurrentTarget() : nullptr;
    // The target's Damageable may sit below the avatar in the hierarchy, hence the search through
    // its parents. A target that belongs to no player ends in the message below.
    if (auto* target = selected ? selected->Owner().GetInParents<NetworkPlayerAvatar>() : nullptr)
        Invite(*target);
    else
        status = "Önce bir oyuncu seç.";
}

bool GroupController::InviteByNickname(std::string_view nickname) {
    const std::string name = Text::Trim(nickname);
    if (name.empty() || Text::Length(name) > LongestNickname) return Refuse("1–32 karakterlik bir oyuncu adı gir.");
    if (Text::EqualsIgnoreCase(name, GameSession::Nickname())) return Refuse(CannotInviteOneself);
    // Names are compared without regard to case among the avatars in the scene, and the first
    // match decides the result.
    for (auto* captain : Scene::All<NetworkPlayerAvatar>())
        if (Text::EqualsIgnoreCase(captain->CaptainName(), name)) return Invite(*captain);
    return Refuse(name + " bu haritada bulunamadı.");
}

bool GroupController::Invite(NetworkPlayerAvatar& target) {
    // These checks come before BeginRequest, so a refusal starts no wait. A captain without a
    // party passes the leader check.
    if (target.PlayerId() == GameSession::PlayerId()) return Refuse(CannotInviteOneself);
    if (PlayerGroup::IsGrouped() && !PlayerGroup::IsLocalLeader())
        return Refuse("Yalnızca grup lideri davet edebilir.");
    if (PlayerGroup::IsMember(target.PlayerId())) return Refuse(target.CaptainName() + " zaten grubunda.");
    if (PlayerGroup::MemberCount() >= PlayerGroup::Capacity) return Refuse("Grup dolu (5/5).");
    auto* avatar = BeginRequest();
    if (avatar) avatar->RequestGroupInvite(target);
    return avatar != nullptr;
}

bool GroupController::Refuse(std::string reason) {
    status = std::move(reason);
    return false;
}

void GroupController::ReceiveResult(std::string_view message) {
    status = message;
    pendingUntil.reset();
}

void GroupController::ReceiveInvite(std::string_view inviterId, std::string_view inviterNickname) {
    // A newer invitation replaces an unanswered one and starts a fresh countdown.
    incomingInviterId = inviterId;
    incomingInviterNickname = inviterNickname;
    inviteExpiresAt = Clock::UnscaledTime() + InviteDuration;
    status = incomingInviterNickname + " seni gruba davet etti.";
    if (UI::ModalPanelCoordinator::MayOpenWindow()) return GroupPanelHud::Open();
    // It lapses on the server whether it shows or not, so the captain hears of it at once, beside the menu.
    waitingInvite = status;
    Quests::QuestManager::Notify(waitingInvite, InviteDuration);
}

/// Opens the invitation that waited as soon as a window may open, unless it was answered or lapsed meanwhile.
void GroupController::ShowWaitingInvite() {
    if (waitingInvite.empty()) return;
    // The exchange empties waitingInvite while handing its text to EndNotice, so the notice is
    // ended once and later frames return early.
    if (!HasIncomingInvite()) return Quests::QuestManager::EndNotice(std::exchange(waitingInvite, {}));
    if (!UI::ModalPanelCoordinator::MayOpenWindow()) return;
    Quests::QuestManager::EndNotice(std::exchange(waitingInvite, {}));
    GroupPanelHud::Open();
}

void GroupController::ClearInvite() {
    // waitingInvite is left alone here: ShowWaitingInvite still needs its text to end the notice.
    incomingInviterId.clear();
    incomingInviterNickname.clear();
}

}
