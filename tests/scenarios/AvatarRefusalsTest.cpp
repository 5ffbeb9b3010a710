#include "combat/rules/CombatTypes.h"
#include "engine/core/Guid.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "local_backend/Captain.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/avatar/rules/SalvoRules.h"
#include "online/backend/BackendResults.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/backend/records/QuestRecords.h"
#include "online/session/NetworkNpcAvatar.h"
#include "support/ServerScenario.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/NpcArchetype.h"

#include <limits>

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;
using World::NpcArchetype;

constexpr int Basic = static_cast<int>(Combat::AmmunitionType::Basic);
constexpr int Healing = static_cast<int>(Combat::AmmunitionType::Healing);

/// Open water near the eastern border of a map where captains may fight.
constexpr Vec3 Gunner{160, 0.52f, 174};

/// What befalls the ships of a broadside while the backend takes the shot out of the hold.
template <class Target>
using Meanwhile = std::function<void(ScriptedCaptain& gunner, Target& target)>;

class AvatarRefusals : public Testing::ServerScenario {
protected:
    ScriptedCaptain& JoinGunner() {
        ScriptedCaptain& gunner = Join(fmt::format("Topcu{}", ++crews), {"3/1", Gunner.x, Gunner.z});
        ShipOf(gunner).Teleport(Gunner, {});
        return gunner;
    }

    void Hurt(const ScriptedCaptain& captain, float amount) {
        Await(ShipOf(captain).ServerTakeDamage(amount, nullptr, nullptr, false));
    }

    /// Long enough for a sunk ship to be allowed back.
    void Respawn(ScriptedCaptain& captain) {
        Hurt(captain, 1e9f);
        RunFor(5.1);
        Do(captain, CmdRequestRespawn{});
    }

    /// Fires once with the consumption's answer held back until `meanwhile` has happened.
    template <class Command>
    void FireAndWait(ScriptedCaptain& gunner, const Command& command, const std::function<void()>& meanwhile) {
        HoldAnswers("/inventory/consume");
        gunner.Send(command);
        RunFor(0.5);
        meanwhile();
        ReleaseAnswers();
        RunFor(1);
    }

    int Kills(const ScriptedCaptain& captain) {
        int kills = -1;
        backend.service.Transact([&](LocalBackend::Context& context) {
            kills = LocalBackend::Captain::ByPlayerId(context, ShipOf(captain).PlayerId())->Load<NpcStats>().totalKills;
        });
        return kills;
    }

    int crews = 0;
};

TEST_F(AvatarRefusals, ABroadsideAtAPirateLandsOnlyInRangeAndOnTheShipsThatWereThere) {
    const Meanwhile<NetworkNpcAvatar> calm = [](auto&, auto&) {};
    const std::tuple<std::string_view, float, Meanwhile<NetworkNpcAvatar>, bool> cases[] = {
        {"at the edge of range", 13, calm, true},
        {"just beyond it", 13.01f, calm, false},
        {"the pirate sinks", 5, [](auto& gunner, auto& pirate) { pirate.ServerTakeDamage(1e9f, &ShipOf(gunner)); },
         false},
        {"the pirate has sunk and come back", 5,
         [](auto&, auto& pirate) {
             pirate.Configure(pirate.MapId(), "Korsan", NpcArchetype::Pirate, pirate.Owner().Position());
         },
         false},
        {"the gunner sinks", 5, [this](auto& gunner, auto&) { Hurt(gunner, 1e9f); }, false},
        {"the gunner has sunk and come back", 5, [this](auto& gunner, auto&) { Respawn(gunner); }, false},
        {"the gunner's connection closes", 5, [](auto& gunner, auto&) { gunner.Disconnect(); }, false},
    };
    for (const auto& [what, distance, meanwhile, lands] : cases) {
        ScriptedCaptain& gunner = JoinGunner();
        NetworkNpcAvatar& pirate = MoorPirate(gunner);
        pirate.Teleport(Gunner + Vec3(distance, 0, 0), {});
        const int consumed = http->Count("/inventory/consume");

        float before = 0;
        FireAndWait(gunner, CmdRequestNpcBroadside{pirate.NetworkId(), Basic, false}, [&] {
            meanwhile(gunner, pirate);
            before = pirate.NormalizedHealth();
        });
        const bool landed = gunner.Count<TargetBroadsideResult>() > 0 || pirate.NormalizedHealth() < before;
        EXPECT_EQ(landed, lands) << what;
        EXPECT_EQ(http->Count("/inventory/consume") - consumed, distance <= 13 ? 1 : 0) << what;
    }
}

TEST_F(AvatarRefusals, ABroadsideAtACaptainLandsOnlyInRangeAndOnTheShipsThatWereThere) {
    const Meanwhile<ScriptedCaptain> calm = [](auto&, auto&) {};
    const std::tuple<std::string_view, float, Meanwhile<ScriptedCaptain>, bool> cases[] = {
        {"at the edge of range", 13, calm, true},
        {"just beyond it", 13.01f, calm, false},
        {"the target sinks", 12, [this](auto&, auto& target) { Hurt(target, 1e9f); }, false},
        {"the target sails on to the next map", 12, [this](auto&, auto& target) { Do(target, CmdChangeMap{"3/2"}); },
         false},
        {"the target has sunk and come back", 12, [this](auto&, auto& target) { Respawn(target); }, false},
        {"the gunner has sunk and come back", 12, [this](auto& gunner, auto&) { Respawn(gunner); }, false},
        {"the gunner's connection closes", 12, [](auto& gunner, auto&) { gunner.Disconnect(); }, false},
    };
    for (const auto& [what, distance, meanwhile, lands] : cases) {
        ScriptedCaptain& gunner = JoinGunner();
        ScriptedCaptain& target = Join(fmt::format("Hedef{}", crews), {"3/1", Gunner.x + 10, Gunner.z});
        ShipOf(target).Teleport(Gunner + Vec3(distance, 0, 0), {});
        const int consumed = http->Count("/inventory/consume");

        float before = 0;
        FireAndWait(gunner, CmdRequestBroadside{target.ShipId(), Basic, false}, [&] {
            meanwhile(gunner, target);
            before = ShipOf(target).NormalizedHealth();
        });
        const bool landed = gunner.Count<TargetBroadsideResult>() > 0 || ShipOf(target).NormalizedHealth() < before;
        EXPECT_EQ(landed, lands) << what;
        EXPECT_EQ(http->Count("/inventory/consume") - consumed, distance <= 13 ? 1 : 0) << what;
    }
}

