/*
 * Checks the rankings, spy, logbook and profile views against a fake backend. The fixture adds
 * three windows to the ship and signs in a captain with known gold and experience, and the tests
 * then look for the texts that those values must produce. Most replies come from the backend's own
 * state; the failure test swaps in canned replies, and the reopening test turns automatic replies
 * off and answers by hand. Requests need some frames to finish, which is why a short run stands
 * between an action and its check.
 */
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "social/FleetSession.h"
#include "support/CaptainWindowTest.h"
#include "ui/panels/CaptainLogHud.h"
#include "ui/panels/CaptainProfilePanel.h"
#include "ui/panels/SpyHud.h"
#include "ui/panels/StatisticsHud.h"

namespace Galeborne::UI {
namespace {

using Online::GameSession;
using Api = Online::HttpEconomyAuthority;

class ReportWindows : public Testing::CaptainWindowTest {
protected:
    // The windows below are members, so they are already on the ship when this body signs the
    // captain in.
    ReportWindows() { SignIn("Rauf", {{"gold", 3000}, {"experience", 1200}}); }

    // The field is found by its hint text, so the window is closed and opened first to get rid of
    // an earlier name. One frame must run before the click so that the new window has been drawn.
    void Search(std::string_view target) {
        spy.Close();
        spy.Open();
        RunFrame();
        Click("Kaptan adı veya ID");
        Type(target);
        Press(Key::Return);
        RunFor(0.3);
    }

