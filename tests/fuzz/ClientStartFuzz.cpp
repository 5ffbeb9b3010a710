// The client starts on a data folder whose preferences are damaged, or well-formed and absurd, and with a session
// file from a launcher that may be as bad.
// The client is made once. For each input its last captain signs out, the files are written afresh, the preferences,
// settings and login screen are read again as a start reads them, and the login screen hands the session over. Then
// the frames and keys of the input run, with everything that follows the account reading what it keeps.

#define GALEBORNE_FUZZ_KEEPS_ITS_WORLD
#define GALEBORNE_FUZZ_WRITES_FILES

#include "engine/io/Preferences.h"
#include "fuzz/DamagedFiles.h"
#include "fuzz/FuzzedClient.h"
#include "online/backend/GameSession.h"
#include "online/session/OnlineFlowBootstrap.h"
#include "social/rules/FleetStateData.h"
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

std::string ChatHistory(Arbitrary& input) {
    const Json::Members line = {{"Channel", Json::ToValue(input.Next<int>())},
                                {"Sender", {input.Next<std::string>()}},
                                {"Text", {input.Next<std::string>()}},
                                {"Conversation", {input.Next<std::string>()}},
                                {"Time", {input.Next<std::string>()}}};
    return fmt::format(R"({{"Messages":[{}],"Ignored":[""]}})", Json::Value{line}.ToString());
}

/// Fills the preferences, as a game that ran before would have left them, and damages the file they were saved in.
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
    ClientStart() : FuzzedClient({"galeborne", "-session-file=" + SessionFile().string()}) {
        http->responder = TestBackend::Down;
    }

    void Run(Arbitrary& input) {
        // The last captain's client ends: he signs out, and whatever follows the account lets go of him.
        GameSession::End();
        RunCheckedFrame(FrameSeconds, false);
        Clock::UseManualTime(DateTime::FromCivil(2026, 3, 11, 9, 30));
        EmptyFolder(dataFolder.Path());
        Forget();

        // What a start reads first: the preferences, and the settings in them.
        const Files::Path preferences = dataFolder.Path() / "preferences.json";
        Preferences::Open(preferences);
        WritePreferences(preferences, input);
        Preferences::Open(preferences);
        UI::GameSettings::Load();
        const Json::Members session = {{"playerId", {"captain"}},
                                       {"nickname", {input.Next<std::string>()}},
                                       {"accessToken", {"token" + input.Next<std::string>()}},
                                       {"accountCreatedAt", {input.Next<std::string>()}}};
        WriteDamaged(SessionFile(), Json::Value{session}.ToString(), input);
        // The login screen reads what it remembers of the last sign-in, and the launcher's session, as it is made.
        if (Entity* flow = Scene::Find("OnlineFlow")) flow->DestroyNow();
        OnlineFlowBootstrap::Start();

        // Painting the whole interface is the dearest part of a run. The input says how many frames it wants, up to a
        // second and a half for the handed-over session's first answers, and which of them are painted; the last one
        // always is, so that whatever was read is drawn. Then up to four keys, each painted, as the windows take them.
        for (int frame = input.ConsumeIntegralInRange(1, 3); frame > 0; --frame)
            RunCheckedFrame(0.5, frame == 1 || input.ConsumeBool());
        for (int key = input.ConsumeIntegralInRange(0, 4); key > 0; --key) PressSomeKey(input);
    }

private:
    /// What the run leaves behind in the fixture: the records of the end, and the start's own warnings.
    void Forget() {
        std::ignore = TakeExceptions();
        http->sent.clear();
        logged.clear();
    }

    /// Where a launcher would leave the session file.
    static Files::Path SessionFile() {
        static const TemporaryFolder launcher;
        return launcher.Path() / "session.json";
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunStart<ClientStart>(data, size);
    return 0;
}