TEST_F(AvatarRefusals, OnlyTheFinalBlowAtAShipOtherThanTheDragonIsCountedAsAKill) {
    const ScriptedCaptain& killer = JoinGunner();
    const ScriptedCaptain& helper = JoinGunner();
    for (const NpcArchetype type : {NpcArchetype::Pirate, NpcArchetype::Dragon}) {
        NetworkNpcAvatar& ship = MoorPirate(killer, type);
        const float health = ship.Synchronised().maximumHealth;
        ship.ServerTakeDamage(health / 2, &ShipOf(helper));
        ship.ServerTakeDamage(health, &ShipOf(killer));
    }
    RunFor(2);
    EXPECT_EQ(Kills(killer), 1);
    EXPECT_EQ(Kills(helper), 0);
    EXPECT_EQ(killer.Count<TargetGrantNpcReward>(), 2);
}

TEST_F(AvatarRefusals, EveryCommandThatComesTooSoonOrMakesNoSenseCounts) {
    ScriptedCaptain& rauf = JoinGunner();
    const auto twice = [](auto command) {
        return [command](ScriptedCaptain& captain) {
            captain.Send(command);
            captain.Send(command);
        };
    };
    const auto once = [](auto command) { return [command](ScriptedCaptain& captain) { captain.Send(command); }; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<std::string_view, std::function<void(ScriptedCaptain&)>> cases[] = {
        {"cebe_spam", twice(CmdSetCebeActive{true})},
        {"design_spam", twice(CmdSetShipDesign{"elit1"})},
        {"upgrade_refresh_spam", twice(CmdRefreshUpgrades{})},
        {"respawn_spam", twice(CmdRequestRespawn{})},
        {"map_spam", twice(CmdChangeMap{"3/2"})},
        {"player_attack_spam", twice(CmdRequestBroadside{0, Basic, false})},
        {"npc_attack_spam", twice(CmdRequestNpcBroadside{0, Basic, false})},
        {"tower_attack_spam",
         [](ScriptedCaptain& captain) {
             captain.Send(CmdRequestNpcBroadside{0, Basic, false});
             captain.Send(CmdTowerBroadside{"3/1", 0, Basic, false});
         }},
        {"boarding_spam", twice(CmdRequestBoarding{0})},
        {"quest_refresh_spam", twice(CmdRefreshQuest{})},
        {"fleet_refresh_spam", twice(CmdRefreshFleet{})},
        {"movement_spam",
         [](ScriptedCaptain& captain) {
             for (int i = 0; i < 20; ++i) captain.Send(CmdSetDestination{Gunner});
         }},
        {"invalid_ammunition", once(CmdRequestBroadside{0, 6, false})},
        {"invalid_ammunition", once(CmdRequestNpcBroadside{0, -1, false})},
        {"invalid_position", once(CmdSetDestination{{nan, 0, 0}})},
        {"invalid_ship_design", once(CmdSetShipDesign{"sandal"})},
        {"invalid_map", once(CmdChangeMap{"10/1"})},
    };
    for (const auto& [category, send] : cases) {
        const std::string line = fmt::format("category={} ", category);
        const int before = CountLogged(line);
        send(rauf);
        // Long enough for the score to fall back and the next line to be written.
        RunFor(8);
        EXPECT_EQ(CountLogged(line) - before, 1) << category;
    }
    EXPECT_TRUE(rauf.IsActive());
}

TEST_F(AvatarRefusals, NoShotIsPaidForThatCouldNotLand) {
    enum class At { Himself, Captain, Pirate };
    using Before = std::function<void(ScriptedCaptain & gunner, ScriptedCaptain & captain, NetworkNpcAvatar & pirate)>;
    const Before calm = [](auto&, auto&, auto&) {};
    const Before gunnerSinks = [this](auto& gunner, auto&, auto&) { Hurt(gunner, 1e9f); };
    const Before stillPaying = [this](auto& gunner, auto&, auto& pirate) {
        HoldAnswers("/inventory/consume");
        gunner.Send(CmdRequestNpcBroadside{pirate.NetworkId(), Basic, false});
        RunFor(3);
    };
    const std::tuple<std::string_view, Before, At> cases[] = {
        {"his own ship", calm, At::Himself},
        {"a sunk captain", [this](auto&, auto& captain, auto&) { Hurt(captain, 1e9f); }, At::Captain},
        {"a captain on the next map", [this](auto&, auto& captain, auto&) { Do(captain, CmdChangeMap{"3/2"}); },
         At::Captain},
        {"a captain, from a sunk ship", gunnerSinks, At::Captain},
        {"a captain, while the last shot is being paid for", stillPaying, At::Captain},
        {"a sunk pirate", [](auto& gunner, auto&, auto& pirate) { pirate.ServerTakeDamage(1e9f, &ShipOf(gunner)); },
         At::Pirate},
        {"a pirate on the next map",
         [](auto&, auto&, auto& pirate) {
             pirate.Configure("3/2", "Korsan", NpcArchetype::Pirate, pirate.Owner().Position());
         },
         At::Pirate},
        {"a pirate, from a sunk ship", gunnerSinks, At::Pirate},
        {"a pirate, while the last shot is being paid for", stillPaying, At::Pirate},
    };
    for (const auto& [what, before, at] : cases) {
        ScriptedCaptain& gunner = JoinGunner();
        ScriptedCaptain& captain = Join(fmt::format("Hedef{}", crews), {"3/1", Gunner.x + 10, Gunner.z});
        NetworkNpcAvatar& pirate = MoorPirate(gunner);
        before(gunner, captain, pirate);
        const int consumed = http->Count("/inventory/consume");

        if (at == At::Pirate)
            gunner.Send(CmdRequestNpcBroadside{pirate.NetworkId(), Basic, false});
        else
            gunner.Send(CmdRequestBroadside{at == At::Captain ? captain.ShipId() : gunner.ShipId(), Basic, false});
        RunFor(1);
        EXPECT_EQ(http->Count("/inventory/consume"), consumed) << what;
        ReleaseAnswers();
        RunFor(1);
    }
}

TEST_F(AvatarRefusals, AHitLandsOnlyOnAShipThatCanTakeItBeforeAndAfterItsCebeIsPaidFor) {
    using Change = std::function<void(ScriptedCaptain & victim, bool& stillValid)>;
    const Change calm = [](auto&, auto&) {};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Hit {
        std::string_view what;
        std::string map = "3/1";
        float amount = 1000;
        bool fromACaptain = false;
        bool fromATower = false;
        Change before;
        Change meanwhile;
        bool lands = false;
        /// Its cebe is paid for only when the hit could land at first.
        bool paid = true;
    };
    const Hit cases[] = {
        {.what = "a fair hit", .before = calm, .meanwhile = calm, .lands = true},
        {.what = "from a captain where captains may fight",
         .fromACaptain = true,
         .before = calm,
         .meanwhile = calm,
         .lands = true},
        {.what = "from a captain in a safe zone",
         .map = "1/1",
         .fromACaptain = true,
         .before = calm,
         .meanwhile = calm,
         .paid = false},
        {.what = "of nothing", .amount = 0, .before = calm, .meanwhile = calm, .paid = false},
        {.what = "of less than nothing", .amount = -5, .before = calm, .meanwhile = calm, .paid = false},
        {.what = "of no number", .amount = nan, .before = calm, .meanwhile = calm, .paid = false},
        {.what = "on a sunk ship",
         .before = [this](auto& victim, auto&) { Hurt(victim, 1e9f); },
         .meanwhile = calm,
         .paid = false},
        {.what = "that its cause no longer allows",
         .before = [](auto&, bool& valid) { valid = false; },
         .meanwhile = calm,
         .paid = false},
        {.what = "whose cause ends meanwhile", .before = calm, .meanwhile = [](auto&, bool& valid) { valid = false; }},
        {.what = "on a ship that sails on meanwhile",
         .before = calm,
         .meanwhile = [this](auto& victim, auto&) { Do(victim, CmdChangeMap{"3/2"}); }},
        {.what = "on a ship that sinks and comes back meanwhile",
         .fromATower = true,
         .before = calm,
         .meanwhile =
             [this](auto& victim, auto&) {
                 Do(victim, CmdSetCebeActive{false});
                 Respawn(victim);
             }},
    };
    for (const Hit& hit : cases) {
        ScriptedCaptain& victim = Join(fmt::format("Kurban{}", ++crews), {hit.map, Gunner.x + 10, Gunner.z});
        ScriptedCaptain& gunner = JoinGunner();
        Do(victim, CmdSetCebeActive{true});
        bool valid = true;
        hit.before(victim, valid);

        HoldAnswers("/inventory/consume");
        const int consumed = http->Count("/inventory/consume");
        const Task<bool> landed = ShipOf(victim).ServerTakeDamage(
            hit.amount, hit.fromACaptain ? &ShipOf(gunner) : nullptr, [&valid] { return valid; }, hit.fromATower);
        RunFor(0.5);
        hit.meanwhile(victim, valid);
        ReleaseAnswers();
        EXPECT_EQ(http->Count("/inventory/consume") - consumed, hit.paid ? 1 : 0) << hit.what;
        EXPECT_EQ(Await(landed), hit.lands) << hit.what;
        // Only a lethal hit between captains earns a reward.
        RunFor(3);
        EXPECT_EQ(gunner.Count<TargetPvpSinkReward>(), 0) << hit.what;
    }
}

TEST_F(AvatarRefusals, BoardingIsAskedForOnlyWhenTheCrewCouldTakeTheShip) {
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/server/crew/")) return std::nullopt;
        return Http::Response{.status = 200, .body = R"({"pirates":40,"officerLevel":3})"};
    };
    using Before = std::function<void(ScriptedCaptain & gunner, NetworkNpcAvatar & pirate)>;
    const Before calm = [](auto&, auto&) {};
    struct Attempt {
        std::string_view what;
        float shotAway = 0.6f;
        float distance = 4;
        NpcArchetype type = NpcArchetype::Pirate;
        Before before;
        bool asked = false;
        /// The captain's connection closes while his crew is read.
        bool leaves = false;
    };
    const Attempt cases[] = {
        {.what = "at 40 % and 4 units", .before = calm, .asked = true},
        {.what = "at 41 %", .shotAway = 0.59f, .before = calm},
        {.what = "from 4.01 units", .distance = 4.01f, .before = calm},
        {.what = "with too small a share",
         .before =
             [this](auto& gunner, auto& pirate) {
                 pirate.Configure(pirate.MapId(), "Korsan", NpcArchetype::Pirate, pirate.Owner().Position());
                 const float health = pirate.Synchronised().maximumHealth;
                 pirate.ServerTakeDamage(health * 0.6f, &ShipOf(JoinGunner()));
                 pirate.ServerTakeDamage(health * 0.049f, &ShipOf(gunner));
             }},
        {.what = "from a sunk ship", .before = [this](auto& gunner, auto&) { Hurt(gunner, 1e9f); }},
        {.what = "of a sunk ship", .shotAway = 1},
        {.what = "of the dragon", .type = NpcArchetype::Dragon, .before = calm},
        {.what = "of a ship already being boarded",
         .before = [](auto&, auto& pirate) { EXPECT_TRUE(pirate.TryBeginBoarding()); }},
        {.what = "by a captain who has left", .before = calm, .leaves = true},
        {.what = "of a ship on another map",
         .before =
             [this](auto& gunner, auto& pirate) {
                 ShipOf(gunner).Teleport({171, Gunner.y, Gunner.z}, {});
                 Do(gunner, CmdChangeMap{"3/2"});
                 ShipOf(gunner).Teleport(pirate.Owner().Position() + Vec3(1, 0, 0), {});
             }},
        {.what = "on a bonus map",
         .before =
             [this](auto& gunner, auto& pirate) {
                 backend.Operate({"grant", gunner.State().captainName, "green_map", "1"});
                 RunFor(3);
                 gunner.Send(CmdEnterBonusMap{"green"});
                 RunFor(6);
                 EXPECT_TRUE(gunner.State().mapId.starts_with("bonus:"));
                 pirate.Configure(gunner.State().mapId, "Korsan", NpcArchetype::Pirate,
                                  ShipOf(gunner).Owner().Position() + Vec3(2, 0, 0));
                 pirate.ServerTakeDamage(pirate.Synchronised().maximumHealth * 0.6f, &ShipOf(gunner));
             }},
    };
    for (const Attempt& attempt : cases) {
        ScriptedCaptain& gunner = JoinGunner();
        NetworkNpcAvatar& pirate = MoorPirate(gunner, attempt.type);
        pirate.Teleport(Gunner + Vec3(attempt.distance, 0, 0), {});
        pirate.ServerTakeDamage(pirate.Synchronised().maximumHealth * attempt.shotAway, &ShipOf(gunner));
        if (attempt.before) attempt.before(gunner, pirate);
        const int asked = http->Count("/boarding/");

        if (attempt.leaves) HoldAnswers("/server/crew/");
        gunner.Send(CmdRequestBoarding{pirate.NetworkId()});
        RunFor(0.5);
        if (attempt.leaves) gunner.Disconnect();
        ReleaseAnswers();
        RunFor(1);
        EXPECT_EQ(http->Count("/boarding/") - asked, attempt.asked ? 1 : 0) << attempt.what;
    }
}

