#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/PlayerAccountSnapshot.h"
#include "online/backend/records/WorldRecords.h"

/// What the game hands in for keeping: the client's snapshot, the ship's position and the fleet islands.
namespace Galeborne::LocalBackend::Saves {

/// The snapshot is stored as it comes, and no rule ever reads it.
Json::Value Snapshot(Call& call);
Online::SaveResponse SaveSnapshot(Call& call);

Online::WorldState Position(Call& call);
Online::WorldSaveResponse SavePosition(Call& call);
/// None before the first save. Always on a public map.
std::optional<Online::WorldState> LastPosition(const Captain& captain);
void Teleport(Context& context, Captain& captain, std::string_view mapId, float x, float z);

Online::FleetIslandStateListData Islands(Call& call);
Online::FleetIslandSaveResponse SaveIsland(Call& call);
void SetTowerHealth(Context& context, std::string_view mapId, float health);

}
