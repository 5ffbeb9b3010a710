#include "local_backend/routes/Saves.h"

#include "local_backend/routes/Oversight.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/MapExtent.h"
#include "world/rules/WorldMapTopology.h"

#include <algorithm>

namespace Galeborne::LocalBackend::Saves {

using namespace Online;
using World::FleetIslandLayout;
using World::FleetTowerState;
using World::WorldMapTopology;

namespace {

/// Far beyond any map: only nonsense is refused, since the game server clamps what it reads.
constexpr float MaximumCoordinate = 10'000;

struct OpaqueSnapshot {
    int64_t revision = 0;
    Json::Value state;
    JSON_RECORD(revision, state)
};

/// How far the game server has come with the operator's last teleport.
enum class TeleportStage { Settled = 0, Unread = 1, Read = 2 };

struct StoredPosition {
    static constexpr std::string_view Kind = "world";

    std::optional<WorldState> world;
    TeleportStage teleport = TeleportStage::Settled;
    JSON_RECORD(world, teleport)
};

void RequirePlausible(const WorldState& world) {
    const bool isPrivate = world.mapId.starts_with("tutorial:") || world.mapId.starts_with("bonus:");
    RequireValid(isPrivate || WorldMapTopology::IsValid(world.mapId));
    RequireValid(world.healthRatio >= 0 && world.healthRatio <= 1 && world.revision >= 0);
    for (const float value : {world.positionX, world.positionY, world.positionZ, world.rotationY})
        RequireValid(std::abs(value) <= MaximumCoordinate);
}

FleetIslandStateData ReadIsland(std::string_view json) {
    return Json::TryRead<FleetIslandStateData>(json).value();
}

/// A lower revision never replaces a higher one. Gives the revision now held.
int64_t StoreIsland(Context& context, const FleetIslandStateData& island) {
    context.database.Execute("INSERT INTO fleet_islands (map, revision, json) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT DO UPDATE SET revision = ?2, json = ?3 WHERE revision < ?2",
                             island.mapId, island.revision, Json::Write(island));
    return context.database.Number("SELECT revision FROM fleet_islands WHERE map = ?", island.mapId).value();
}

}

Json::Value Snapshot(Call& call) {
    Rows row = call.database.Query("SELECT revision, json FROM snapshots WHERE captain = ?", call.Player().Id());
    if (!row.Next()) return Json::ToValue(SaveResponse{});
    return Json::ToValue(OpaqueSnapshot{row.Int64(0), Json::Value::Parse(row.Text(1))});
}

// A snapshot from revision 0 was made by a client that has not read the one stored, and would put a new captain in the
// place of the one who sails: it is refused with the stored revision, and the client reads what is stored. Otherwise
// the last save wins, whatever its revision.
SaveResponse SaveSnapshot(Call& call) {
    // A snapshot that the client cannot read back would keep its account from loading ever again.
    RequireValid(call.Body<StateRequest>().state.has_value());
    const int64_t captain = call.Player().Id();
    const auto held = call.database.Number("SELECT revision FROM snapshots WHERE captain = ?", captain);
    if (held && call.Body<OpaqueSnapshot>().revision == 0)
        throw Refusal(Conflict, Refusal::Answer{Json::Write(SaveResponse{*held})});
    call.database.Execute("INSERT INTO snapshots (captain, revision, json) VALUES (?1, 1, ?2) "
                          "ON CONFLICT DO UPDATE SET revision = revision + 1, json = ?2 WHERE json != ?2",
                          captain, call.Body<OpaqueSnapshot>().state.ToString());
    return {call.database.Number("SELECT revision FROM snapshots WHERE captain = ?", captain).value()};
}

WorldState Position(Call& call) {
    Captain& captain = call.Player();
    auto stored = captain.Load<StoredPosition>();
    // A record of zeros would start a new ship sunk.
    Require(stored.world.has_value(), NotFound, "Kayıtlı konum yok.");
    if (stored.teleport == TeleportStage::Unread) {
        stored.teleport = TeleportStage::Read;
        captain.Save(stored);
        Oversight::Unqueue(call, captain, Oversight::Teleport);
    }
    return *stored.world;
}

// Every save is answered with the revision held, also one that is dropped: the caller goes on from it.
WorldSaveResponse SavePosition(Call& call) {
    auto world = call.Body<WorldState>();
    RequirePlausible(world);
    Captain& captain = call.Player();
    auto stored = captain.Load<StoredPosition>();
    const int64_t held = stored.world ? stored.world->revision : 0;

    if (stored.teleport == TeleportStage::Unread) {
        // Ask again, in case the command was handed out but never carried out.
        Oversight::Queue(call, captain, Oversight::Teleport);
        return {held};
    }
    // One save from before the teleport may still have been on its way; there is never a second.
    const bool overtaken = stored.teleport == TeleportStage::Read && world.revision < held;
    if (!overtaken) {
        world.mapId = WorldMapTopology::Normalize(world.mapId);
        world.revision = held + 1;
        stored.world = world;
    }
    stored.teleport = TeleportStage::Settled;
    captain.Save(stored);
    return {stored.world->revision};
}

std::optional<WorldState> LastPosition(const Captain& captain) {
    return captain.Load<StoredPosition>().world;
}

void Teleport(Context& context, Captain& captain, std::string_view mapId, float x, float z) {
    WorldState world =
        LastPosition(captain).value_or(WorldState{.positionY = World::MapExtent::SailingHeight, .healthRatio = 1});
    world.mapId = mapId;
    world.positionX = x;
    world.positionZ = z;
    ++world.revision;
    captain.Save(StoredPosition{world, TeleportStage::Unread});
    Oversight::Queue(context, captain, Oversight::Teleport);
}

FleetIslandStateListData Islands(Call& call) {
    FleetIslandStateListData list;
    for (Rows row = call.database.Query("SELECT json FROM fleet_islands ORDER BY map"); row.Next();)
        list.islands.push_back(ReadIsland(row.Text(0)));
    return list;
}

FleetIslandSaveResponse SaveIsland(Call& call) {
    const auto island = call.Body<FleetIslandStateData>();
    RequireValid(FleetIslandLayout::HasIsland(island.mapId) &&
                 std::ssize(island.towerHealth) == FleetTowerState::Count);
    RequireRange(island.revision, 0, INT64_MAX / 2);
    for (const float health : island.towerHealth) RequireValid(health >= 0 && health <= FleetTowerState::MaximumHealth);
    return {StoreIsland(call, island)};
}

void SetTowerHealth(Context& context, std::string_view mapId, float health) {
    const auto stored = context.database.Text("SELECT json FROM fleet_islands WHERE map = ?", mapId);
    FleetIslandStateData island = stored ? ReadIsland(*stored) : FleetIslandStateData{.mapId = std::string(mapId)};
    island.towerHealth.assign(FleetTowerState::Count, health);
    ++island.revision;
    StoreIsland(context, island);
}

}