TEST_F(AvatarRefusals, ATowerIsShotOnlyFromWithinReachAndWithWhatItsOwnerAllows) {
    const Vec3 tower = World::FleetTowerState::Position("5/1", 0);
    using Change = std::function<void(ScriptedCaptain & gunner)>;
    struct Shot {
        std::string_view what;
        float distance = 12;
        std::string map = "5/1";
        int ammunition = Basic;
        /// Either may be left out.
        Change before;
        Change meanwhile;
        bool paid = true;
        bool lands = false;
        /// The island belongs to the gunner's fleet, and its tower has this much health.
        std::optional<float> ownTower;
    };
    const float full = World::FleetTowerState::MaximumHealth;
    const Shot cases[] = {
        {.what = "in reach", .lands = true},
        {.what = "out of reach", .distance = 13.1f, .paid = false},
        {.what = "at another map's tower", .map = "5/2", .paid = false},
        {.what = "with no such shot", .ammunition = 9, .paid = false},
        {.what = "with healing shot at nobody's island", .ammunition = Healing, .paid = false},
        {.what = "with healing shot at one's own damaged tower",
         .ammunition = Healing,
         .lands = true,
         .ownTower = full / 2},
        {.what = "with healing shot at one's own sound tower", .ammunition = Healing, .paid = false, .ownTower = full},
        {.what = "with basic shot at one's own tower", .paid = false, .ownTower = full / 2},
        {.what = "from a sunk ship", .before = [this](auto& gunner) { Hurt(gunner, 1e9f); }, .paid = false},
        {.what = "by a ship that sails out of reach meanwhile",
         .meanwhile = [&](auto& gunner) { ShipOf(gunner).Teleport(tower + Vec3(30, 0.52f, 0), {}); }},
        {.what = "by a ship that sinks meanwhile", .meanwhile = [this](auto& gunner) { Hurt(gunner, 1e9f); }},
        {.what = "by a captain who leaves meanwhile", .meanwhile = [](auto& gunner) { gunner.Disconnect(); }},
    };
    for (const Shot& shot : cases) {
        std::vector<float> health(World::FleetTowerState::Count, full);
        health[0] = shot.ownTower.value_or(full);
        World::FleetTowerState::Restore("5/1", shot.ownTower ? "fleet-1" : "", "Filo", "FL", health, 1);
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (!shot.ownTower || !Text::Contains(request.url, "/server/fleets/")) return std::nullopt;
            return Http::Response{.status = 200,
                                  .body = R"({"active":true,"name":"Filo","tag":"FL","fleetId":"fleet-1"})"};
        };
        ScriptedCaptain& gunner = Join(fmt::format("Topcu{}", ++crews), {"5/1", tower.x + 10, tower.z});
        // At the named tower's place, on whichever map that is.
        ShipOf(gunner).Teleport(World::FleetTowerState::Position(shot.map, 0) + Vec3(shot.distance, 0.52f, 0), {});
        backend.Operate({"grant", gunner.State().captainName, "healing", "10"});
        if (shot.before) shot.before(gunner);
        const int consumed = http->Count("/inventory/consume");
        const float before = World::FleetTowerState::Snapshot("5/1")[0];

        FireAndWait(gunner, CmdTowerBroadside{shot.map, 0, shot.ammunition, false}, [&] {
            if (shot.meanwhile) shot.meanwhile(gunner);
        });
        backend.interceptor = nullptr;
        EXPECT_EQ(http->Count("/inventory/consume") - consumed, shot.paid ? 1 : 0) << shot.what;
        EXPECT_EQ(World::FleetTowerState::Snapshot("5/1")[0] != before, shot.lands) << shot.what;
    }
}

