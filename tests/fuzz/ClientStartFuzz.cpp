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

#include <map>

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

/// A line of the chat history as the game keeps it, with any channel.
struct ChatLine {
    int Channel = 0;
    std::string Sender, Text, Conversation, Time;
    JSON_RECORD(Channel, Sender, Text, Conversation, Time)
};

std::string ChatHistory(Arbitrary& input) {
    const ChatLine line{input.Next<int>(), input.Next<std::string>(), input.Next<std::string>(),
                        input.Next<std::string>(), input.Next<std::string>()};
    return fmt::format(R"({{"Messages":[{}],"Ignored":[""]}})", Json::Write(line));
}

/// The keys of the file in full, made once: they are the same for every input.
struct Keys {
    std::vector<std::string> numbers, texts, savedLayouts, layoutSides;
    std::string chat = "Galeborne.ChatHistory.v1.captain", fleet = "Galeborne.Fleet.v1.captain";

    Keys() {
        for (const char* key : NumberKeys) numbers.push_back(fmt::format("Galeborne.{}", key));
        for (const char* key : TextKeys) texts.push_back(fmt::format("Galeborne.{}", key));
        for (const std::string_view window : UI::HudLayoutPreferences::KnownLayouts) {
            savedLayouts.push_back(UI::HudLayoutPreferences::Key(window, "saved"));
            for (const char* side : {"x", "y", "w", "h"})
                layoutSides.push_back(UI::HudLayoutPreferences::Key(window, side));
        }
    }
};

/// The preferences as a game that ran before would have saved them, an object for each type with its keys in order, in
/// a file that is then damaged. The text is written at once: the store's own saves still run at each sign-in and out.
void WritePreferences(const Files::Path& file, Arbitrary& input) {
    static const Keys keys;
    // What each key holds, as it is written.
    std::map<std::string_view, std::string> integers, floats, texts;
    for (const std::string& key : keys.numbers) {
        if (input.ConsumeBool())
            integers[key] = Json::Write(input.Next<int>());
        else
            floats[key] = Json::Write(input.Next<float>());
    }
    for (const std::string& key : keys.texts) texts[key] = Json::Write(input.Next<std::string>());
    for (size_t window = 0; window < keys.savedLayouts.size(); ++window) {
        integers[keys.savedLayouts[window]] = "1";
        for (size_t side = 0; side < 4; ++side)
            floats[keys.layoutSides[window * 4 + side]] = Json::Write(input.Next<float>());
    }
    texts[keys.chat] = Json::Write(ChatHistory(input));
    texts[keys.fleet] = Json::Write(Json::Write(input.Next<Social::FleetStateData>()));

    std::string text;
    for (const auto& [name, section] : {std::pair{"integers", &integers}, {"floats", &floats}, {"texts", &texts}}) {
        text += fmt::format(R"({}"{}":{{)", text.empty() ? '{' : ',', name);
        // The keys are plain names, which JSON writes as they are.
        for (const auto& [key, value] : *section) {
            if (text.back() != '{') text += ',';
            text += '"';
            text += key;
            text += "\":";
            text += value;
        }
        text += '}';
    }
    WriteDamaged(file, text += '}', input);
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

        // The interface is the dearest part of a run. The input says how many frames it wants, up to a second and a
        // half for the handed-over session's first answers, and in which of them the interface runs; it runs in the
        // last, so that whatever was read is shown. Then up to four keys, each with the interface, as the windows take
        // them. Only the input's very last frame is drawn: the others run all that the windows do but the drawing,
        // and whatever one of them would have drawn, an input that stops there draws.
        const int frames = input.ConsumeIntegralInRange(1, 3), keys = input.ConsumeIntegralInRange(0, 4);
        for (int frame = frames; frame > 0; --frame)
            RunCheckedFrame(0.5, frame == 1 || input.ConsumeBool(), frame == 1 && keys == 0);
        for (int key = keys; key > 0; --key) PressSomeKey(input, key == 1);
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
