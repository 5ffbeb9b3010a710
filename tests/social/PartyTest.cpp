#include "combat/PlayerProgression.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "social/GroupController.h"
#include "social/GroupPanelHud.h"
#include "social/GroupRewardService.h"
#include "social/PlayerGroup.h"
#include "support/GuiTest.h"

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
    PlayerGroup::Replace("a", {"me", " ", "a", "b", "a"});
    GroupPanelHud::Open();
    RunFor(0.3);
    for (const char* text : {"KAPTANLAR • 3/5", "Rauf (Sen)", "Piri", "Kaptan"}) EXPECT_TRUE(Find(text)) << text;
    EXPECT_EQ(Find("LİDER")->rect.y, Find("Piri")->rect.y);
    EXPECT_FALSE(Find("GRUBA DAVET ET")->enabled);
}

TEST_F(Party, ARewardIsSharedOnlyInAParty) {
    auto& wallet = ship.Add<Combat::PlayerProgression>();
    GroupRewardService::GrantHybrid(&wallet, 100, 0, 0.1f, 3);
    EXPECT_EQ(wallet.Gold(), 100);

    PlayerGroup::Replace("me", {"a"});
    GroupRewardService::GrantHybrid(&wallet, 35, 45, 0.5f, 2);
    EXPECT_EQ(wallet.Gold(), 118);
    EXPECT_EQ(wallet.Experience(), 22);
}

TEST_F(Party, AnInvitationStaysOpenUntilItCanBeAnsweredOrLapses) {
    controller.ReceiveInvite("a", "Piri");
    RunFor(0.3);
    EXPECT_TRUE(ChatController::IsTyping());
    Click("KABUL ET [Y]");
    EXPECT_EQ(controller.Status(), "Sunucu bağlantısı yok. Yeniden bağlanıp dene.");
    EXPECT_TRUE(controller.HasIncomingInvite());

    Press(Key::Escape);
    EXPECT_FALSE(GroupPanelHud::IsOpen());
    RunFor(30);
    EXPECT_FALSE(controller.HasIncomingInvite());
}

}
}