TEST_F(AvatarRefusals, CebeSoftensAHitOnlyWhenOneWasPaidAndIsOnlyGivenUpWhenNoneIsLeft) {
    const std::tuple<std::string_view, std::optional<Http::Response>, float, bool> cases[] = {
        {"one in stock", std::nullopt, 900, true},
        {"none left", Http::Response{.status = 200, .body = R"({"cebe":false,"inventory":{}})"}, 1000, false},
        {"the backend fails", Http::Response{.status = 500}, 1000, true},
    };
    for (const auto& [what, answer, taken, keptOn] : cases) {
        ScriptedCaptain& rauf = JoinGunner();
        Do(rauf, CmdSetCebeActive{true});
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (!Text::Contains(request.url, "/inventory/consume")) return std::nullopt;
            return answer;
        };
        Hurt(rauf, 1000);
        backend.interceptor = nullptr;
        EXPECT_FLOAT_EQ(ShipOf(rauf).NormalizedHealth() * 25000, 25000 - taken) << what;

        const int consumed = http->Count("/inventory/consume");
        Hurt(rauf, 1000);
        EXPECT_EQ(http->Count("/inventory/consume") - consumed, keptOn ? 1 : 0) << what;
    }
}

TEST_F(AvatarRefusals, AShipLeftInCombatGoesSoonAfterItSinks) {
    for (const bool sunkFirst : {true, false}) {
        ScriptedCaptain& rauf = JoinGunner();
        const Net::NetId ship = rauf.ShipId();
        Hurt(rauf, 100);
        if (sunkFirst) Hurt(rauf, 1e9f);
        rauf.Disconnect();
        RunFor(1);
        if (!sunkFirst) Hurt(rauf, 1e9f);
        RunFor(2.5);
        EXPECT_FALSE(Net::Server::Find<NetworkPlayerAvatar>(ship)) << sunkFirst;
    }
}

