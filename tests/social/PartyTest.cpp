/*
 * Tests the captain's party: its roster, the sharing of rewards, and invitations as they arrive,
 * wait, lapse or are answered. The simpler tests set the party directly through PlayerGroup and
 * have no server. Those at sea host a game in the captain's own client and let a second captain
 * send real invitations, so commands, answers and panels pass through the whole path. There, both
 * captains advance with the same frames.
 */
#include "combat/PlayerProgression.h"
#include "engine/core/Engine.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "social/GroupController.h"
#include "social/GroupPanelHud.h"
#include "social/GroupRewardService.h"
#include "social/PlayerGroup.h"
#include "support/CaptainWindowTest.h"
#include "support/GuiTest.h"
#include "support/ScriptedCaptain.h"
#include "ui/panels/MarketHud.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/SettingsHud.h"

namespace Galeborne::Social {
namespace {

class Party : public Testing::GuiTest {
protected:
    Party() { Online::GameSession::Begin({.Success = true, .PlayerId = "me", .Nickname = "Rauf"}); }

    Entity& ship = Scene::Create("PlayerShip");
    GroupController& controller = ship.Add<GroupController>();
};

TEST_F(Party, TheRosterListsEveryOtherCaptainOnce) {
    PlayerGroup::SetNames({"me", "a", "b"}, {"Rauf", "Piri"});
    // The blank and the second "a" drop out, which leaves three of five. Only two names were given
    // for three ids, so "b" is shown as "Kaptan". The leader is "a", so the mark stands in Piri's
    // row and Rauf may not invite.
    PlayerGroup::Replace("a", {"me", " ", "a", "b", "a"});
    GroupPanelHud::Open();
    RunFor(0.3);
    for (const char* text : {"KAPTANLAR • 3/5", "Rauf (Sen)", "Piri", "Kaptan"}) EXPECT_TRUE(Find(text)) << text;
    EXPECT_EQ(Find("LİDER")->rect.y, Find("Piri")->rect.y);
    EXPECT_FALSE(Find("GRUBA DAVET ET")->enabled);
}

TEST_F(Party, ARewardIsSharedOnlyInAParty) {
    auto& wallet = ship.Add<Combat::PlayerProgression>();
    // Alone, the captain gets all 100, whatever the share and the count say.
    GroupRewardService::GrantHybrid(&wallet, 100, 0, 0.1f, 3);
    EXPECT_EQ(wallet.Gold(), 100);

    PlayerGroup::Replace("me", {"a"});
    // Half of 35 is 17.5 and becomes 18, so the gold is 100 + 18 = 118. Half of 45 is 22.5 and
    // becomes 22: halves go to the even neighbour.
    GroupRewardService::GrantHybrid(&wallet, 35, 45, 0.5f, 2);
    EXPECT_EQ(wallet.Gold(), 118);
    EXPECT_EQ(wallet.Experience(), 22);
}

TEST_F(Party, AnInvitationStaysOpenUntilItCanBeAnsweredOrLapses) {
    controller.ReceiveInvite("a", "Piri");
    RunFor(0.3);
    // The open invitation claims the keyboard as typing does, so its keys do not also steer the
    // ship.
    EXPECT_TRUE(ChatController::IsTyping());
    Click("KABUL ET [Y]");
    EXPECT_EQ(controller.Status(), "Sunucu bağlantısı yok. Yeniden bağlanıp dene.");
    // An answer that could not be sent must not use up the invitation.
    EXPECT_TRUE(controller.HasIncomingInvite());

    // Closes the panel only. The invitation lives on unseen until its time is up.
    Press(Key::Escape);
    EXPECT_FALSE(GroupPanelHud::IsOpen());
    RunFor(30);
    EXPECT_FALSE(controller.HasIncomingInvite());
}

/// The captain's own client hosts the game, and a second captain, who only speaks the protocol, sends invitations.
class PartyAtSea : public Testing::CaptainWindowTest {
protected:
    void SetUp() override {
        Embark("Rauf", {}, 2);
        inviter.emplace(backend.Register("Piri").AccessToken);
        // Moves the second captain along with each frame of the client. He must exist before this,
        // since the callback uses him without asking.
        Engine::Presenting.Subscribe(this, [this] { inviter->Update(); });
        ASSERT_TRUE(RunUntil([&] { return inviter->IsInitialized(); }));
    }

