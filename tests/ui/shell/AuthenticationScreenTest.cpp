/*
 * Walks through the login screen as a player would: registering, signing in, signing out, the
 * settings and language dialogs, text entry on a phone, and sign-in from a session file. Game time
 * stands still while the screen is up and runs again once a session begins, so the tests check the
 * time scale along with the session. Clicks go to a text where there is one to find and to fixed
 * points otherwise. Those points hold for the 1600 by 900 screen that the fixture sets.
 */
#include "ui/shell/AuthenticationScreen.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "support/GuiTest.h"
#include "support/TestBackend.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/GameSettings.h"

namespace Galeborne::UI {
namespace {

using Online::GameSession;

constexpr Vec2 NameField{1280, 348};
constexpr Vec2 MainButton{1280, 534};

class LoginScreen : public Testing::GuiTest {
protected:
    // The backend member is built before this body runs, so the screen's first requests already
    // find someone to answer them. The wait lets the opening phase pass before a test clicks.
    explicit LoginScreen(EngineOptions options = {}) : GuiTest(std::move(options)) {
        Screen::SetSize(1600, 900);
        Scene::Create("OnlineFlow").Add<AuthenticationScreen>();
        RunFor(3.2);
    }

    void Fill(Vec2 firstField, std::initializer_list<std::string_view> values) {
        Click(firstField);
        // Select-all makes the first value replace what the field held. The later fields are
        // reached by Tab alone, and focus ends one step past the last value.
        Press(Key::A, Key::LeftControl);
        for (const std::string_view value : values) {
            Type(value);
            Press(Key::Tab);
        }
    }

    bool Awaits(std::string_view text) {
        return RunUntil([&] { return Shows(text); });
    }

    Testing::TestBackend backend{*http};
};

TEST_F(LoginScreen, RegistersSetsSailAndReturnsAfterASignOut) {
    Click("YENİ HESAP OLUŞTUR");
    Fill({1280, 230}, {"Işıl", "isil@example.test", "deniz-1234", "deniz-12345"});
    Click("HESAP OLUŞTUR");
    EXPECT_TRUE(Shows("Şifreler eşleşmiyor."));
    // Just the repeated password is corrected; the other fields must have kept their text after
    // the refusal.
    Fill({1280, 490}, {"deniz-1234"});
    Click("HESAP OLUŞTUR");
    EXPECT_TRUE(Shows("Devam etmek için koşulları kabul et."));
    Click({1090, 540});
    Click("HESAP OLUŞTUR");
    ASSERT_TRUE(Awaits("Giriş başarılı"));
    // A successful answer is not yet a session: the captain has to press the main button, and
    // until then time stays at 0.
    EXPECT_FALSE(GameSession::IsAuthenticated());
    EXPECT_EQ(Clock::TimeScale(), 0);

    Click(MainButton);
    EXPECT_EQ(GameSession::Nickname(), "Işıl");
    EXPECT_EQ(Clock::TimeScale(), 1);
    // The count must not grow over 25 seconds of play, so the health checks have to stop with the
    // login screen.
    const int probes = http->Count("/health");
    RunFor(25);
    EXPECT_EQ(http->Count("/health"), probes);

    GameSession::End("Oturum bitti.");
    EXPECT_TRUE(Awaits("Oturum bitti."));
    EXPECT_EQ(Clock::TimeScale(), 0);
    EXPECT_TRUE(Find("Işıl"));
    EXPECT_FALSE(Shows("••"));

    Click("Beni Hatırla");
    Fill(NameField, {"Işıl", "wrong-password"});
    Press(Key::Return);
    RunFor(1);
    // Neither may be true: a refused password must not leave a remembered name behind.
    EXPECT_FALSE(Shows("Giriş başarılı") || Preferences::Has("Galeborne.Login.Username"));
    Fill(NameField, {"Işıl", "deniz-1234"});
    Press(Key::Return);
    ASSERT_TRUE(Awaits("Giriş başarılı"));
    EXPECT_EQ(Preferences::GetString("Galeborne.Login.Username"), "Işıl");
}

TEST_F(LoginScreen, SendsOneRequestAtATimeAndNoneForAShortName) {
    // The login request is never answered, so it is still running when the next clicks and Return
    // arrive. Those, the forgotten-password click included, must send nothing, which leaves one
    // request more than before.
    http->responder = nullptr;
    const size_t before = http->sent.size();
    Fill(NameField, {" ab "});
    Click("Şifremi Unuttum");
    EXPECT_TRUE(Shows("Önce kaptan adını"));
    Fill(NameField, {"Rauf", "deniz-1234"});
    Click(MainButton);
    Click(MainButton);
    Press(Key::Return);
    Click("Şifremi Unuttum");
    EXPECT_EQ(http->sent.size(), before + 1);
}

TEST_F(LoginScreen, TheDialogsActOnSettingsAndLanguage) {
    Click("AYARLAR");
    Click("YENİ HESAP OLUŞTUR");
    // This point sets the value to 0 at once, before saving, and cancelling has to bring back 0.9.
    Click({516, 318});
    EXPECT_EQ(GameSettings::Master(), 0);
    Click("VAZGEÇ");
    EXPECT_EQ(GameSettings::Master(), 0.9f);
    EXPECT_FALSE(Find("HESAP OLUŞTUR")) << "nothing beneath the dialog reacts";
    Click("LANGUAGE / DİL   TR");
    Click("PL   Polski");
    EXPECT_EQ(GameLocalization::Current(), "pl");
}

class PhoneLogin : public LoginScreen {
protected:
    PhoneLogin() : LoginScreen({.mobile = true}) {}
};

TEST_F(PhoneLogin, TakesConfirmedTextAndKeepsTheOldOnCancel) {
    // The check mark confirms "ali". The second visit types an x and cancels, so the field must
    // still read "ali" and not "alix".
    for (const char* tap : {"Kaptan adı veya e-posta", "a", "l", "i", "✓", "ali", "x", "×"}) Click(tap);
    EXPECT_TRUE(Find("ali"));
    Click("Şifre");
    Type(std::string(25, 'p'));
    Press(Key::Return);
    // The mask stops short of the 25 characters typed, so it does not give the password's length.
    EXPECT_TRUE(Find("••••••••••••••••••"));
}

// TemporaryFolder has to come first in the base list: bases are built in that order, and the
// EngineTest arguments already need Path(). The argument itself mixes case, spaces and quotes
// around a path with a space, which the reader has to cope with.
class SessionFile : private Testing::TemporaryFolder, public Testing::EngineTest {
protected:
    SessionFile()
        : EngineTest({.arguments = {"galeborne", "-SESSION-FILE= \"" + (Path() / "a b.json").string() + "\" "}}) {}

    bool SignsIn(std::string_view contents) {
        Files::WriteAtomically(Path() / "a b.json", contents);
        Scene::Create("OnlineFlow").Add<AuthenticationScreen>();
        // No frame runs in between, so the screen must read the file while it is being added.
        return GameSession::IsAuthenticated();
    }
};

TEST_F(SessionFile, SignsInOnlyWithAToken) {
    EXPECT_FALSE(SignsIn(R"({"accessToken":"  "})"));
    EXPECT_FALSE(SignsIn(R"({"accessToken":"secret)"));
    EXPECT_EQ(CountLogged("secret"), 0);
    EXPECT_TRUE(SignsIn(R"({"accessToken":"t","nickname":"Rauf"})"));
    EXPECT_EQ(GameSession::Nickname(), "Rauf");
    EXPECT_EQ(Clock::TimeScale(), 1);
}

}
}