TEST_F(AvatarRefusals, ACaptainSunkByTheSeaIsForgottenByEveryPirate) {
    const std::pair<std::string_view, std::function<void(NetworkPlayerAvatar&)>> cases[] = {
        {"by a pirate", [](NetworkPlayerAvatar& ship) { ship.ServerApplyNpcDamage(1e9f, 0); }},
        {"by the dragon", [](NetworkPlayerAvatar& ship) { ship.ServerApplyDragonDamage(0, true, ship.MapId()); }},
    };
    for (const auto& [what, sink] : cases) {
        ScriptedCaptain& rauf = JoinGunner();
        NetworkNpcAvatar& pirate = MoorPirate(rauf);
        pirate.ServerTakeDamage(100, &ShipOf(rauf));
        sink(ShipOf(rauf));
        RunFor(0.5);
        EXPECT_TRUE(ShipOf(rauf).IsSunk()) << what;
        EXPECT_EQ(pirate.ContributionOf(rauf.ShipId()), 0) << what;
    }
    const ScriptedCaptain& elsewhere = JoinGunner();
    EXPECT_FALSE(Await(ShipOf(elsewhere).ServerApplyDragonDamage(1000, false, "9/1")));
    EXPECT_EQ(ShipOf(elsewhere).NormalizedHealth(), 1);
}

TEST_F(AvatarRefusals, APvpRewardIsToldOnlyWithTheAccountAsTheBackendHasIt) {
    const std::pair<std::string_view, int> cases[] = {{"", 1}, {"/server/pvp/", 0}, {"/server/economy/", 0}};
    for (const auto& [failing, told] : cases) {
        ScriptedCaptain& rauf = JoinGunner();
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (failing.empty() || !Text::Contains(request.url, failing)) return std::nullopt;
            return Http::Response{.status = 500};
        };
        ShipOf(rauf).ServerNotifyPvpReward({.Resolved = true, .BattlePoints = 4});
        RunFor(1);
        backend.interceptor = nullptr;
        EXPECT_EQ(rauf.Count<TargetPvpSinkReward>(), told) << failing;
    }
}

TEST_F(AvatarRefusals, ABoardingMarksOnlyTheShipItTookAndReportsTheCrewThatIsLeft) {
    const std::string won = R"({"success":true,"power":9,"protection":5,"piratesLost":2,"crew":{"pirates":7}})";
    const std::string lost = R"({"success":false,"power":3,"protection":5,"piratesLost":4,"crew":{"pirates":5}})";
    const std::tuple<std::string_view, std::string, bool, bool, int> cases[] = {
        {"won", won, false, true, 7},
        {"lost", lost, false, false, 5},
        {"won while the ship began a new life", won, true, false, 7},
    };
    for (const auto& [what, outcome, reborn, boarded, pirates] : cases) {
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (Text::Contains(request.url, "/server/crew/"))
                return Http::Response{.status = 200, .body = R"({"pirates":40,"officerLevel":3})"};
            if (Text::Contains(request.url, "/boarding/")) return Http::Response{.status = 200, .body = outcome};
            return std::nullopt;
        };
        ScriptedCaptain& gunner = JoinGunner();
        NetworkNpcAvatar& pirate = MoorPirate(gunner);
        pirate.ServerTakeDamage(pirate.Synchronised().maximumHealth * 0.7f, &ShipOf(gunner));

        HoldAnswers("/boarding/");
        gunner.Send(CmdRequestBoarding{pirate.NetworkId()});
        RunFor(0.5);
        if (reborn) pirate.Configure(pirate.MapId(), "Korsan", NpcArchetype::Pirate, pirate.Owner().Position());
        ReleaseAnswers();
        RunFor(1);
        EXPECT_EQ(pirate.IsBoarded(), boarded) << what;
        EXPECT_EQ(gunner.Last<TargetBoardingResult>().crew.pirates, pirates) << what;
    }
    backend.interceptor = nullptr;
}

TEST_F(AvatarRefusals, ARewardReportsItsQuestEventsForACaptainWhoIsStillThere) {
    const std::tuple<std::string_view, NpcArchetype, bool, bool, std::vector<std::string>> cases[] = {
        {"a pirate", NpcArchetype::Pirate, false, false, {"damage 0", "kill 0"}},
        {"the dragon, as an admiral", NpcArchetype::Dragon, false, false, {"damage 4"}},
        {"a pirate whose kill the backend refuses", NpcArchetype::Pirate, false, true, {"damage 0", "kill 0"}},
        {"a pirate, for a captain who has left", NpcArchetype::Pirate, true, false, {}},
    };
    for (const auto& [what, type, leaves, killRefused, expected] : cases) {
        ScriptedCaptain& rauf = JoinGunner();
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (!killRefused || !Text::Contains(request.body, R"("eventType":"kill")")) return std::nullopt;
            return Http::Response{.status = 500};
        };
        const size_t sent = http->sent.size();
        HoldAnswers("/economy/grant");
        ShipOf(rauf).ServerGrantNpcReward(500, 50, type, "3/1", 1000, true, 3, Guid::NewText());
        RunFor(0.5);
        if (leaves) rauf.Disconnect();
        ReleaseAnswers();
        RunFor(1);

        std::vector<std::string> events;
        for (size_t index = sent; index < http->sent.size(); ++index) {
            const Http::Request& request = http->sent[index]->request;
            if (!Text::Contains(request.url, "/quests/event")) continue;
            const auto event = Json::Read<QuestEventBody>(request.body).value();
            events.push_back(fmt::format("{} {}", event.eventType, event.npcType));
        }
        EXPECT_EQ(events, expected) << what;
        // The damage's answer stands when the kill's is refused.
        if (!leaves) EXPECT_GE(rauf.Last<TargetGrantNpcReward>().quest.index, 0) << what;
    }
    backend.interceptor = nullptr;
}

