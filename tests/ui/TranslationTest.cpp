/*
 * Tours the game's screens in eight languages and three layouts and gathers the texts seen on the
 * way. The tests mostly just open windows and click; a listener on each presented frame fills the
 * sets of drawn and badly set texts. The verdict falls in `TearDown`, so a tour runs on past a bad
 * text, and one seen in a hundred frames is reported once. A text is therefore checked only if the
 * tour leaves it on screen for at least one frame, which is why short waits follow most steps.
 */
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/EventCalendarHud.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "social/FleetController.h"
#include "social/FleetDesk.h"
#include "social/GroupController.h"
#include "social/GroupPanelHud.h"
#include "social/PlayerGroup.h"
#include "support/CaptainWindowTest.h"
#include "ui/hud/BattleHud.h"
#include "ui/panels/BonusStatusHud.h"
#include "ui/panels/CaptainLogHud.h"
#include "ui/panels/MarketHud.h"
#include "ui/panels/SkillsHud.h"
#include "ui/panels/SpyHud.h"
#include "ui/panels/StatisticsHud.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/AuthenticationScreen.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/RespawnPanelView.h"
#include "ui/shell/SettingsHud.h"
#include "world/MapWorldBootstrap.h"
#include "world/WorldMapHud.h"
#include "world/rules/NpcNameCatalog.h"

#include <regex>

namespace Galeborne::UI {
namespace {

using Online::GameSession;

// `NameOf` uses the value as an index, so its list of names must keep this order.
enum class Layout { Desktop, Classic, Touch };
using LanguageAndLayout = std::tuple<std::string_view, Layout>;

/// Reads the same in every language: figures, keys, initials, brands and the names that these tests give.
/// A fleet edits its own texts as they are stored.
bool NeedsNoRow(const std::string& text) {
    static const std::regex neutral("LANGUAGE / DİL|English|Türkçe|Español|Deutsch|Italiano|Français|Português|Polski|"
                                    "Filoya hoş geldin!|Denizlerde birlikte güçleneceğiz|^(ğ|ı|ş|Fİ)$|"
                                    R"(VARNHOLT|Varnholt|RULE THE OPEN SEA|Rauf|Piri|Kara Yel|KAR\b|)"
                                    R"(\b([A-Z]{1,2}|F\d+|SPACE|RETURN|[0-9a-f-]{16,})\b)");
    using enum World::NpcArchetype;
    // The text need not be neutral as a whole: the neutral parts are cut out, and what is left
    // must hold no letter. `SPACE • 12` leaves only signs and figures and passes, while `SPACE •
    // Top` leaves `Top` and needs a row.
    std::string rest = std::regex_replace(text, neutral, "");
    for (int level = 1; level <= 9; ++level)
        for (const auto kind : {Pirate, Trader, Guard, Elite, Admiral})
            rest = Text::Replace(rest, World::NpcNameCatalog::GetName(kind, level), "");
    // Decoded first, so that a letter of several bytes, such as ş, is judged as one character.
    return std::ranges::none_of(Text::Decode(rest), Text::IsLetter);
}

/// The story's people keep their names.
bool HasTurkishLetters(const std::string& text) {
    // ç, ö and ü are not looked for, because German, French or Portuguese texts have them too.
    return Text::Decode(Text::Replace(text, "İdris", "")).find_first_of(U"ğĞıİşŞ") != std::u32string::npos;
}

/// Watches every frame of a tour for texts that have no row, stay Turkish, overflow their box or are set too small.
class Translation : public Testing::CaptainWindowTest, public testing::WithParamInterface<LanguageAndLayout> {
protected:
    // The layout has to reach the base class as its options, before this body runs. The language
    // is selected before the first test step draws anything.
    Translation() : CaptainWindowTest({.mobile = Is(Layout::Touch)}, {.classicHud = Is(Layout::Classic)}) {
        GameLocalization::Select(std::get<std::string_view>(GetParam()));
        // Looking at each frame also catches texts that show only briefly, such as toasts.
        Engine::Presenting.Subscribe([this] {
            for (const DrawnText& text : GuiSystem::DrawnTexts()) drawn.insert(text.text);
            for (const std::string& text : OverflowingTexts()) overflowing.insert(text);
            for (const std::string& text : TextsWithBrokenWords()) broken.insert(text);
            for (const std::string& text : TextsBelowTheSmallestSize()) small.insert(text);
        });
    }

