/*
 * Decides which connection is sent which object: a ship only if the observer's own ship is on the
 * same map, anything else regardless of map. Sees and AreaOf answer from the same map lookup, so
 * they agree on what counts as a ship. Requests for a rebuild only raise a flag, which OnLateFrame
 * turns into a single rebuild.
 */
#include "online/session/MapInterestManagement.h"

#include "engine/core/Log.h"
#include "engine/net/Server.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcAvatar.h"

namespace Galeborne::Online {

namespace {

/// None for what is not a ship.
std::optional<std::string_view> MapOf(const Net::Networked* object) {
    if (const auto* npc = dynamic_cast<const NetworkNpcAvatar*>(object)) return npc->MapId();
    if (const auto* captain = dynamic_cast<const NetworkPlayerAvatar*>(object)) return captain->MapId();
    return std::nullopt;
}

}

bool MapInterestManagement::CanObserve(const Net::Networked* object, const Net::Networked* observer) {
    const auto map = MapOf(object);
    // What has no map is visible even to a connection without a ship; a null object is visible to
    // none.
    if (!map) return object != nullptr;
    const auto* captain = dynamic_cast<const NetworkPlayerAvatar*>(observer);
    // A connection whose player is not a captain's ship sees no ships at all.
    return captain && captain->MapId() == *map;
}

std::optional<std::string_view> MapInterestManagement::AreaOf(const Net::Networked& object) const {
    return MapOf(&object);
}

bool MapInterestManagement::Sees(const Net::Connection& connection, const Net::Networked& object) const {
    return CanObserve(&object, connection.Player());
}

void MapInterestManagement::ActivateServer() {
    if (!Net::Server::Require("MapInterestManagement::ActivateServer")) return;
    Net::Server::SetInterest(this);
    rebuildRequested = true;
    Log::Info("[NETWORK_AOI] Map interest management active.");
}

void MapInterestManagement::RequestWorldRebuild() {
    if (Net::Server::Require("MapInterestManagement::RequestWorldRebuild")) rebuildRequested = true;
}

void MapInterestManagement::OnLateFrame() {
    // A request made while the server is inactive stays pending.
    if (!rebuildRequested || !Net::Server::Active()) return;
    rebuildRequested = false;
    Net::Server::RebuildObservers();
    Log::Info("[NETWORK_AOI] Rebuilt observers for {} server objects.", Net::Server::SpawnedCount());
}

}