TEST_F(AvatarRefusals, AStoryQuestFinishedByTheDamageIsStillToldWhenTheKillIsAnsweredLater) {
    ScriptedCaptain& rauf = JoinGunner();
    const std::pair<std::string, std::string> answers[] = {
        {R"("eventType":"damage")",
         R"({"quest":{"questIndex":4},"economy":{"gold":900,"level":9},"completed":true,"rewardGold":300,)"
         R"("rewardXp":40,"fragmentRewardText":"Kırmızı harita parçası"})"},
        {R"("eventType":"kill")", R"({"quest":{"questIndex":4},"economy":{"gold":950,"level":9}})"},
    };
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        for (const auto& [piece, body] : answers)
            if (Text::Contains(request.body, piece)) return Http::Response{.status = 200, .body = body};
        return std::nullopt;
    };
    ShipOf(rauf).ServerGrantNpcReward(500, 50, NpcArchetype::Pirate, "3/1", 1000, true, 3, Guid::NewText());
    RunFor(1);
    backend.interceptor = nullptr;

    const auto reward = rauf.Last<TargetGrantNpcReward>();
    EXPECT_TRUE(reward.quest.completed);
    EXPECT_EQ(reward.quest.rewardGold, 300);
    EXPECT_EQ(reward.wallet.gold, 950);
    EXPECT_EQ(rauf.Last<TargetApplyQuest>().fragmentRewardText, "Kırmızı harita parçası");

    // Without map fragments, the reward's own reply tells all.
    rauf.ForgetReceived();
    ShipOf(rauf).ServerGrantNpcReward(500, 50, NpcArchetype::Pirate, "3/1", 1000, true, 3, Guid::NewText());
    RunFor(1);
    EXPECT_EQ(rauf.Count<TargetGrantNpcReward>(), 1);
    EXPECT_EQ(rauf.Count<TargetApplyQuest>(), 0);
}

TEST_F(AvatarRefusals, AQuestAnswerWithoutAQuestChangesNothing) {
    const Http::Response answers[] = {
        {.status = 500}, {.status = 200, .body = R"({"economy":{"gold":1,"level":3,"revision":999999999}})"}};
    for (const Http::Response& answer : answers) {
        ScriptedCaptain& rauf = JoinGunner();
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (!Text::Contains(request.url, "/quests/event")) return std::nullopt;
            return answer;
        };
        const int events = http->Count("/quests/event");
        rauf.Send(CmdSetDestination{Gunner - Vec3(12, 0, 0)});
        RunFor(3);
        ShipOf(rauf).ServerGrantNpcReward(500, 50, NpcArchetype::Pirate, "3/1", 1000, true, 3, Guid::NewText());
        RunFor(1);
        backend.interceptor = nullptr;

        EXPECT_GE(http->Count("/quests/event") - events, 3) << answer.status;
        EXPECT_EQ(rauf.Count<TargetApplyQuest>(), 0) << answer.status;
        EXPECT_EQ(rauf.Last<TargetGrantNpcReward>().quest.index, -1) << answer.status;
        EXPECT_EQ(ShipOf(rauf).PlayerLevel(), 9) << answer.status;
    }
}

TEST_F(AvatarRefusals, OnlyACaptainAfloatAndAtTheHelmCollectsAPearl) {
    const std::pair<std::string_view, std::function<void(ScriptedCaptain&)>> cases[] = {
        {"afloat", [](ScriptedCaptain&) {}},
        {"sunk", [this](ScriptedCaptain& captain) { Hurt(captain, 1e9f); }},
        {"gone from the helm in a fight",
         [this](ScriptedCaptain& captain) {
             Hurt(captain, 100);
             captain.Disconnect();
             RunFor(0.5);
         }},
    };
    for (const auto& [what, before] : cases) {
        ScriptedCaptain& diver = Join(fmt::format("Dalgic{}", ++crews), {"4/1", -170, -170});
        std::optional<Vec3> barrel;
        for (int x = -140; x <= 140 && !barrel; x += 70)
            for (int z = -140; z <= 140 && !barrel; z += 70) {
                ShipOf(diver).Teleport({float(x), 0.52f, float(z)}, {});
                RunFor(0.75);
                if (const auto seen = diver.Last<TargetPearlSnapshot>(); !seen.positions.empty())
                    barrel = seen.positions.front();
            }
        ASSERT_TRUE(barrel) << what;
        const int64_t pearls = Await(HttpEconomyAuthority::GetServerEconomyAsync(ShipOf(diver).PlayerId()))->pearls;

        before(diver);
        ShipOf(diver).Teleport({barrel->x, 0.52f, barrel->z}, {});
        RunFor(3);
        const int64_t now = Await(HttpEconomyAuthority::GetServerEconomyAsync(ShipOf(diver).PlayerId()))->pearls;
        EXPECT_EQ(now - pearls, what == cases[0].first ? 1 : 0) << what;
    }
}

TEST_F(AvatarRefusals, ATowerFiresAtTheNearestCaptainThatItMayAndWhoseFleetItKnows) {
    const Vec3 tower = World::FleetTowerState::Position("5/1", 0);
    struct Defence {
        std::string_view what;
        /// Of each captain from the one standing tower; the sunk first.
        std::vector<float> distances;
        int sunk = 0;
        std::string owner;
        bool fleetUnknown = false;
        /// The captain it fires at, or -1.
        int target = 0;
    };
    const Defence cases[] = {
        {.what = "at its reach", .distances = {18}},
        {.what = "beyond it", .distances = {18.01f}, .target = -1},
        {.what = "of two, the nearer", .distances = {12, 15}},
        {.what = "a captain afloat beyond a sunk one", .distances = {5, 15}, .sunk = 1, .target = 1},
        {.what = "a stranger to a fleet's island", .distances = {10}, .owner = "fleet-x"},
        {.what = "a stranger whose fleet it no longer knows",
         .distances = {10},
         .owner = "fleet-x",
         .fleetUnknown = true,
         .target = -1},
    };
    for (const Defence& defence : cases) {
        std::vector<float> health(World::FleetTowerState::Count, 0);
        health[0] = World::FleetTowerState::MaximumHealth;
        World::FleetTowerState::Restore("5/1", defence.owner, "Filo", "FX", health, 1);
        std::vector<ScriptedCaptain*> captains;
        for (const float distance : defence.distances) {
            ScriptedCaptain& captain = Join(fmt::format("Hedef{}", ++crews), {"5/1", tower.x + 20, tower.z});
            ShipOf(captain).Teleport(tower + Vec3(distance, 0.52f, 0), {});
            captains.push_back(&captain);
        }
        for (int index = 0; index < defence.sunk; ++index) Hurt(*captains[index], 1e9f);
        backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
            if (!defence.fleetUnknown || !Text::Contains(request.url, "/server/fleets/")) return std::nullopt;
            return Http::Response{.status = 500};
        };
        if (defence.fleetUnknown) RunFor(11);

        std::vector<float> before;
        for (const ScriptedCaptain* captain : captains) before.push_back(ShipOf(*captain).NormalizedHealth());
        RunFor(4);
        backend.interceptor = nullptr;
        for (size_t index = 0; index < captains.size(); ++index)
            EXPECT_EQ(ShipOf(*captains[index]).NormalizedHealth() < before[index], int(index) == defence.target)
                << defence.what << ", captain " << index;
        // Out of the next row's way.
        for (const ScriptedCaptain* captain : captains) Hurt(*captain, 1e9f);
    }
}

