#include "combat/rules/CombatTypes.h"
#include "engine/core/Guid.h"
#include "engine/net/Server.h"
#include "local_backend/Captain.h"
#include "online/session/NetworkNpcAvatar.h"
#include "support/ServerScenario.h"
#include "world/rules/NpcArchetype.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;
using World::NpcArchetype;

constexpr int Basic = static_cast<int>(Combat::AmmunitionType::Basic);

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

}
}
