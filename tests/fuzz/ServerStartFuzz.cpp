// The server starts on a data folder whose files are damaged, or well-formed and absurd: its PvP reward outbox, the
// pearl rewards still to pay and the record of the dragon's defeat.
// The server, its backend and a captain at sea are made once. What reads those files starts again for each input, as
// it would in a new process: the outbox and the pearl world are made anew, and the clock has moved into a dragon
// window of its own, whose record the server reads as the window opens. The backend is rewound after each input.

#define GALEBORNE_FUZZ_KEEPS_ITS_WORLD
#define GALEBORNE_FUZZ_WRITES_FILES

#include "engine/core/Guid.h"
#include "fuzz/DamagedFiles.h"
#include "online/backend/GameSession.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/PvpRewardOutbox.h"
#include "online/session/PvpRewardOutboxStore.h"
#include "online/session/SeaPearlJournal.h"
#include "online/session/SeaPearlWorld.h"
#include "online/session/rules/NpcFleetRules.h"
#include "support/ServerScenario.h"

using namespace Galeborne;
using namespace Galeborne::Online;
using namespace Galeborne::Testing;

namespace {

const DateTime FirstStart = DateTime::FromCivil(2026, 3, 11, 9, 30);
constexpr int64_t DragonWindowSeconds = 7200;
constexpr int DragonWindows = 8;
constexpr std::string_view OutboxFolder = "server-pvp-outbox", PearlJournal = "sea-pearl-pending-v1.json",
                           DragonRecord = "dragon-defeated-window.txt";

class ServerStart final : public ServerScenario {
public:
    ServerStart() : rauf(Enlist("Rauf", {"9/1"}).PlayerId), piri(Enlist("Piri").PlayerId) {
        PopulateSeas();
        Rejoin("Rauf");
        // The readers of a start live on an entity of their own, so that each input can end them at once.
        for (Component* reader :
             std::initializer_list<Component*>{Scene::First<PvpRewardOutbox>(), Scene::First<SeaPearlWorld>()})
            reader->Destroy();
        RunFrame();
        backend.service.Keep();
    }

    void Run(Arbitrary& input) {
        EmptyFolder(dataFolder.Path(), {OutboxFolder, PearlJournal, DragonRecord});
        input.words.insert(input.words.end(), {rauf, Guid::NewText()});
        EnterDragonWindow(input.ConsumeIntegralInRange(0, DragonWindows - 1));
        WriteFiles(input);

        Entity& start = Scene::Create("Start");
        start.Add<PvpRewardOutbox>();
        start.Add<SeaPearlWorld>();
        // Two and a half seconds: the first sending of each record and its answer, the next poll of the outbox two
        // seconds after the first, which passes over a record waiting out its backoff, and a refused pearl's retry a
        // second after its answer. Every second more only brought Rauf's own polls of the backend, which no input
        // changes; each frame still makes the most of game time that a frame may, and is long enough for the dragon to
        // decide again. No input changes what the pirates of Rauf's sea do, so they sail in the first of these frames
        // only: their code still runs for every input, and the dragon, whose window and record the input chose, sails
        // in all three.
        RunFrame(0.5);
        MoorPirates(true);
        for (const double seconds : {0.75, 1.25}) RunFrame(seconds);
        MoorPirates(false);
        for (const std::string& exception : TakeExceptions()) Require(false, exception);
        Require(!Files::Exists(outbox.PathFor(sound.operation)), "a sound record is paid whatever lies beside it");

        // As the next process would find it: neither reader, and the backend as it was.
        start.DestroyNow();
        backend.service.Rewind();
        Forget();
    }

private:
    void TestBody() override {}

    static void MoorPirates(bool moored) {
        for (NetworkNpcAvatar* ship : Scene::All<NetworkNpcAvatar>())
            if (!ship->IsDragon()) ship->SetEnabled(!moored);
    }

    /// The server reads the dragon's record once a window, so each input's start lies in a window that the last one's
    /// did not: the one the input chose, or else as many windows later again.
    void EnterDragonWindow(int chosen) {
        int64_t window = NpcFleetRules::DragonWindowAt(FirstStart.UnixSeconds()) + chosen;
        if (window == dragonWindow) window += DragonWindows;
        dragonWindow = window;
        Clock::UseManualTime(DateTime::FromUnixSeconds(window * DragonWindowSeconds + 60));
    }

    void WriteFiles(Arbitrary& input) {
        sound = {rauf, piri, Guid::NewText(), "3/1"};
        const auto text = [&](const std::string& usual) { return input.OneIn(4) ? input.Next<std::string>() : usual; };
        const std::string life = Guid::NewText();
        const PendingPvpReward kill{text(sound.victim), text(sound.attacker), text(life), text("3/1")};
        const SeaPearlJournal::PendingReward pearl{text(life), text(sound.attacker), text("9/1"),
                                                   input.Next<SeaPearlJournal::Point>()};
        WriteDamaged(outbox.PathFor(life), Json::Write(kill), input);
        WriteDamaged(dataFolder.Path() / PearlJournal, R"({"rewards":[)" + Json::Write(pearl) + "]}", input);
        WriteDamaged(dataFolder.Path() / DragonRecord,
                     std::to_string(input.OneIn(2) ? dragonWindow : input.Next<int64_t>()), input);
        // As the outbox would have queued it, and as plainly as the rest: the same record of every input.
        WritePlainly(outbox.PathFor(sound.operation), Json::Write(sound));
    }

    /// What the run leaves behind in the fixture: the records of the end, and the start's own warnings.
    void Forget() {
        std::ignore = TakeExceptions();
        http->sent.clear();
        logged.clear();
    }

    const std::string rauf, piri;
    /// The fixture's own view of the outbox's folder, which stays from one input to the next.
    const PvpRewardOutboxStore outbox{dataFolder.Path() / OutboxFolder};
    PendingPvpReward sound;
    int64_t dragonWindow = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunStart<ServerStart>(data, size);
    return 0;
}