    void TearDown() override {
        for (const std::string& text : untranslated) EXPECT_TRUE(NeedsNoRow(text)) << "no row: " << text;
        // A drawn text passes if the language is Turkish, if it has none of the telling letters,
        // or if it is neutral. `Filoya hoş geldin!` has a ş but is on the neutral list, so it
        // passes in all languages.
        for (const std::string& text : drawn)
            EXPECT_TRUE(IsTurkish() || !HasTurkishLetters(text) || NeedsNoRow(text)) << "still Turkish: " << text;
        for (const std::string& text : overflowing) ADD_FAILURE() << "overflows: " << text;
        for (const std::string& text : broken) ADD_FAILURE() << "breaks a word in two: " << text;
        for (const std::string& text : small) ADD_FAILURE() << "set below the smallest size: " << text;
    }

    static bool Is(Layout layout) { return std::get<Layout>(GetParam()) == layout; }
    static bool IsTurkish() { return std::get<std::string_view>(GetParam()) == "tr"; }

    void SetSail() {
        World::MapWorldBootstrap::Create();
        SignIn("Rauf", {{"gold", 1'234'567},
                        {"pearls", 12'345},
                        {"green_map", 1},
                        {"blue_map", 1},
                        {"red_fragment", 3},
                        {"iron", 5000},
                        {"powder", 20},
                        {"cebe", 20}});
        AuthenticationScreen::AttachRespawnController();
        RunFor(1);
        // A panel that opened by itself during that second would lie over the first clicks of a
        // tour.
        ModalPanelCoordinator::CloseOthers(ship);
    }

    // Copies the identity of whoever is signed in now, so it has to be called before the session
    // ends. In `SitDown(Session())` the argument is complete before `SitDown` ends that session.
    static Online::AuthResult Session() {
        return {.Success = true,
                .PlayerId = GameSession::PlayerId(),
                .Nickname = GameSession::Nickname(),
                .AccessToken = GameSession::AccessToken()};
    }

    // Changes the captain without rebuilding the world, so tests go on using the ship's components
    // they fetched earlier. The frames between end and begin let the game take notice of the
    // sign-out.
    void SitDown(const Online::AuthResult& captain) {
        GameSession::End();
        RunFor(0.3);
        GameSession::Begin(captain);
        RunFor(1);
    }

    /// Clicks each in turn, by its Turkish caption.
    void Visit(std::initializer_list<std::string_view> captions) {
        // Lets a window that was just opened be drawn before its first caption is looked for. With
        // an empty list this wait is all that happens, which `PartyAndFleet` uses to show the
        // group.
        RunFor(0.4);
        for (const std::string_view caption : captions) {
            // The button bears the translated caption, so one list of Turkish captions serves all
            // languages.
            Click(GameLocalization::Translate(caption));
            RunFor(0.4);
        }
    }

    template <class Window>
    void Tour(std::initializer_list<std::string_view> captions = {}) {
        ship.Get<Window>()->Open();
        Visit(captions);
    }

    void ScrollToTheEnd() {
        // The wheel turns at this point of the screen, so the list has to lie under it. Twelve
        // turns of 4 make 48 steps in all, and a longer list would need more.
        for (int turn = 0; turn < 12; ++turn) Wheel({640, 420}, -4);
    }

    std::set<std::string> drawn;
    std::set<std::string> overflowing;
    std::set<std::string> broken;
    std::set<std::string> small;
};

TEST_P(Translation, Login) {
    Scene::Create("OnlineFlow").Add<AuthenticationScreen>();
    RunFor(3.2);
    // The touch layout has captions of its own, so its tour ends here.
    if (Is(Layout::Touch)) return Visit({"Oyuna gir", "Şifremi unuttum", "Yeni hesap oluştur", "Hesap oluştur"});

    Visit({"AYARLAR", "GRAFİK", "KONTROLLER", "ERİŞİLEBİLİRLİK", "VAZGEÇ", "GÖSTER", "Destek", "Şifremi Unuttum",
           "YENİ HESAP OLUŞTUR", "HESAP OLUŞTUR", "GİRİŞE DÖN"});
}

TEST_P(Translation, AtSea) {
    SetSail();
    // The palettes are opened one after the other with frames between, as a text counts only once
    // it has been drawn.
    ship.Get<BattleHud>()->SetAmmoPalette(true);
    RunFor(0.4);
    ship.Get<BattleHud>()->SetConsumablesPalette(true);
    RunFor(0.4);
    BattleHud::CloseTransientPanels();
    // Hands the result straight to the controller, so its texts appear without an enemy or a shot.
    ship.Get<Combat::ShipCombatController>()->SetAuthoritativeSalvoResult(35, 12, 12345.6f, true);
    RunFor(0.4);
    if (Is(Layout::Touch)) Visit({"Menü", "Kaptan", "Kapat"});

    Social::ChatController::OpenFromMenu();
    Social::ChatController::PostSystem("+12 savaş puanı • Miço");
    // Each channel is shown for a while, so that the message just posted and the general channel's
    // texts are both drawn.
    for (const auto channel : {Social::ChatChannel::System, Social::ChatChannel::General}) {
        Social::ChatController::Instance()->SelectChannel(channel);
        RunFor(0.4);
    }
    // These join several phrases with figures, bullets and a line break, so a single phrase
    // without a translation shows up in the sets.
    for (const char* toast : {"+75 ALTIN  •  +35 XP  •  GANİMET ALINDI  •  GÖREV +500 ALTIN +80 XP",
                              "GÖREV TAMAMLANDI  •  500 ALTIN  +  80 XP\n+2 mavi harita parçası",
                              "DALGA TAMAMLANDI • +900 ALTIN • +70 XP • +3 İNCİ"}) {
        Quests::QuestManager::Notify(toast, 1);
        RunFor(0.4);
    }

    World::WorldMapHud::Toggle();
    RunFor(0.4);
    // Draws the panel directly, since no ship is sunk in this test.
    Draw([] { RespawnPanelView::Draw(1280, 720, 6, 5, 30, "1/1"); });
}

TEST_P(Translation, Market) {
    SetSail();
    MarketHud::OpenMarket();
    for (const char* tab : {"TERSANE", "GENİŞLETME", "GÜLLELER", "SİLAHLAR", "KORSANLAR", "TAYFA", "İHALE", "TOPLAR"}) {
        Visit({tab});
        // The purchase is tried only where the tab shows its button; the other tabs are just
        // scrolled through.
        if (Find(GameLocalization::Translate("SATIN AL"))) Visit({"SATIN AL"});
        ScrollToTheEnd();
    }
    Visit({"DENİZE AT", "DENİZE AT", "ONAYLA • DENİZE AT"});
    Tour<CaptainLogHud>({"Savaş", "Ganimet", "Alışveriş"});
}

TEST_P(Translation, Journal) {
    SetSail();
    auto& quests = *ship.Get<Quests::QuestManager>();
    // Sets the progress in the backend and signs in again to fetch it. The check proves that it
    // arrived before the journal opens, or the tour would show the wrong quest.
    const auto openAfter = [&](int finishedQuests) {
        backend.Operate({"set-quest", "Rauf", std::to_string(finishedQuests)});
        SitDown(Session());
        EXPECT_EQ(quests.QuestIndex(), finishedQuests);
        quests.OpenJournal();
    };
    openAfter(0);
    Visit({"Karakterleri Tanı", "Göreve Dön", "Kabul Et"});
    // The second chapter has every kind of objective, and the third ends with a design.
    for (int finished = 7; finished < 14; ++finished) {
        // With 7 to 13 quests finished, the eighth to the fourteenth are on offer. Each is
        // accepted, so its texts are seen both before and after that.
        openAfter(finished);
        Visit({"Kabul Et"});
        ScrollToTheEnd();
    }
    openAfter(20);
    Visit({"Ödül"});
    openAfter(63);
    Visit({"Ödül"});
}

TEST_P(Translation, CaptainsWindows) {
    SetSail();
    ship.Get<Quests::DailyLoginRewardsHud>()->Open(false);
    Visit({"7. GÜN", "Bugünkü Ödüle Dön", "Ödülü Al"});
    Tour<WealthHud>({"Gülleler", "Malzemeler", "KIRMIZI HARİTA PARÇASI", "Bonus Haritalar", "MAVİ HARİTA"});
    Tour<Quests::EventCalendarHud>({"GÜNLÜK", "SÜRELİ"});
    Tour<SkillsHud>({"GELİŞTİR · 1 HAK", "ONAYLA · 1 HAK"});
    Tour<BonusStatusHud>({"AÇ"});
    Tour<StatisticsHud>({"İNCELE", "KAPAT"});
    Visit({"Oyuncu sıralaması   ▼", "NPC avı • Bu hafta", "NPC avı • Bu hafta   ▼", "Gemi gelişimi • Sv.1–5"});
    // The account must exist before the spy window is asked for a captain of that name.
    backend.Register("Piri");
    Tour<SpyHud>({"Kaptan adı veya ID"});
    // The click on the field's hint just before gives it the keyboard.
    Type("Piri");
    Visit({"CASUSLA"});
}

TEST_P(Translation, CaptainMenu) {
    SetSail();
    ship.Get<SettingsHud>()->OpenCaptainMenu();
    Visit({"AYARLAR", "DİĞER AYARLAR", "HESAP AYARLARI", "DİL", "PROFİL"});
    // The exit is asked for and then called off, so the captain stays signed in.
    ship.Get<SettingsHud>()->RequestSafeExit();
    Visit({"İPTAL  [ESC]"});
}

TEST_P(Translation, PartyAndFleet) {
    SetSail();
    Social::GroupPanelHud::Open();
    RunFor(0.4);
    // The invitation and then the group are put into the client directly, so no second captain has
    // to take part.
    ship.Get<Social::GroupController>()->ReceiveInvite("piri", "Piri");
    Visit({"REDDET [N]"});
    Social::PlayerGroup::Replace("piri", {"piri", GameSession::PlayerId()});
    Social::PlayerGroup::SetNames({"piri"}, {"Piri"});
    Visit({});

    // The level is raised in the backend and in the running game, so that both agree when the
    // fleet is founded.
    backend.Operate({"set-level", "Rauf", "3"});
    ship.Get<Combat::PlayerProgression>()->RestoreAccountState(6000, 0, 0, 3);
    auto& fleet = *ship.Get<Social::FleetController>();
    fleet.OpenPanel();
    Visit({"BAŞVURULARIM", "FİLO KUR"});
    // Both names are on the neutral list of `NeedsNoRow`; others would be reported as texts
    // without a row.
    fleet.Desk().fleetName = "Kara Yel";
    fleet.Desk().fleetTag = "KAR";
    Await(fleet.CreateFleet());

    // Kept before Piri takes the seat, so that Rauf can come back with the same token and answer
    // the application.
    const Online::AuthResult rauf = Session();
    SitDown(backend.Register("Piri"));
    fleet.OpenPanel();
    Visit({"BAŞVUR", "BAŞVURU GÖNDER"});
    SitDown(rauf);
    fleet.OpenPanel();
    // The 1 in the caption is the application Piri has just sent. He is accepted before the
    // members are visited, because there must be someone besides Rauf to remove.
    Visit({"BAŞVURULAR (1)", "KABUL ET", "ÜYELER", "ÇIKAR", "VAZGEÇ", "YÖNETİM", "BAŞVURULARI KAPAT", "FİLOYU DAĞIT"});
}

// Language and layout run together, as in `enTouch`: gtest wants the names unique and made of
// letters, figures or underscores.
std::string NameOf(const testing::TestParamInfo<LanguageAndLayout>& test) {
    constexpr std::string_view Layouts[] = {"Desktop", "Classic", "Touch"};
    const auto [language, layout] = test.param;
    return fmt::format("{}{}", language, Layouts[int(layout)]);
}

// Eight languages by three layouts run each test 24 times.
INSTANTIATE_TEST_SUITE_P(, Translation,
                         testing::Combine(testing::Values("en", "tr", "es", "de", "it", "fr", "pt", "pl"),
                                          testing::Values(Layout::Desktop, Layout::Classic, Layout::Touch)),
                         NameOf);

}
}
