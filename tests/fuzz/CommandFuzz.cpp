// Two signed-in captains send the real server any commands in any order. Beside them lies a protected captain who does
// nothing, and to whom nothing may happen.

#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "fuzz/Arbitrary.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/records/FleetRecords.h"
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

class Brawl final : public ServerScenario {
public:
    explicit Brawl(Arbitrary& input) : input(input) {
        Enlist("Seyirci", {Map, 174, 170, false});
        backend.Operate({"set-level", "Seyirci", "9"});
        bystander = &Rejoin("Seyirci");
        for (Rogue& rogue : rogues) {
            const std::string token = Enlist(rogue.name, {Map, 176, 174}).AccessToken;
            for (const char* item : {"iron", "healing", "green_map"})
                backend.Operate({"grant", rogue.name, item, "99"});
            if (input.ConsumeBool()) FoundFleet(rogue.name, token);
            rogue.session = &Rejoin(rogue.name);
            input.words.push_back(rogue.name);
        }
        Await(ShipOf(*rogues[1].session).ServerTakeDamage(24'000, nullptr, nullptr, false));
        MoorPirate(*bystander);
        Join("Dost");
        input.words.insert(input.words.end(), {"Seyirci", PlayerId("Seyirci"), Map, "5/2", "6/1"});
    }

    void Play() {
        const std::string before = BystandersLot();
        bystander->Send(CmdSendChat{static_cast<int>(Social::ChatChannel::Private), Secret, "Dost"});
        while (!input.IsSpent()) {
            Act(input.Pick(rogues));
            // Mostly long enough for the command gate; at times long enough for a countdown.
            if (!input.OneIn(4)) RunFrame(input.OneIn(16) ? 6 : 0.3);
            Inspect();
        }
        ReleaseAnswers();
        RunFor(0.5);
        Inspect();
        Require(bystander->IsActive() && BystandersLot() == before, "nobody moves, hurts or spends for another");
    }

private:
    struct Rogue {
        std::string name;
        ScriptedCaptain* session = nullptr;
    };

    void TestBody() override {}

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
        const int tower = input.ConsumeIntegralInRange(0, Layout::TowerCount - 1);
        const Vec2 island = Layout::CenterForMap(Map);
        ship->Teleport(Vec3(island.x, 0, island.y) + Math::Flat(Layout::Sites[tower]) * Layout::Scale, {});
        rogue.Send(CmdTowerBroadside{Map, input.OneIn(4) ? input.Next<int>() : tower, input.Next<int>(), true});
    }

    void Act(Rogue& rogue) {
        if (!rogue.session->IsActive() || input.OneIn(64)) {
            Kill(*rogue.session);
            rogue.session = &Connect(rogue.name, {.initialize = !input.OneIn(4)});
            for (int frame = 0; frame < 12 && rogue.session->ShipId() == 0; ++frame) RunFrame(0.2);
        }
        if (input.OneIn(32)) input.ConsumeBool() ? HoldAnswers("/api/") : ReleaseAnswers();

        if (input.OneIn(100)) return StormTower(*rogue.session);

        input.ids = {0};
        for (const auto* object : Scene::All<Net::Networked>()) input.ids.push_back(object->NetworkId());
        if (input.OneIn(64)) return rogue.session->SendFrame(input.ConsumeBytes<uint8_t>(input.Next<uint8_t>()));
        const Net::NetId ship = input.OneIn(32) ? input.Next<Net::NetId>() : rogue.session->ShipId();
        rogue.session->SendFrame(Net::CallFrame(Net::Frame::Command, ship, input.Call(AvatarProtocol::Commands{})));
    }

    void Inspect() {
        for (const std::string& exception : TakeExceptions()) Require(false, exception);
        for (const Rogue& rogue : rogues) {
            Require(rogue.session->Failure().empty(), rogue.session->Failure());
            for (const TargetChat& line : rogue.session->All<TargetChat>())
                Require(line.text != Secret, "nobody reads for another");
            rogue.session->ForgetReceived();
        }
        std::set<std::string> accounts;
        for (const auto* ship : Scene::All<NetworkPlayerAvatar>()) {
            Require(!ship->IsServer() || accounts.insert(ship->PlayerId()).second, "no account has two ships");
            Require(Math::IsFinite(ship->Owner().Position()), "a ship is somewhere");
        }
        Require(Net::Server::SpawnedCount() < 100 && Http::InFlight() < 500, "nothing grows without bound");
    }

    std::string BystandersLot() {
        using namespace BackendRequest;
        const NetworkPlayerAvatar& ship = ShipOf(*bystander);
        const Vec3 position = ship.Owner().Position();
        std::string lot = fmt::format("{} {} {} {}", ship.MapId(), position.x, position.z, ship.NormalizedHealth());
        for (const char* record : {"economy", "inventory", "upgrades", "crew", "pvp", "bonus-map"})
            lot += backend.Answer(AsServer(Get(fmt::format("/api/server/{}/{}", record, PlayerId("Seyirci"))))).body;
        return lot;
    }

    Arbitrary& input;
    ScriptedCaptain* bystander = nullptr;
    std::array<Rogue, 2> rogues{{{"Rauf"}, {"Mara"}}};
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arbitrary input(data, size);
    Brawl(input).Play();
    return 0;
}