TEST_F(AvatarRefusals, ATowerShotMissesACaptainWhoSailsOutOfReachWhileHisCebeIsPaidFor) {
    const Vec3 tower = World::FleetTowerState::Position("5/1", 0);
    std::vector<float> health(World::FleetTowerState::Count, 0);
    health[0] = World::FleetTowerState::MaximumHealth;
    World::FleetTowerState::Restore("5/1", "", "", "", health, 1);
    ScriptedCaptain& rauf = Join("Rauf", {"5/1", tower.x + 20, tower.z});
    Do(rauf, CmdSetCebeActive{true});
    HoldAnswers("/inventory/consume");
    ShipOf(rauf).Teleport(tower + Vec3(10, 0.52f, 0), {});
    ASSERT_TRUE(RunUntil([&] { return rauf.Count<RpcTowerShot>() > 0; }, 5));
    ShipOf(rauf).Teleport(tower + Vec3(30, 0.52f, 0), {});
    ReleaseAnswers();
    RunFor(1);
    EXPECT_EQ(ShipOf(rauf).NormalizedHealth(), 1);
}

TEST_F(AvatarRefusals, AnIslandsStateIsToldOnItsMapToALoadedShipAtMostEveryThreeQuartersOfASecond) {
    const std::tuple<std::string_view, std::string, bool, int> cases[] = {
        {"at an island", "5/1", true, 1},
        {"where there is none", "3/1", true, 0},
        {"before the ship is loaded", "5/1", false, 0},
    };
    for (const auto& [what, map, loaded, told] : cases) {
        const std::string name = fmt::format("Kaptan{}", ++crews);
        Enlist(name, {map, Gunner.x, Gunner.z});
        ScriptedCaptain& captain = Connect(name, {.initialize = loaded});
        ASSERT_TRUE(
            RunUntil([&] { return loaded ? captain.Count<TargetTowerOwnership>() > 0 : captain.ShipId() != 0; }));
        RunFor(1);
        captain.ForgetReceived();
        captain.Send(CmdTowerSnapshot{});
        captain.Send(CmdTowerSnapshot{});
        RunFor(0.5);
        EXPECT_EQ(captain.Count<TargetTowerState>(), told) << what;
    }
}

TEST_F(AvatarRefusals, AShipRespawnsOnlyWhenSunkAndOnlyAfterItsDelay) {
    const std::tuple<std::string_view, bool, double, int> cases[] = {
        {"afloat", false, 6, 0},
        {"sunk a moment ago", true, 4.5, 0},
        {"sunk long enough", true, 5.5, 1},
    };
    for (const auto& [what, sunk, wait, respawns] : cases) {
        ScriptedCaptain& rauf = JoinGunner();
        if (sunk) Hurt(rauf, 1e9f);
        RunFor(wait);
        Do(rauf, CmdRequestRespawn{});
        EXPECT_EQ(rauf.Count<TargetRespawned>(), respawns) << what;
    }
}

TEST_F(AvatarRefusals, HealingShotMendsAShipNoFurtherThanWhole) {
    ScriptedCaptain& healer = JoinGunner();
    ScriptedCaptain& friendly = Join("Dost", {"3/1", Gunner.x + 10, Gunner.z});
    backend.Operate({"grant", healer.State().captainName, "healing", "10"});
    Hurt(friendly, 100);
    Do(healer, CmdRequestBroadside{friendly.ShipId(), Healing, false});
    ASSERT_EQ(healer.Count<TargetBroadsideResult>(), 1);
    EXPECT_EQ(ShipOf(friendly).NormalizedHealth(), 1);
}

TEST_F(AvatarRefusals, AShipUnderWayHeavesToForARepairOnlyWhenItIsDamaged) {
    for (const bool damaged : {true, false}) {
        ScriptedCaptain& rauf = JoinGunner();
        if (damaged) Hurt(rauf, 1000);
        RunFor(6);
        rauf.Send(CmdSetDestination{Gunner - Vec3(40, 0, 0)});
        RunFor(0.5);
        Do(rauf, CmdToggleNormalRepair{});
        EXPECT_EQ(ShipOf(rauf).IsServerMoving(), !damaged) << damaged;
    }
}

TEST_F(AvatarRefusals, NoCourseIsTakenWhileTheBackendSettlesABonusMapEntry) {
    ScriptedCaptain& rauf = JoinGunner();
    backend.Operate({"grant", rauf.State().captainName, "green_map", "1"});
    RunFor(3);
    HoldAnswers("/bonus-map/enter");
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(6);
    Do(rauf, CmdSetDestination{Gunner - Vec3(40, 0, 0)});
    EXPECT_FALSE(ShipOf(rauf).IsServerMoving());
    ReleaseAnswers();
    RunFor(1);
    EXPECT_TRUE(rauf.State().mapId.starts_with("bonus:"));
}

