// Four signed-in captains send the real server any commands in any order: two of them in fleets, and two of them all
// but sunk. Beside them lies a protected captain who does nothing, and to whom nothing may happen.
// The server, the backend and the captains are made once, and each input plays on where the last one stopped: a captain
// whose connection is gone connects again, answers held back are let go, and after every input the bystander must have
// what he had at the start. He whispers to a friend when the input says so.

#define GALEBORNE_FUZZ_KEEPS_ITS_WORLD

#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "fuzz/Arbitrary.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/records/FleetRecords.h"
#include "online/session/GaleborneNetworkAuthenticator.h"
#include "social/rules/ChatChannel.h"
#include "support/ServerScenario.h"
#include "world/rules/FleetIslandLayout.h"

using namespace Galeborne;
using namespace Galeborne::Online;
using namespace Galeborne::Testing;

namespace {

/// Open to duels, with a fleet island.
const std::string Map = "5/1";
const std::string Secret = "the bystander's whisper";
/// Inputs after which the server's events are let go.
constexpr int EventsKeptFor = 256;

class Brawl final : public ServerScenario {
public:
    Brawl() {
        Enlist("Seyirci", {Map, 174, 170, false});
        backend.Operate({"set-level", "Seyirci", "9"});
        bystander = &Rejoin("Seyirci");
        for (Rogue& rogue : rogues) {
            const std::string token = Enlist(rogue.name, {Map, 176, 174}).AccessToken;
            // Enough for every shot of a long run, so that no input finds the hold empty.
            for (const char* item : {"iron", "healing", "green_map"})
                backend.Operate({"grant", rogue.name, item, "1000000"});
            if (rogue.inFleet) FoundFleet(rogue.name, token);
            rogue.session = &Rejoin(rogue.name);
        }
        // Sinking ships too, with a fleet and without.
        for (const Rogue& hurt : {rogues[1], rogues[3]})
            Await(ShipOf(*hurt.session).ServerTakeDamage(24'000, nullptr, nullptr, false));
        MoorPirate(*bystander);
        friendOfBystander = &Join("Dost");
        // From here on only what a rogue hears is looked at, as it arrives.
        for (ScriptedCaptain* quiet : {bystander, friendOfBystander}) quiet->SetRecording(false);
        for (Rogue& rogue : rogues) Overhear(*rogue.session);
        bystandersShip = ShipsLot();
        backend.service.Transact([&](LocalBackend::Context& context) {
            bystandersLot = BystandersLot(context);
            changesBefore = context.database.TotalChanges();
        });
    }

    void Play(Arbitrary& story) {
        input = &story;
        Begin();
        while (!input->IsSpent()) {
            if (input->OneIn(8))
                bystander->Send(CmdSendChat{static_cast<int>(Social::ChatChannel::Private), Secret, "Dost"});
            Act(input->Pick(rogues));
            // Only a frame brings news, so a command sent without one is looked into after the next.
            if (input->OneIn(4)) continue;
            // Mostly long enough for the command gate; at times long enough for a countdown.
            RunFrame(input->OneIn(16) ? 6 : 0.3);
            Inspect();
        }
        ReleaseAnswers();
        RunFrame();
        Inspect();
        Require(bystander->IsActive() && ShipsLot() == bystandersShip && !BystanderChanged(),
                "nobody moves, hurts or spends for another");
    }

private:
    struct Rogue {
        std::string name;
        /// Of any two, one may have a fleet, both or neither.
        bool inFleet;
        ScriptedCaptain* session = nullptr;
    };

    void TestBody() override {}

    /// What each input begins with besides the world: the names it may use, and the rows written so far.
    void Begin() {
        input->words.insert(input->words.end(), {"Seyirci", PlayerId("Seyirci"), Map, "5/2", "6/1"});
        for (const Rogue& rogue : rogues) input->words.push_back(rogue.name);
        // The last input's requests and log lines go, so that memory stays flat.
        http->sent.clear();
        logged.clear();
        // Nothing reads the server's events back, and a table that grew for the whole run would make every further
        // event dearer to write.
        if (++inputs % EventsKeptFor == 0)
            backend.service.Transact(
                [](LocalBackend::Context& context) { context.database.Execute("DELETE FROM audit_events"); });
    }

    void FoundFleet(const std::string& name, const std::string& token) {
        using namespace BackendRequest;
        for (const char* currency : {"gold", "pearls"}) backend.Operate({"grant", name, currency, "1000000"});
        const auto answer = backend.Answer(WithBearer(Post("/api/fleets", FleetCreateBody{"1", name, name}), token));
        Require(answer.IsSuccess(), answer.body);
    }

    /// Chance alone would never bring a ship within range of a tower and name that tower.
    void StormTower(ScriptedCaptain& rogue) {
        auto* ship = Net::Server::Find<NetworkPlayerAvatar>(rogue.ShipId());
        if (!ship) return;
        using Layout = World::FleetIslandLayout;
        const int tower = input->ConsumeIntegralInRange(0, Layout::TowerCount - 1);
        const Vec2 island = Layout::CenterForMap(Map);
        ship->Teleport(Vec3(island.x, 0, island.y) + Math::Flat(Layout::Sites[tower]) * Layout::Scale, {});
        rogue.Send(CmdTowerBroadside{Map, input->OneIn(4) ? input->Next<int>() : tower, input->Next<int>(), true});
    }

    void Act(Rogue& rogue) {
        if (!rogue.session->IsActive() || input->OneIn(64)) Reconnect(rogue, {.initialize = !input->OneIn(4)});
        if (input->OneIn(32)) input->ConsumeBool() ? HoldAnswers("/api/") : ReleaseAnswers();

        if (input->OneIn(100)) return StormTower(*rogue.session);

        input->ids = {0};
        for (const auto* object : Scene::Each<Net::Networked>()) input->ids.push_back(object->NetworkId());
        if (input->OneIn(64)) return rogue.session->SendFrame(input->ConsumeBytes<uint8_t>(input->Next<uint8_t>()));
        const Net::NetId ship = input->OneIn(32) ? input->Next<Net::NetId>() : rogue.session->ShipId();
        rogue.session->SendFrame(Net::CallFrame(Net::Frame::Command, ship, input->Call(AvatarProtocol::Commands{})));
    }

    /// The rogue's process dies and he starts again, in the engine's own frames: longer ones would also run every other
    /// captain's polls for nothing. But while the server takes his older connection over, it waits first for that one's
    /// last answer to leave and then for its end, and frames in between would bring the newcomer nothing.
    void Reconnect(Rogue& rogue, CaptainOptions options) {
        // What went wrong for him goes with him.
        Inspect();
        const Handle<NetworkPlayerAvatar> older(Net::Server::Find<NetworkPlayerAvatar>(rogue.session->ShipId()));
        const bool olderWasLeft = older && older->IsAwaitingSessionResume();
        Kill(*rogue.session);
        options.record = false;
        rogue.session = &Connect(rogue.name, std::move(options));
        Overhear(*rogue.session);
        // Knocks at once rather than in the first frame, which would otherwise pass with nothing to answer.
        rogue.session->Update();

        constexpr double Takeover[] = {GaleborneNetworkAuthenticator::TakeoverLinger,
                                       GaleborneNetworkAuthenticator::TakeoverSettle};
        // None until the takeover begins, then the next of its waits.
        int wait = -1;
        for (double waited = 0; rogue.session->ShipId() == 0 && waited < 2.4;) {
            // The older ship is left at sea as soon as the server has found whose the newcomer is.
            if (wait < 0 && older && !olderWasLeft && older->IsAwaitingSessionResume()) wait = 0;
            const double frame = wait >= 0 && wait < std::ssize(Takeover) ? Takeover[wait++] : FrameSeconds;
            RunFrame(frame);
            waited += frame;
        }
    }

    void Inspect() {
        for (const std::string& exception : TakeExceptions()) Require(false, exception);
        for (const Rogue& rogue : rogues) Require(rogue.session->Failure().empty(), rogue.session->Failure());
        // A handful of ships, which a list compares more cheaply than a set of copied names.
        shipsAccounts.clear();
        for (const auto* ship : Scene::Each<NetworkPlayerAvatar>()) {
            if (ship->IsServer()) {
                Require(std::ranges::find(shipsAccounts, ship->PlayerId()) == shipsAccounts.end(),
                        "no account has two ships");
                shipsAccounts.push_back(ship->PlayerId());
            }
            Require(Math::IsFinite(ship->Owner().Position()), "a ship is somewhere");
        }
        Require(Net::Server::SpawnedCount() < 100 && Http::InFlight() < 500, "nothing grows without bound");
    }

    /// Keeping every reply and broadcast of five captains would cost more than looking at the few that matter.
    static void Overhear(ScriptedCaptain& rogue) {
        rogue.SetRecording(false);
        rogue.onReply = [](const ScriptedCaptain::Reply& reply) {
            if (const auto* line = std::get_if<TargetChat>(&reply))
                Require(line->text != Secret, "nobody reads for another");
        };
    }

    /// Where the bystander's ship is, and how it fares.
    [[nodiscard]] std::string ShipsLot() const {
        const NetworkPlayerAvatar& ship = ShipOf(*bystander);
        const Vec3 position = ship.Owner().Position();
        return fmt::format("{} {} {} {}", ship.MapId(), position.x, position.z, ship.NormalizedHealth());
    }

    /// Whether what the backend keeps of the bystander, as it is stored, is other than at the start: his wallet, goods,
    /// upgrades, crew, PvP and bonus run. Reading all of it costs far more than counting the rows written so far, and
    /// nothing changes without a write.
    bool BystanderChanged() {
        bool changed = false;
        backend.service.Transact([&](LocalBackend::Context& context) {
            const int64_t changes = context.database.TotalChanges();
            if (std::exchange(changesBefore, changes) != changes) changed = BystandersLot(context) != bystandersLot;
        });
        return changed;
    }

    [[nodiscard]] std::string BystandersLot(LocalBackend::Context& context) const {
        using LocalBackend::Rows;
        const int64_t captain = accounts.at("Seyirci").PublicAccountId;
        std::string lot;
        for (Rows rows = context.database.Query(
                 "SELECT gold || ' ' || pearls || ' ' || experience || ' ' || level FROM wallets WHERE captain = ?",
                 captain);
             rows.Next();)
            lot += rows.Text(0);
        // One by one: a list of kinds to look for would have the database build a table of them for every reading.
        for (const std::string_view kind : {"bonus_run", "crew", "inventory", "pvp", "upgrades"})
            if (const auto json =
                    context.database.Text("SELECT json FROM documents WHERE captain = ? AND kind = ?", captain, kind))
                lot += fmt::format("{}{}", kind, *json);
        return lot;
    }

    Arbitrary* input = nullptr;
    ScriptedCaptain* bystander = nullptr;
    ScriptedCaptain* friendOfBystander = nullptr;
    std::array<Rogue, 4> rogues{{{"Rauf", true}, {"Mara", false}, {"Kaya", false}, {"Deniz", true}}};
    std::string bystandersLot;
    std::string bystandersShip;
    std::vector<std::string_view> shipsAccounts;
    int64_t changesBefore = 0;
    int64_t inputs = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Lives as long as the process, whose end is the server's end.
    static Brawl& brawl = *new Brawl;
    Arbitrary input(data, size);
    brawl.Play(input);
    return 0;
}
