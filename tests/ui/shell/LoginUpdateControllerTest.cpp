/*
 * Exercises the gate that holds back login until the installed game is known to be current. The
 * fixture builds a small installation on disk, serves the update list from a string and supplies a
 * shell script as the update helper. A test spoils or changes one of these, starts the gate with
 * Begin, and reads its message or state. Helper runs are real processes, so those tests wait with
 * WaitFor, while the others just run game time.
 */
#include "ui/shell/LoginUpdateController.h"

#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "support/GuiTest.h"
#include "ui/shell/AuthenticationScreen.h"

#include <thread>

namespace Galeborne::UI {
namespace {

// Build 6 is above the installed 5, and the protocol entry is what allows the helper to fetch it;
// without that entry the gate asks for a new package.
constexpr std::string_view NewerBuild = R"({"build":6,"schema":2,"version":"1.1","loginUpdateProtocol":1})";

class UpdateGate : public Testing::GuiTest {
protected:
    UpdateGate() {
        Install();
        // The list is read anew for each request, so a test can change it between two checks of
        // one gate.
        http->responder = [this](const Http::Request&) { return Http::Response{.status = 200, .body = manifest}; };
    }

    // Puts back a state in which installed and listed builds are both 5. The byte order mark, the
    // capital in "Build" and the empty "manifestUrl" beside a filled "ManifestUrl" are there for
    // the reader to cope with.
    void Install() {
        Files::WriteAtomically(game / "client-version.json", "\uFEFF{\"Build\":5,\"loginUpdateProtocol\":1}");
        Files::WriteAtomically(root / "launcher.json", R"({"manifestUrl":"","ManifestUrl":"https://example.test/m"})");
        HelperWrites("");
        manifest = R"({"build":5,"schema":2,"version":"1.0"})";
    }

    /// The fake helper notes its mode, and writes this status once.
    void HelperWrites(std::string_view status) const {
        Files::WriteAtomically(
            game / "helper",
            fmt::format("#!/bin/sh\necho $1 >> modes\nprintf '%s' '{}' > s.tmp\nmv s.tmp .login-update-$3.json\n",
                        status));
        std::filesystem::permissions(game / "helper", std::filesystem::perms::owner_all);
    }

    LoginUpdateController& NewGate() const {
        return Scene::Create("OnlineFlow")
            .Add<LoginUpdateController>(LoginUpdateController::Installation{game, "helper"});
    }

    /// The helper is a real process: frames run without game time passing much, until it has had its say.
    bool WaitFor(const std::function<bool()>& condition) {
        // A thousand tries with 5 ms of sleep give the process at least five real seconds.
        for (int tries = 0; tries < 1000 && !condition(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            RunFrame();
        }
        return condition();
    }

    const Files::Path root = dataFolder.Path() / "Install";
    const Files::Path game = root / "game";
    std::string manifest;
};

TEST_F(UpdateGate, EachFaultHasItsMessageAndARetryChecksAgain) {
    const std::pair<std::function<void()>, std::string_view> cases[] = {
        {[&] { Files::WriteAtomically(game / "client-version.json", "{}"); }, "Kurulu sürüm kaydı geçersiz."},
        {[&] { Files::WriteAtomically(root / "launcher.json", std::string(16385, ' ')); },
         "Güncelleme ayar dosyası geçersiz."},
        {[&] { Files::WriteAtomically(root / "launcher.json", "{}"); }, "Güvenli güncelleme adresi bulunamadı."},
        {[&] { Files::Remove(game / "helper"); }, "Güncelleyici eksik. Kurulum paketini yeniden indir."},
        {[&] { manifest = R"({"build":5,"schema":3,"version":"1"})"; }, "Güncelleme listesi geçersiz."},
        {[&] { manifest.resize((8 << 20) + 1, ' '); }, "Güncelleme listesi çok büyük."},
        {[&] { manifest = R"({"build":6,"schema":2,"version":"1"})"; },
         "Yeni kurulum paketi gerekli. Site üzerinden indir."},
    };
    for (const auto& [spoil, message] : cases) {
        spoil();
        auto& gate = NewGate();
        gate.Begin();
        RunFor(0.3);
        EXPECT_TRUE(gate.Failed() && !gate.CanAuthenticate());
        EXPECT_EQ(gate.Message(), message);
        Install();
        gate.Retry();
        RunFor(0.3);
        EXPECT_TRUE(gate.CanAuthenticate()) << message;
    }
    EXPECT_FALSE(Files::Exists(root / "modes")) << "a current game starts no helper";
}

TEST(UpdateAddress, MustBeHttpsOrLoopbackAndPlain) {
    // Plain http is accepted for the loopback address alone; a login in the address, a fragment or
    // a missing host is refused.
    const std::pair<std::string_view, bool> cases[] = {{"https://a.test/m", true},    {"http://127.0.0.1:9/m", true},
                                                       {"http://a.test/m", false},    {"https://u:p@a.test/m", false},
                                                       {"https://a.test/m#x", false}, {"/m", false}};
    for (const auto& [text, valid] : cases) EXPECT_EQ(LoginUpdateController::ValidManifestUri(text), valid) << text;
}

TEST_F(UpdateGate, ShowsTheHelpersProgressGivesUpOnSilenceAndQuitsForAReadyUpdate) {
    manifest = NewerBuild;
    HelperWrites(R"({"phase":"downloading","message":"İndiriliyor","received":1,"total":4})");
    auto& gate = NewGate();
    gate.Begin();
    ASSERT_TRUE(WaitFor([&] { return gate.Downloading(); }));
    EXPECT_EQ(gate.Progress(), 0.25f);
    // The helper wrote its status once and has ended, so 91 seconds of game time bring no news and
    // the gate must give up.
    RunFor(91);
    EXPECT_EQ(gate.Message(), "Güncelleyiciden yanıt alınamadı. Yeniden dene.");

    HelperWrites(R"({"phase":"ready"})");
    gate.Retry();
    EXPECT_TRUE(WaitFor(Engine::IsQuitting));
    // A ready update still does not open the login, because the game is about to quit.
    EXPECT_FALSE(gate.CanAuthenticate());
}

TEST_F(UpdateGate, AnOldInstallationIsBootstrappedAndFinishedHelpersAreRemoved) {
    // The version record lacks the protocol entry, so the helper runs in bootstrap mode although
    // the builds match.
    Files::WriteAtomically(game / "client-version.json", R"({"build":5})");
    HelperWrites(R"({"phase":"current"})");
    auto& gate = NewGate();
    for (int check = 0; check < 2; ++check) {
        // Recheck drops the earlier result, so the second round starts the helper again.
        gate.Recheck();
        gate.Begin();
        ASSERT_TRUE(WaitFor([&] { return gate.CanAuthenticate(); })) << gate.Message();
    }
    EXPECT_EQ(Files::Read(root / "modes"), "--login-bootstrap\n--login-bootstrap\n");
    // Two runs leave one runner behind, so the first one's was cleared away.
    EXPECT_EQ(Files::ListOldestFirst(root, ".update-runner-", ".exe").size(), 1U);
}

TEST_F(UpdateGate, TheLoginScreensRetryButtonGetsItsClick) {
    Files::Remove(game / "helper");
    auto& gate = NewGate();
    // The screen shares the gate's owner and starts the check itself; no Begin is called here.
    gate.Owner().Add<AuthenticationScreen>();
    RunFor(3.5);
    Install();
    Click("YENİDEN DENE");
    EXPECT_TRUE(RunUntil([&] { return gate.CanAuthenticate(); }));
}

}
}
