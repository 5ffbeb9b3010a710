/*
 * Takes the login reward panel through broken answers, failed claims, a change of captain and its
 * automatic opening. The test backend answers the requests, and an interceptor can replace single
 * answers or let them through by returning nothing. What the panel shows is checked by its Turkish
 * texts, and what was paid by the gold in the ship's wallet.
 */
#include "quests/DailyLoginRewardsHud.h"

#include "combat/PlayerProgression.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "support/CaptainWindowTest.h"
#include "ui/shell/SettingsHud.h"

namespace Galeborne::Quests {
namespace {

// Builds a calendar that is valid for days 1 to 7. The next claim carries an offset on purpose:
// 04:01:01 at +03:00 is 01:01:01 UTC, 25 hours, 1 minute and 1 second after the server's time.
Online::LoginRewardCalendar Calendar(int day, bool claimable, int claimed) {
    return {.day = day,
            .claimable = claimable,
            .claimedCount = claimed,
            .serverUtc = "2026-12-01T00:00:00Z",
            .nextClaimUtc = "2026-12-02T04:01:01+03:00",
            .rewards = std::vector<Online::LoginRewardView>(7)};
}

class DailyLoginRewardsTest : public Testing::CaptainWindowTest {
protected:
    static bool IsClaim(const Http::Request& request) { return request.url.ends_with("/claim"); }

    void OpenPanel() {
        rewards.Open(true);
        RunFor(0.5);
    }

    DailyLoginRewardsHud& rewards = *ship.Get<DailyLoginRewardsHud>();
    Combat::PlayerProgression& wallet = *ship.Get<Combat::PlayerProgression>();
};

TEST_F(DailyLoginRewardsTest, TicksAndFocusFollowTheClaimCount) {
    // Each row gives a calendar, the ticks expected and the focused day counted from 0. Seven
    // claims show a full week while nothing can be claimed, but an empty one once the next claim
    // is open. Eight claims are one into the second week, and a negative count is taken as none.
    const std::tuple<Online::LoginRewardCalendar, int, int> cases[] = {{Calendar(1, true, 0), 0, 0},
                                                                       {Calendar(7, false, 7), 7, 6},
                                                                       {Calendar(1, true, 7), 0, 0},
                                                                       {Calendar(2, true, 8), 1, 1},
                                                                       {Calendar(3, false, -4), 0, 0}};
    for (const auto& [calendar, ticks, focus] : cases) {
        const auto week = LoginRewardWeek::From(calendar).value();
        for (int day = 0; day < 7; ++day) EXPECT_EQ(week.IsTicked(day), day < ticks) << calendar.claimedCount;
        EXPECT_EQ(week.FocusedDay(), focus) << calendar.claimedCount;
    }
}

TEST_F(DailyLoginRewardsTest, ABrokenCalendarIsRefusedAndCanBeRetried) {
    // In turn: a day below the range, a day above it, six rewards instead of seven, and a time
    // that cannot be read.
    std::vector calendars = {Calendar(0, true, 0), Calendar(8, true, 0), Calendar(1, true, 0), Calendar(1, true, 0)};
    calendars[2].rewards.pop_back();
    calendars[3].nextClaimUtc = "tomorrow";
    // The interceptor refers to this variable, so a new value changes the next answer. The first
    // is not even JSON, which is what brings up the retry button.
    std::string answer = "<html>";
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        if (!request.url.ends_with("/login-rewards")) return std::nullopt;
        return Http::Response{.status = 200, .body = answer};
    };
    SignIn("Rauf");
    OpenPanel();
    for (const auto& calendar : calendars) {
        answer = Json::Write(calendar);
        Choose("Yeniden Dene");
        EXPECT_TRUE(Find("Ödül bilgisi alınamadı. Yeniden deneyebilirsin."));
    }

    answer = Json::Write(Calendar(7, false, 7));
    Choose("Yeniden Dene");
    // The last digit is left out because the countdown runs on while the panel is drawn. Ignoring
    // the offset would show 28 hours.
    EXPECT_TRUE(Shows("Sonraki gün: 25:01:0"));
}

TEST_F(DailyLoginRewardsTest, AFailedClaimIsRepeatedUnderItsIdAndPaysOnce) {
    SignIn("Rauf");
    OpenPanel();
    std::vector<std::string> claims;
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        if (!IsClaim(request)) return std::nullopt;
        claims.push_back(request.body);
        // The first claim fails as if the server were down; later ones reach the backend and are
        // paid.
        return claims.size() == 1 ? std::optional(Testing::TestBackend::Down(request)) : std::nullopt;
    };

    // Looking at another day and returning must not change which reward is claimed.
    Choose("5. GÜN");
    Choose("Bugünkü Ödüle Dön");
    Choose("Ödülü Al");
    EXPECT_TRUE(Find("Ödül doğrulanamadı. Bilgileri yenileyip tekrar deneyebilirsin."));
    RunFor(2);
    Choose("Ödülü Al");
    EXPECT_TRUE(Find("1. GÜN  ✓"));
    EXPECT_GT(wallet.Gold(), 0);
    EXPECT_FALSE(DailyLoginRewardsHud::Ready());

    RunFor(2);
    // Pressing the button once the reward is taken must send nothing, so there are still two
    // requests. Their equal bodies show that the retry used the same id, by which a repeated claim
    // can be recognised.
    Choose("Bugünkü Ödül Alındı");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0], claims[1]);
}

TEST_F(DailyLoginRewardsTest, AClaimAnsweredAfterSigningOutLeavesTheNextCaptainAlone) {
    SignIn("Rauf");
    // The task is kept so that the test can see it finish. It is still under way when the session
    // ends, and its late answer must neither pay the next captain nor use up that captain's
    // reward.
    const Task<> claim = rewards.Claim();
    Online::GameSession::End();
    SignIn("Mara");
    EXPECT_TRUE(claim.IsDone());
    EXPECT_EQ(wallet.Gold(), 0);
    EXPECT_TRUE(DailyLoginRewardsHud::Ready());
}

TEST_F(DailyLoginRewardsTest, TheCalendarWaitsForTheMenuAndTheSafeExitBeforeItOpensByItself) {
    auto& settings = *ship.Get<UI::SettingsHud>();
    // Opened before embarking, so the menu is already up when the calendar would first want to
    // appear.
    UI::SettingsHud::SetIsOpen(true);
    Embark("Rauf", {}, 2);
    ASSERT_TRUE(RunUntil([] { return Online::NetworkPlayerAvatar::Local() != nullptr; }));
    RunFor(1);
    EXPECT_FALSE(DailyLoginRewardsHud::IsOpen()) << "under the menu";

    settings.RequestSafeExit();
    RunFor(1);
    EXPECT_FALSE(DailyLoginRewardsHud::IsOpen()) << "behind the countdown, which its Escape would not cancel";
    Press(Key::Escape);
    ASSERT_TRUE(UI::SettingsHud::IsOpen()) << "the countdown is cancelled";
    // The first Escape ended the countdown and left the menu open; this one closes the menu, and
    // the calendar may open.
    Press(Key::Escape);
    EXPECT_TRUE(RunUntil(DailyLoginRewardsHud::IsOpen));
}

}
}
