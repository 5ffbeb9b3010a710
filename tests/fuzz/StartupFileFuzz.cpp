// Starts the client or the server on a data folder whose files are damaged, or well-formed and absurd.

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "fuzz/FuzzedClient.h"
#include "online/backend/GameSession.h"
#include "online/session/PvpRewardOutboxStore.h"
#include "online/session/SeaPearlJournal.h"
#include "online/session/rules/NpcFleetRules.h"
#include "social/rules/FleetStateData.h"
#include "support/ServerScenario.h"
#include "ui/shell/GameLocalization.h"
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

/// What every start begins with, as a process of its own would: the same time and chance, and a data folder with
/// nothing but what the input writes into it.
void BeginAfresh(const Files::Path& dataFolder) {
    Clock::UseManualTime(DateTime::FromCivil(2026, 3, 11, 9, 30));
    Random::Seed(1);
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) std::filesystem::remove_all(entry);
}

/// The client, started again for each input. Its fonts, its network and its fake backend stay.
class ClientStart final : public FuzzedClient {
public:
    ClientStart() : FuzzedClient(Arguments(launcher.Path())) {
        http->responder = TestBackend::Down;
        Engine::FrameBegan.Unsubscribe(this);
        Engine::Presenting.Unsubscribe(this);
    }

    void Run(Arbitrary& input) {
        Engine::Shutdown();
        BeginAfresh(dataFolder.Path());
        Forget();
        Http::SetTransport(http);
        network = std::make_shared<Net::MemoryTransport>(1, Clock::PreciseUnscaledTime);
        Net::Transport::Install(network);
        Engine::Start({.arguments = Arguments(launcher.Path()), .dataFolder = dataFolder.Path(), .headless = false},
                      Hooks(launcher.Path() / "session.json", input));
        // As the test's own start has it; the server's starts in between have no interface to draw.
        GuiSystem::SetRecording(true);
        UI::GameLocalization::Select("tr");
        Engine::FrameBegan.Subscribe(this, InputFeed::BeginFrame);
        Engine::Presenting.Subscribe(this, [] { GuiSystem::RunFrame(); });

        // Each frame paints the whole interface, the dearest part of a run: the input says how many it wants, up to
        // a second and a half for the handed-over session's first answers and four keys.
        for (int frame = input.ConsumeIntegralInRange(1, 3); frame > 0; --frame) RunCheckedFrame(0.5);
        for (int key = input.ConsumeIntegralInRange(0, 4); key > 0; --key) PressSomeKey(input);
        GameSession::End();
        Engine::FrameBegan.Unsubscribe(this);
        Engine::Presenting.Unsubscribe(this);
        Engine::Shutdown();
        Forget();
    }

private:
    /// What the run leaves behind in the fixture: the records of the end, and the start's own warnings.
    void Forget() {
        std::ignore = TakeExceptions();
        http->sent.clear();
        logged.clear();
    }

    static std::vector<std::string> Arguments(const Files::Path& launcher) {
        return {"galeborne", "-session-file=" + (launcher / "session.json").string()};
    }

    static StartupHooks Hooks(const Files::Path& sessionFile, Arbitrary& input) {
        StartupHooks hooks = App::ClientHooks({});
        hooks.resetStatics.emplace_back([&input, sessionFile] {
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

    /// Where a launcher would leave the session file.
    inline static const TemporaryFolder launcher;
};

/// The server, crashed and started again for each input. The backend keeps its captains and is rewound.
class ServerStart final : public ServerScenario {
public:
    ServerStart() : rauf(Enlist("Rauf", {"9/1"}).PlayerId), piri(Enlist("Piri").PlayerId) { backend.service.Keep(); }

    void Run(Arbitrary& input) {
        Net::Transport::Install(network);
        CrashServer();
        BeginAfresh(dataFolder.Path());
        Forget();

        input.words.insert(input.words.end(), {rauf, Guid::NewText()});
        const PendingPvpReward sound{rauf, piri, Guid::NewText(), "3/1"};
        const PvpRewardOutboxStore outbox(dataFolder.Path() / "server-pvp-outbox");
        const auto text = [&](const std::string& usual) { return input.OneIn(4) ? input.Next<std::string>() : usual; };
        const std::string life = Guid::NewText();
        const PendingPvpReward kill{text(sound.victim), text(sound.attacker), text(life), text("3/1")};
        const SeaPearlJournal::PendingReward pearl{text(life), text(sound.attacker), text("9/1"),
                                                   input.Next<SeaPearlJournal::Point>()};
        WriteDamaged(outbox.PathFor(life), Json::Write(kill), input);
        WriteDamaged(dataFolder.Path() / "sea-pearl-pending-v1.json", R"({"rewards":[)" + Json::Write(pearl) + "]}",
                     input);
        const int64_t window = NpcFleetRules::DragonWindowAt(Clock::UtcNow().UnixSeconds());
        WriteDamaged(dataFolder.Path() / "dragon-defeated-window.txt",
                     std::to_string(input.OneIn(2) ? window : input.Next<int64_t>()), input);
        outbox.Enqueue(sound);

        StartServer();
        PopulateSeas();
        Rejoin("Rauf");
        for (int frame = 0; frame < 6; ++frame) RunFrame(1);
        for (const std::string& exception : TakeExceptions()) Require(false, exception);
        Require(!Files::Exists(outbox.PathFor(sound.operation)), "a sound record is paid whatever lies beside it");
        GameSession::End();
        // As the next start's crash would, so that nothing of this input outlives it.
        captains.clear();
        Http::Reset();
        Http::SetTransport(std::make_shared<FakeHttp>());
        Engine::Shutdown();
        backend.service.Rewind();
        Forget();
    }

private:
    void TestBody() override {}

    /// What the run leaves behind in the fixture: the records of the end, and the start's own warnings.
    void Forget() {
        std::ignore = TakeExceptions();
        http->sent.clear();
        logged.clear();
    }

    const std::string rauf, piri;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each is made once and lives as long as the process; only the first input of each kind pays for the setting up.
    static ServerStart* server = nullptr;
    static ClientStart* client = nullptr;
    Arbitrary input(data, size);
    input.words.insert(input.words.end(), {"en", "ar", "NaN", "1e308", "-1e308", "9999-12-31T23:59:59Z", "0001-01-01"});
    // The two share one engine, which the making of either starts: whichever ran before ends first.
    if (input.ConsumeBool()) {
        if (!server) Engine::Shutdown(), server = new ServerStart();
        server->Run(input);
    } else {
        if (!client) Engine::Shutdown(), client = new ClientStart();
        client->Run(input);
    }
    return 0;
}
