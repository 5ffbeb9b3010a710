/*
 * Plays the life of a fleet from two accounts that take turns at one client, so the same ship,
 * wallet and controller serve whoever is signed in. The test backend answers requests as they
 * come, or, after HoldRequests, the test answers them itself and chooses their order. That is how
 * late, overtaken and unreadable answers are tried against the state on screen.
 */
#include "combat/PlayerProgression.h"
#include "online/backend/GameSession.h"
#include "social/FleetController.h"
#include "social/FleetDesk.h"
#include "social/FleetSession.h"
#include "support/GuiTest.h"
#include "support/TestBackend.h"
#include "ui/shell/GameSettings.h"

namespace Galeborne::Social {
namespace {

using Online::GameSession;

class Fleet : public Testing::GuiTest {
protected:
    Fleet() {
        // Backend and wallet are given the same gold and level, since the wallet here is filled by
        // hand and not read from the account.
        backend.Operate({"set-level", "Rauf", "3"});
        backend.Operate({"grant", "Rauf", "gold", "6000"});
        wallet.RestoreAccountState(6000, 0, 0, 3);
    }

    // Ends the old session first, so the controller goes through a real change of account. The key
    // comes after the sign-in, because without a session it does nothing.
    void SitDown(const Online::AuthResult& captain) {
        GameSession::End();
        GameSession::Begin(captain);
        RunFor(0.3);
        Press(FleetKey);
        RunFor(0.5);
    }

    // The pause lets the answer arrive and the window redraw, so the next caption can be found.
    void Do(std::string_view caption) {
        Click(caption);
        RunFor(0.3);
    }

    /// The field lies under its caption.
    void Fill(std::string_view caption, std::string_view text) {
        const Rect above = Find(caption)->rect;
        Click({above.x + 40, above.Bottom() + 20});
        Type(text);
    }

    void Found() {
        // Spaces around the name and a tag in small letters, so founding also has to tidy its
        // input: the name is later read back as "Kara Yel".
        fleet.Desk().fleetName = " Kara Yel ";
        fleet.Desk().fleetTag = "kar";
        Await(fleet.CreateFleet());
    }

    /// Requests now wait until the test answers them.
    void HoldRequests() { http->responder = nullptr; }