TEST_F(AvatarRefusals, ADesignIsWornOnlyOnceItsExperienceOrItsChapterIsEarned) {
    const std::tuple<std::string_view, bool, std::string, bool> cases[] = {
        {"the first elite design, by a new captain", false, "elit1", true},
        {"an elite design not yet earned", false, "elit4", false},
        {"a chapter's design, by a captain who has finished the story", true, "story_mist", true},
        {"a chapter's design, by a captain who has not", false, "story_mist", false},
    };
    for (const auto& [what, storyDone, design, worn] : cases) {
        const std::string name = fmt::format("Kaptan{}", ++crews);
        Enlist(name, {"1/1", Gunner.x, Gunner.z, false});
        if (storyDone) backend.Operate({"set-quest", name, "63"});
        ScriptedCaptain& captain = Rejoin(name);
        Do(captain, CmdSetShipDesign{design});
        EXPECT_EQ(captain.State().shipDesignId == design, worn) << what;
    }
}

TEST_F(AvatarRefusals, AShipCrossesToTheNextMapNeitherSunkNorInAFight) {
    const std::tuple<std::string_view, float, std::string_view> cases[] = {
        {"afloat and at peace", 0, ""},
        {"in a fight", 100, "Savaştayken harita değiştiremezsin."},
        {"sunk", 1e9f, "Batmış gemi harita değiştiremez."},
    };
    for (const auto& [what, damage, notice] : cases) {
        ScriptedCaptain& rauf = JoinGunner();
        ShipOf(rauf).Teleport({171, Gunner.y, Gunner.z}, {});
        if (damage > 0) Hurt(rauf, damage);
        Do(rauf, CmdChangeMap{"3/2"});
        EXPECT_EQ(rauf.Count<TargetConfirmMapChange>(), notice.empty() ? 1 : 0) << what;
        if (!notice.empty()) EXPECT_EQ(rauf.Last<TargetMapChangeNotice>().reason, notice) << what;
    }
}

TEST_F(AvatarRefusals, TheLoadTestsCommandsMoveNoOrdinaryCaptain) {
    ScriptedCaptain& rauf = JoinGunner();
    const auto send = [&](auto command) { return [&rauf, command] { rauf.Send(command); }; };
    const std::pair<std::string_view, std::function<void()>> commands[] = {
        {"map cycle", send(CmdLoadTestMapCycle{})},
        {"home map", send(CmdLoadTestSetMap{std::string(LoadTestCaptain::HomeMap)})},
        {"other map", send(CmdLoadTestSetMap{std::string(LoadTestCaptain::OtherMap)})},
        {"isolation probe", send(CmdLoadTestPvpIsolationProbe{})},
        {"duel", send(CmdLoadTestPreparePvpPair{true})},
    };
    const Testing::ScriptedCaptain& other = Join("Baska", {"1/1"});
    for (const auto& [what, command] : commands) {
        command();
        RunFor(1.1);
        EXPECT_EQ(rauf.State().mapId, "3/1") << what;
        EXPECT_EQ(ShipOf(rauf).Owner().Position(), Gunner) << what;
    }
    EXPECT_EQ(rauf.Count<TargetLoadTestMapCycle>() + rauf.Count<TargetCorrectMap>(), 0);
    EXPECT_EQ(CountLogged("[PVP_"), 0);
    EXPECT_EQ(other.State().mapId, "1/1");
}

TEST_F(AvatarRefusals, AnIslandAsksForItsCaptainsFleetEveryFiveSecondsOneQuestionAtATime) {
    const std::tuple<std::string_view, std::string, bool, int, int> cases[] = {
        {"at an island", "5/1", false, 2, 3},
        {"where there is none", "3/1", false, 0, 0},
        {"while the backend is slow", "5/1", true, 1, 1},
    };
    for (const auto& [what, map, slow, least, most] : cases) {
        const ScriptedCaptain& captain = Join(fmt::format("Kaptan{}", ++crews), {map, Gunner.x, Gunner.z});
        const std::string question = "/server/fleets/" + ShipOf(captain).PlayerId();
        const int asked = http->Count(question);
        if (slow) HoldAnswers(question);
        RunFor(11);
        ReleaseAnswers();
        EXPECT_GE(http->Count(question) - asked, least) << what;
        EXPECT_LE(http->Count(question) - asked, most) << what;
    }
}

TEST_F(AvatarRefusals, ACaptainWhoComesToSeaAtAnIslandHasHisFleetReadOnceByHisLoad) {
    const std::string name = fmt::format("Kaptan{}", ++crews);
    Enlist(name, {"5/1", Gunner.x, Gunner.z});
    const std::string question = "/server/fleets/" + PlayerId(name);
    Rejoin(name);
    // Well within the island's own five seconds.
    RunFor(2);
    EXPECT_EQ(http->Count(question), 1);
}

TEST_F(AvatarRefusals, AFleetThatCannotBeReadIsKeptAsItWas) {
    bool down = false;
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/server/fleets/")) return std::nullopt;
        if (down) return Http::Response{.status = 500};
        return Http::Response{.status = 200, .body = R"({"active":true,"name":"Filo","tag":"FL","fleetId":"fleet-1"})"};
    };
    ScriptedCaptain& rauf = JoinGunner();
    ASSERT_EQ(rauf.State().serverFleetTag, "FL");
    down = true;
    Do(rauf, CmdRefreshFleet{});
    EXPECT_EQ(rauf.State().serverFleetTag, "FL");
    backend.interceptor = nullptr;
}

TEST_F(AvatarRefusals, AShotHeldForTheEndOfTheReloadIsDroppedWhenItsCaptainLeaves) {
    for (const bool leaves : {false, true}) {
        ScriptedCaptain& gunner = JoinGunner();
        const NetworkNpcAvatar& pirate = MoorPirate(gunner);
        const double reload = SalvoRules::Reload(
            Await(HttpEconomyAuthority::GetServerInventoryAsync(ShipOf(gunner).PlayerId())).value(), 2.8f);
        gunner.Send(CmdRequestNpcBroadside{pirate.NetworkId(), Basic, false});
        const double fired = Clock::PreciseUnscaledTime();
        ASSERT_TRUE(RunUntil([&] { return gunner.Count<TargetBroadsideResult>() == 1; }));
        ASSERT_TRUE(RunUntil([&] { return Clock::PreciseUnscaledTime() >= fired + reload - 0.15; }));
        const int consumed = http->Count("/inventory/consume");

        gunner.Send(CmdRequestNpcBroadside{pirate.NetworkId(), Basic, false});
        RunFrame();
        if (leaves) gunner.Disconnect();
        RunFor(1);
        EXPECT_EQ(http->Count("/inventory/consume") - consumed, leaves ? 0 : 1) << leaves;
    }
}

}
}
