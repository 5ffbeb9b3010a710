// Starts the client or the server on a data folder whose files are damaged, or well-formed and absurd.

#include "engine/core/Guid.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "fuzz/FuzzedClient.h"
#include "online/backend/GameSession.h"
#include "online/session/PvpRewardOutboxStore.h"
#include "online/session/SeaPearlJournal.h"
#include "social/rules/FleetStateData.h"
#include "support/ServerScenario.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/HudLayoutPreferences.h"

using namespace Galeborne;
using namespace Galeborne::Online;
using namespace Galeborne::Testing;

namespace {

// The account is the one that the session file names.
constexpr const char* NumberKeys[] = {"Settings.Master",
                                      "Settings.Music",
                                      "Settings.Effects",
                                      "Settings.HudScale",
                                      "Settings.Fps",
                                      "Settings.Quality",
                                      "Settings.Resolution",
                                      "Settings.ResolutionWidth",
                                      "Settings.ResolutionHeight",
                                      "Settings.Key.Attack",
                                      "Settings.Key.Repair",
                                      "Login.Remember",
                                      "Career.captain.Players",
                                      "Career.captain.Npcs",
                                      "Quest.AcceptedIndex.captain",
                                      "Quest.PinnedIndex.captain",
                                      "Tutorial.v2.captain"};
constexpr const char* TextKeys[] = {"Settings.Language",           "Login.Username",
                                    "Career.captain.Damage",       "Career.captain.Played",
                                    "QuickSlot.Account.captain.1", "Quest.AcceptedMap.captain",
                                    "LoginReward.captain.pending"};

/// Writes the text as it is, cut short, or with a piece replaced.
void WriteDamaged(const Files::Path& file, std::string text, Arbitrary& input) {
    const size_t place = input.ConsumeIntegralInRange<size_t>(0, text.size());
    if (input.OneIn(8)) text.resize(place);
    if (input.OneIn(4)) text.replace(place, input.Next<uint8_t>(), input.ConsumeRandomLengthString(40));
    if (input.OneIn(64)) text.insert(0, 100'000, '[');
    Files::WriteAtomically(file, text);
}

std::string ChatHistory(Arbitrary& input) {
    const Json::Members line = {{"Channel", Json::ToValue(input.Next<int>())},
                                {"Sender", {input.Next<std::string>()}},
                                {"Text", {input.Next<std::string>()}},
                                {"Conversation", {input.Next<std::string>()}},
                                {"Time", {input.Next<std::string>()}}};
    return fmt::format(R"({{"Messages":[{}],"Ignored":[""]}})", Json::Value{line}.ToString());
}

void WritePreferences(const Files::Path& file, Arbitrary& input) {
    const std::string prefix = "Galeborne.";
    const auto setNumber = [&](const std::string& key) {
        input.ConsumeBool() ? Preferences::SetInt(key, input.Next<int>())
                            : Preferences::SetFloat(key, input.Next<float>());
    };
    for (const char* key : NumberKeys) setNumber(prefix + key);
    for (const char* key : TextKeys) Preferences::SetString(prefix + key, input.Next<std::string>());
    for (const std::string_view window : UI::HudLayoutPreferences::KnownLayouts) {
        Preferences::SetInt(UI::HudLayoutPreferences::Key(window, "saved"), 1);
        for (const char* side : {"x", "y", "w", "h"})
            Preferences::SetFloat(UI::HudLayoutPreferences::Key(window, side), input.Next<float>());
    }
    Preferences::SetString(prefix + "ChatHistory.v1.captain", ChatHistory(input));
    Preferences::SetString(prefix + "Fleet.v1.captain", Json::Write(input.Next<Social::FleetStateData>()));
    Preferences::Save();
    WriteDamaged(file, Files::Read(file).value(), input);
}

class ClientStart final : public FuzzedClient {
public:
    ClientStart(const Files::Path& sessionFile, Arbitrary& input)
        : FuzzedClient({"galeborne", "-session-file=" + sessionFile.string()}, Hooks(sessionFile, input)) {
        http->responder = TestBackend::Down;
        for (int frame = 0; frame < 3; ++frame) RunCheckedFrame(0.5);
        for (int key = 0; key < 4; ++key) PressSomeKey(input);
    }

private:
    static StartupHooks Hooks(const Files::Path& sessionFile, Arbitrary& input) {
        StartupHooks hooks = App::ClientHooks({});
        hooks.resetStatics.emplace_back([&] {
            const Files::Path preferences = Engine::DataFolder() / "preferences.json";
            WritePreferences(preferences, input);
            Preferences::Open(preferences);
            UI::GameSettings::Load();
            const Json::Members session = {{"playerId", {"captain"}},
                                           {"nickname", {input.Next<std::string>()}},
                                           {"accessToken", {"token" + input.Next<std::string>()}},
                                           {"accountCreatedAt", {input.Next<std::string>()}}};
            WriteDamaged(sessionFile, Json::Value{session}.ToString(), input);
        });
        return hooks;
    }
};

class ServerStart final : public ServerScenario {
public:
    explicit ServerStart(Arbitrary& input) {
        input.words.insert(input.words.end(), {Enlist("Rauf", {"9/1"}).PlayerId, Guid::NewText()});
        const PendingPvpReward sound{PlayerId("Rauf"), Enlist("Piri").PlayerId, Guid::NewText(), "3/1"};
        CrashServer();

        const PvpRewardOutboxStore outbox(dataFolder.Path() / "server-pvp-outbox");
        const auto text = [&](const std::string& usual) { return input.OneIn(4) ? input.Next<std::string>() : usual; };
        const std::string life = Guid::NewText();
        const PendingPvpReward kill{text(sound.victim), text(sound.attacker), text(life), text("3/1")};
        const SeaPearlJournal::PendingReward pearl{text(life), text(sound.attacker), text("9/1"),
                                                   input.Next<SeaPearlJournal::Point>()};
        WriteDamaged(outbox.PathFor(life), Json::Write(kill), input);
        WriteDamaged(dataFolder.Path() / "sea-pearl-pending-v1.json", R"({"rewards":[)" + Json::Write(pearl) + "]}",
                     input);
        WriteDamaged(dataFolder.Path() / "dragon-defeated-window.txt", std::to_string(input.Next<int64_t>()), input);
        outbox.Enqueue(sound);

        StartServer();
        PopulateSeas();
        Rejoin("Rauf");
        for (int frame = 0; frame < 6; ++frame) RunFrame(1);
        for (const std::string& exception : TakeExceptions()) Require(false, exception);
        Require(!Files::Exists(outbox.PathFor(sound.operation)), "a sound record is paid whatever lies beside it");
    }

private:
    void TestBody() override {}
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arbitrary input(data, size);
    input.words.insert(input.words.end(), {"en", "ar", "NaN", "1e308", "-1e308", "9999-12-31T23:59:59Z", "0001-01-01"});
    if (input.ConsumeBool()) {
        const ServerStart server(input);
    } else {
        const TemporaryFolder launcher;
        const ClientStart client(launcher.Path() / "session.json", input);
    }
    GameSession::End();
    return 0;
}