    StatisticsHud& rankings = ship.Add<StatisticsHud>();
    SpyHud& spy = ship.Add<SpyHud>();
    CaptainLogHud& logbook = ship.Add<CaptainLogHud>();
};

TEST_F(ReportWindows, RankingsPageAndEscapeClosesOneThingAtATime) {
    // With the signed-in captain this makes 22 rows. Twenty fit on a page, so page 2 starts at
    // rank 21 and there is no page 3.
    for (int number = 0; number < 21; ++number) backend.Register("Tayfa" + std::to_string(number));
    Press(Key::P);
    Choose("PvP puanı • Tüm zamanlar   ▼");
    EXPECT_TRUE(Shows("Bu kategoride henüz kayıt yok."));
    Choose("Oyuncu sıralaması");
    EXPECT_TRUE(Shows("1.200"));
    Choose("›");
    EXPECT_TRUE(Shows("SAYFA 2 / 2"));
    EXPECT_LT(Find("3")->color.a, Find("1")->color.a) << "a page that does not exist looks disabled";

    // The position is taken before the list opens, because the same spot is clicked twice: first
    // to close the list, then to open the profile.
    const Vec2 inspect = Locate("İNCELE");
    Choose("Oyuncu sıralaması   ▼");
    Click(inspect);
    EXPECT_FALSE(Shows("SIRALAMA TÜRÜ SEÇ") || Shows("KAPTAN PROFİLİ")) << "a click beside the list only closes it";
    Click(inspect);
    EXPECT_TRUE(Shows("Sıra: 21"));
    Press(Key::Escape);
    EXPECT_TRUE(StatisticsHud::IsOpen() && !Shows("Sıra: 21"));
    Press(Key::Escape);
    EXPECT_FALSE(StatisticsHud::IsOpen());
}

TEST_F(ReportWindows, TheSpyFindsACaptainAndTypingOpensNoOtherWindow) {
    const std::string target = backend.Register("Pırıl").PlayerId;
    Await(Api::SaveServerWorldAsync(target, {.mapId = "2/3", .positionX = 12.5f, .positionZ = -3.5f}));
    Await(Api::GetServerAdminCommandsAsync(target));
    // The first three are refused before a request is sent: " ab " has two characters once
    // trimmed, "RAUF" is the captain's own name in another case, and 100 is the captain's own ID.
    // In the last, 12.5 and -3.5 appear as 12 and -4, which neither truncation (-3) nor rounding
    // halves away from zero (13) would give.
    const std::pair<std::string_view, std::string_view> cases[] = {{" ab ", "En az 3 karakter gir."},
                                                                   {"RAUF", "Kendine casus gönderemezsin."},
                                                                   {"100", "Kendine casus gönderemezsin."},
                                                                   {"Kimse", "Kaptan bulunamadı."},
                                                                   {"pırıl", "12 / -4"}};
    for (const auto& [typed, shown] : cases) {
        Search(typed);
        EXPECT_TRUE(Shows(shown)) << typed;
    }
    // Just "Kimse" and "pırıl" get as far as the server.
    EXPECT_EQ(http->Count("/api/spy"), 2);
    // P opens the rankings elsewhere; after typing in the search field it must leave the spy
    // window in place.
    Press(Key::P);
    EXPECT_TRUE(SpyHud::IsOpen());
}

TEST_F(ReportWindows, TheLogbookShowsWhatWasSpentUnderItsTab) {
    // Five at 500 gold each make the 2.500 shown under the purchases tab.
    Await(Api::PurchaseAsync("cannon_2", 5));
    logbook.Open();
    RunFor(0.3);
    EXPECT_TRUE(Shows("+1.200 XP"));
    Choose("Alışveriş");
    EXPECT_TRUE(Shows("-2.500 Altın") && !Shows("+1.200 XP"));
    Choose("Görevler");
    EXPECT_TRUE(Shows("Bu bölümde henüz kayıt yok."));

    GameSession::End();
    RunFrame();
    EXPECT_FALSE(CaptainLogHud::IsOpen());
}

TEST_F(ReportWindows, EachFailureHasItsText) {
    // One reply is given to three windows, and they read it differently: an empty 200 is
    // unreadable to the rankings and the spy but an empty list to the logbook, while a body that
    // is not JSON counts as an unreachable server for the spy and the logbook.
    const struct {
        Http::Response response;
        std::string_view rankings, spy, logbook;
    } cases[] = {
        {{.status = 401}, "Oturum süresi doldu.", "Casus sorgusu başarısız.", "Oturum doğrulanamadı."},
        {{.outcome = Http::Outcome::TimedOut},
         "Sıralama alınamadı.",
         "Casus sorgusu başarısız.",
         "Kayıtlar alınamadı."},
        {{.status = 200}, "Sıralama verisi okunamadı.", "Casus raporu okunamadı.", "Bu bölümde henüz kayıt yok."},
        {{.status = 200, .body = "<html>"},
         "Sıralama verisi okunamadı.",
         "Casus sunucusuna ulaşılamadı.",
         "Seyir defteri sunucusuna ulaşılamadı."},
    };
    for (const auto& failure : cases) {
        backend.interceptor = [&](const Http::Request& request) {
            // Returning nullopt lets other methods through to the backend, so just the reads fail.
            return request.method == "GET" ? std::optional(failure.response) : std::nullopt;
        };
        rankings.Open();
        RunFor(0.3);
        EXPECT_TRUE(Shows(failure.rankings)) << failure.rankings;
        Search("Mara");
        EXPECT_TRUE(Shows(failure.spy)) << failure.spy;
        logbook.Open();
        RunFor(0.3);
        EXPECT_TRUE(Shows(failure.logbook)) << failure.logbook;
    }
    // The interceptor refers to the local table, so it must be gone before the table is.
    backend.interceptor = nullptr;
}

TEST_F(ReportWindows, AnAnswerForAWindowThatWasReopenedChangesNothing) {
    // Without a responder a request stays open until the test answers it, which lets the window
    // reopen first.
    http->responder = nullptr;
    Search("Mara");
    spy.Open();
    http->Answer("/api/spy", 200, R"({"online":true})");
    RunFor(0.3);
    EXPECT_TRUE(Shows("Henüz sorgulanmadı") && Shows("CASUSLA"));

    logbook.Open();
    const auto first = http->sent.back();
    logbook.Open();
    EXPECT_TRUE(first->aborted);
    RunFor(0.3);
    EXPECT_TRUE(Shows("Kayıtlar yükleniyor..."));
    // The entry has a type and a map but no title or amount, and must still be drawn with a
    // general heading.
    http->sent.back()->response =
        Http::Response{.status = 200, .body = R"({"entries":[{"eventType":"quest","mapId":"1/2"}]})"};
    RunFor(0.3);
    EXPECT_TRUE(Find("Kayıt") && Shows("Görevden kazanılan ödül  •  Harita 1/2"));
}

TEST_F(ReportWindows, TheProfileReadsTheShipAndMarksWhatItLacks) {
    Social::FleetSession::Set(Social::FleetStateData{.active = true, .name = "Kartallar", .tag = "KRT"});
    const CaptainProfilePanel::Data data = CaptainProfilePanel::Read(ship);
    EXPECT_EQ(std::tuple(data.Fleet, data.AccountId, data.TotalXp), std::tuple("[KRT] Kartallar", "100", 1200));
    EXPECT_EQ(CaptainProfilePanel::Value(data, 9), "35 / 35");
    EXPECT_EQ(CaptainProfilePanel::Value(data, 7), "—") << "this ship keeps no career counters";

    // 3725.9 seconds are 1 hour, 2 minutes and 5 seconds, with the fraction dropped. Hours run
    // past 24 without turning into days, and a negative or NaN time becomes a dash.
    const std::pair<double, std::string_view> times[] = {
        {3725.9, "01:02:05"}, {360'005, "100:00:05"}, {-1, "—"}, {NAN, "—"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(CaptainProfilePanel::Duration(seconds), text);
}

}
}