    const Key FleetKey = UI::GameSettings::Key(UI::GameAction::Fleet);
    // Members are set up in this order and before the constructor's body, so both accounts exist
    // when the body raises Rauf's level and grants him gold.
    Testing::TestBackend backend{*http};
    Online::AuthResult rauf = backend.Register("Rauf");
    Online::AuthResult piri = backend.Register("Piri");
    Entity& ship = Scene::Create("PlayerShip");
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
    FleetController& fleet = ship.Add<FleetController>();
};

TEST_F(Fleet, IsFoundedJoinedRankedAndDisbandedThroughItsWindow) {
    SitDown(rauf);
    Do("FİLO KUR");
    Fill("FİLO ADI  •  3–24 KARAKTER", "Kara Yel");
    // The name field is being typed in, so the key must not close the window.
    Press(FleetKey);
    Fill("ETİKET  •  3 HARF", "k1");
    Do("FİLOYU KUR");
    EXPECT_TRUE(Shows("Filo etiketi tam 3 harf olmalı."));
    // The field kept the "k" of "k1" but not the digit, so two more letters complete "KAR".
    Fill("ETİKET  •  3 HARF", "ar");
    Do("FİLOYU KUR");
    EXPECT_EQ(FleetSession::LocalTag(), "KAR");
    // Founding costs 5000 of the 6000 gold.
    EXPECT_EQ(wallet.Gold(), 1000);

    SitDown(piri);
    EXPECT_FALSE(FleetSession::HasFleet());
    Do("BAŞVUR");
    Fill("BAŞVURU MESAJIN  (EN FAZLA 120 KARAKTER)", "Beni de alın");
    Do("BAŞVURU GÖNDER");
    EXPECT_TRUE(Shows("BAŞVURUYU GERİ ÇEK"));

    SitDown(rauf);
    Do("BAŞVURULAR (1)");
    EXPECT_TRUE(Shows("Beni de alın"));
    Do("KABUL ET");
    Do("ÜYELER");
    // The rank button shares its caption with the column's head; it lies left of the other one.
    const Rect kick = Find("ÇIKAR")->rect;
    Click(kick.Moved(-kick.width, 0).Center());
    // Longer than the five seconds or so between reads of the fleet, so the open question has to
    // survive a refresh.
    RunFor(6);
    EXPECT_TRUE(Shows("Piri için yeni rütbe: Kıdemli"));
    Do("ONAYLA");
    EXPECT_EQ(FleetRules::RankOf(fleet.State(), piri.PlayerId), 1);

    Do("YÖNETİM");
    Do("FİLOYU DAĞIT");
    // Escape closes just the question, so the window stays and the button has to be pressed again.
    Press(Key::Escape);
    EXPECT_TRUE(fleet.IsPanelOpen());
    Do("FİLOYU DAĞIT");
    Do("ONAYLA");
    EXPECT_FALSE(FleetSession::HasFleet());
    EXPECT_TRUE(Shows("FİLO ARA"));
}

TEST_F(Fleet, AReadOvertakenByAnActionDoesNotRestoreTheOldRecord) {
    SitDown(rauf);
    Found();
    const std::string before = Json::Write(fleet.State());
    HoldRequests();
    // Lets a periodic read go out, which now waits for its answer while the action below overtakes
    // it.
    RunFor(5.1);

    fleet.Disband();
    // Refused, because the first action is still waiting. Only its status line changes.
    fleet.LeaveFleet();
    EXPECT_EQ(fleet.Desk().status, "Önceki işlem tamamlanıyor...");
    ASSERT_TRUE(http->Answer("/api/fleets/mutate", 200, Json::Write(FleetStateData{})));
    RunFrame();
    // The old read is answered last and still holds the fleet. Taking it at its word would bring
    // the disbanded fleet back.
    ASSERT_TRUE(http->Answer("/api/fleets/me", 200, before));
    RunFrame();
    EXPECT_FALSE(FleetSession::HasFleet());
}

TEST_F(Fleet, ALateAnswerDoesNotReachTheNextAccount) {
    SitDown(rauf);
    Found();
    const std::string raufsFleet = Json::Write(fleet.State());
    HoldRequests();
    fleet.SetApplicationsOpen(false);

    SitDown(piri);
    // The action of the last account must not block the next one, though its answer is still to
    // come.
    EXPECT_FALSE(fleet.Desk().economyPending);
    ASSERT_TRUE(http->Answer("/api/fleets/mutate", 200, raufsFleet));
    RunFrame();
    EXPECT_FALSE(FleetSession::HasFleet());
    EXPECT_FALSE(Shows("Başvuru ayarı"));
}

TEST_F(Fleet, UnreadableAnswersLeaveNothingStuck) {
    // The status says success and the body is no JSON, so the failure shows only on reading it.
    backend.interceptor = [](const Http::Request&) { return Http::Response{.status = 200, .body = "<html>"}; };
    SitDown(rauf);
    EXPECT_TRUE(Shows("Filo listesi alınamadı."));
    Do("BAŞVURULARIM");
    EXPECT_TRUE(Shows("Başvurular alınamadı."));
    Found();
    RunFor(6);

    backend.interceptor = nullptr;
    const int reads = http->Count("/api/fleets/me");
    Found();
    RunFor(6);
    EXPECT_TRUE(FleetSession::HasFleet());
    // Reads must go on after the unreadable ones, as a read still held to be under way would stop
    // them for good.
    EXPECT_GT(http->Count("/api/fleets/me"), reads);
}

TEST_F(Fleet, WithoutASessionTheKeyIsDeadAndAFleetIsKeptOnTheDevice) {
    Press(FleetKey);
    EXPECT_FALSE(fleet.IsPanelOpen());
    Found();
    EXPECT_EQ(wallet.Gold(), 1000);

    // A second controller stands for a later start and can know the fleet only from the device. No
    // request may have been sent in all this.
    const auto& reloaded = Scene::Create("Later").Add<FleetController>();
    EXPECT_EQ(reloaded.State().name, "Kara Yel");
    EXPECT_EQ(reloaded.GetLocalRank(), FleetRules::OwnerRank);
    EXPECT_TRUE(http->sent.empty());
}

}
}
