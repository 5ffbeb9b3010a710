/*
 * Checks how source texts become translated ones and how the first language is chosen. The fixture
 * loads a small catalogue with deliberate faults and selects English, so each test starts from the
 * same rows. Translation tries a whole text, then templates, then its lines and bulleted pieces,
 * and falls back to the Turkish source. The later tests cover labels that are already on screen
 * and the choice made on a first launch, where a saved language goes before the locale and the
 * country comes last.
 */
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "support/GuiTest.h"
#include "ui/shell/FirstLaunchLanguage.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedCanvasText.h"
#include "ui/shell/SimplePanelTheme.h"

namespace Galeborne::UI {
namespace {

class Localization : public Testing::GuiTest {
protected:
    Localization() {
        // A row holds the Turkish source and seven translations, in the order en, es, de, it, fr,
        // pt, pl. The comment, the blank line and the mixed line endings must do no harm. "Broken
        // {2}" asks for a value that its source does not supply, and the short row stands before a
        // good one on purpose.
        GameLocalization::UseCatalog("# comment\r\n\n"
                                     "Top|Cannon|es|Kanone|it|fr|pt|pl\r\n"
                                     "Bozuk {0}|Broken {2}|es|de|it|fr|pt|pl\n"
                                     "{0} içinde {1}|{1} in {0}|es|de|it|fr|pt|pl\n"
                                     "{0} içinde top|never|es|de|it|fr|pt|pl\n"
                                     "Top\\nYok|No\\ncannon|es|de|it|fr|pt|pl\n"
                                     "Kısa|too few\n"
                                     "Gemi|Ship|es|de|it|fr|pt|pl\n");
        GameLocalization::Select("en");
    }
};

TEST_F(Localization, TranslatesRowsTemplatesAndBulletedPieces) {
    // Outer spaces are kept. "Şile içinde top" fits two templates and the earlier row wins, so
    // "never" must not appear. A bullet separates pieces just where it has spaces around it, and
    // "Top\nYok" is found whole before its lines are tried.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  Top ", "  Cannon "},    {" Şile içinde top ", " top in Şile "}, {"Top  •  Yok • 12", "Cannon  •  Yok • 12"},
        {"Top•Top", "Top•Top"},     {"a\nb içinde c", "a\nc in b"},         {"Top\nYok", "No\ncannon"},
        {"Yok\nTop", "Yok\nCannon"}};
    for (const auto& [source, expected] : cases) EXPECT_EQ(GameLocalization::Translate(source), expected);
    // The 12 is left out because a bare number needs no translation.
    EXPECT_EQ(untranslated, (std::set<std::string>{"Yok", "Top•Top", "a"}));
    GameLocalization::Select("de");
    EXPECT_EQ(GameLocalization::Translate("Top"), "Kanone");
    GameLocalization::Select("EN");
    EXPECT_EQ(GameLocalization::Translate("Top"), "Top") << "an unknown code is Turkish";
}

TEST_F(Localization, ABadRowOrTemplateIsLoggedOnceAndTheSourceIsDrawn) {
    // "Gemi" has a good row, but it follows the short one: reading ends at the first bad row and
    // keeps those before it.
    for (const char* text : {"Bozuk 1", "Bozuk 2", "Gemi"}) EXPECT_EQ(GameLocalization::Translate(text), text);
    EXPECT_EQ(CountLogged("template is malformed"), 1);
    EXPECT_EQ(CountLogged("Turkish + seven translations: Kısa"), 1);
}

TEST_F(Localization, TheBuiltCatalogueLoads) {
    const std::string catalog = Files::ReadResource("Localization/UiCatalog", ".txt").value_or("");
    // The fixture's own catalogue has already logged its bad row, which must not count against the
    // built one.
    logged.clear();
    GameLocalization::UseCatalog(catalog);
    EXPECT_NE(GameLocalization::Translate("GEMİN BATTI"), "GEMİN BATTI");
    EXPECT_TRUE(logged.empty());
}

TEST_F(Localization, LabelsFollowTheLanguageAndShrinkToFit) {
    auto& retained = Scene::Create("Label").Add<CanvasText>();
    LocalizedCanvasText::Bind(retained, "Top");
    Draw([] {
        // The button translates its text and must shrink it to fit a width of 70. The text call
        // below passes true last and keeps "Top" as given, so both words are expected on screen.
        Theme::Button({0, 0, 70, 40}, "Top", false, 30);
        Theme::Text({0, 50, 200, 40}, "Top", 30, false, {}, Align::Left, true);
    });
    GameLocalization::Select("de");
    RunFrame();
    EXPECT_EQ(retained.Text(), "Kanone");
    EXPECT_TRUE(Find("Kanone") && Find("Top"));
    EXPECT_TRUE(OverflowingTexts().empty());
}

TEST(FirstLaunchLanguage, PrefersSavedThenCultureThenSystemThenCountry) {
    EXPECT_EQ(FirstLaunchLanguage::Resolve("pl", "pt-BR", "German", "FR"), "pl");
    // An unknown saved code is passed over, and the culture is trimmed and accepted with an
    // underscore. Below, Japanese is not offered, so the system language decides.
    EXPECT_EQ(FirstLaunchLanguage::Resolve("xx", " pt_BR", "German", "FR"), "pt");
    EXPECT_EQ(FirstLaunchLanguage::Resolve("", "ja-JP", "German", "FR"), "de");
    EXPECT_EQ(FirstLaunchLanguage::Resolve("", "C", "", " mx"), "es");
    EXPECT_EQ(FirstLaunchLanguage::Resolve("", "", "", "JP"), "en");
}

TEST_F(Localization, TheCountryIsAskedOnlyWhereAnAddressIsSetAndABadAnswerMeansEnglish) {
    // A neutral locale and no saved choice leave the country as the one remaining hint, whatever
    // machine runs the test.
    setenv("LC_ALL", "C", 1);
    unsetenv("LANGUAGE");
    Preferences::Remove(GameLocalization::PreferenceKey);
    Scene::Create("Flow").Add<FirstLaunchLanguage>("");
    EXPECT_TRUE(http->sent.empty());

    // The country must be in capitals, appear once and come in a body of modest size; otherwise
    // the answer is dropped and English is stored.
    const std::pair<std::string, std::string_view> cases[] = {{"ip=1\nloc=DE\r\n", "de"},
                                                              {"loc=de", "en"},
                                                              {"loc=DE\nloc=DE", "en"},
                                                              {"loc=DE\n" + std::string(5000, ' '), "en"}};
    for (const auto& [body, language] : cases) {
        // The previous round saved its language, which would otherwise settle the choice without a
        // request.
        Preferences::Remove(GameLocalization::PreferenceKey);
        Scene::Create("Flow").Add<FirstLaunchLanguage>("https://example.test/cdn-cgi/trace");
        ASSERT_TRUE(http->Answer("trace", 200, body));
        RunFor(0.3);
        EXPECT_EQ(Preferences::GetString(GameLocalization::PreferenceKey), language);
    }
}

}
}