    void TearDown() override {
        // Comes first, so that no frame can call upon the inviter after he is gone. He in turn
        // goes before the base class takes down the game he is connected to.
        Engine::Presenting.Unsubscribe(this);
        inviter.reset();
        CaptainWindowTest::TearDown();
    }

    /// After the spacing of the captain's last party command.
    void Invite() {
        // Waits for the drawn panel and not just for the invitation, because the keys and the
        // button belong to the panel.
        Send();
        ASSERT_TRUE(RunUntil([] { return Shows("GRUP DAVETİ"); }));
    }
    void Send() {
        RunFor(0.5);
        inviter->Send(Online::CmdInviteGroup{Online::NetworkPlayerAvatar::Local()->NetworkId()});
    }

    GroupController& controller = ship.Ensure<GroupController>();
    std::optional<Testing::ScriptedCaptain> inviter;
};

TEST_F(PartyAtSea, TheInvitationThatOpensThePanelIsAnsweredByTheKeysItsButtonsName) {
    const std::pair<std::string_view, std::function<void()>> answers[] = {{"Y", [&] { Press(Key::Y); }},
                                                                          {"button", [&] { Click("KABUL ET [Y]"); }}};
    for (const auto& [how, answer] : answers) {
        Invite();
        answer();
        ASSERT_TRUE(RunUntil(PlayerGroup::IsGrouped, 2)) << how;
        EXPECT_EQ(controller.Status(), "Gruba katıldın.") << how;
        // Party commands must keep their distance from each other, so leaving waits after the
        // acceptance. Leaving then clears the way for the next invitation.
        RunFor(0.5);
        controller.LeaveGroup();
        ASSERT_TRUE(RunUntil([] { return !PlayerGroup::IsGrouped(); }, 2));
    }

    // N is also the market's key here, and does only what the panel says.
    UI::GameSettings::Rebind(UI::GameAction::Market, Key::N);
    Invite();
    Press(Key::N);
    EXPECT_FALSE(controller.HasIncomingInvite());
    EXPECT_FALSE(UI::MarketHud::IsOpen());
    ASSERT_TRUE(RunUntil([&] { return controller.Status() == "Davet reddedildi veya süresi doldu."; }, 2));
    EXPECT_FALSE(PlayerGroup::IsGrouped());
}

TEST_F(PartyAtSea, AnInvitationUnderTheCaptainMenuIsToldAtOnceAndOpensOnceTheMenuClosesWhileItCanBeAnswered) {
    auto& settings = *ship.Get<UI::SettingsHud>();
    constexpr std::string_view Told = "Piri seni gruba davet etti.";
    const std::pair<std::string_view, std::function<void()>> holds[] = {
        {"menu", [&] { settings.OpenCaptainMenu(); }}, {"safe exit", [&] { settings.RequestSafeExit(); }}};
    // Both ways cover the panel's place, so an invitation is told in a line of text and its panel
    // waits.
    for (const auto& [how, hold] : holds) {
        hold();
        Send();
        ASSERT_TRUE(RunUntil([&] { return controller.HasIncomingInvite(); })) << how;
        RunFor(0.5);
        EXPECT_FALSE(GroupPanelHud::IsOpen()) << how << ": it would lie under the menu";
        EXPECT_TRUE(Shows(Told)) << how;
        while (UI::SettingsHud::BlocksPanelSwitch()) Press(Key::Escape);
        RunFrame();
        EXPECT_TRUE(GroupPanelHud::IsOpen()) << how;
        // Gives the told line time to go, now that the panel has taken over.
        RunFor(0.6);
        EXPECT_TRUE(Shows("GRUP DAVETİ")) << how;
        EXPECT_FALSE(Shows(Told)) << how << ": the panel says it now";
        // Declines, so that the next round starts without an open invitation.
        Press(Key::N);
        ASSERT_TRUE(RunUntil([&] { return controller.Status() == "Davet reddedildi veya süresi doldu."; }, 2));
    }

    settings.OpenCaptainMenu();
    Send();
    ASSERT_TRUE(RunUntil([&] { return controller.HasIncomingInvite(); }));
    // Counted from after the invitation was seen, so it has surely lapsed by the time the menu
    // closes.
    RunFor(GroupController::InviteDuration);
    Press(Key::Escape);
    RunFor(0.5);
    EXPECT_FALSE(GroupPanelHud::IsOpen()) << "it can no longer be answered";
    EXPECT_FALSE(Shows(Told));
}

}
}
