/*
 * Fills FleetTowerState from the backend and writes changed maps back from it. A save first waits
 * for the shared load, so stored islands are restored before anything is written over them. A
 * failed load or save gives false, and the map is not marked as persisted.
 */
#include "world/FleetIslandPersistence.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "world/rules/FleetTowerState.h"

namespace Galeborne::World {

using Online::HttpEconomyAuthority;

namespace {

// Every caller runs and resumes on the main thread, so these need no lock.
Task<bool> loadTask;
bool loaded = false;
bool flushing = false;

Task<bool> LoadAsync() {
    const auto list = co_await HttpEconomyAuthority::GetServerFleetIslandsAsync();
    // No list means that the request failed. An empty list is a successful load with nothing to
    // restore.
    if (!list) co_return false;

    for (const Online::FleetIslandStateData& island : list->islands) {
        FleetTowerState::Restore(island.mapId, island.ownerFleetId, island.ownerName, island.ownerTag,
                                 island.towerHealth, island.revision);
    }
    loaded = true;
    Log::Info("Filo adaları PostgreSQL'den yüklendi: {} kayıt.", list->islands.size());
    co_return true;
}

}

Task<bool> FleetIslandPersistence::EnsureLoadedAsync() {
    if (!loaded && !loadTask.IsRunning()) loadTask = LoadAsync();
    return loadTask;
}

Task<bool> FleetIslandPersistence::SaveAsync(std::string map) {
    if (!co_await EnsureLoadedAsync() || !FleetIslandLayout::HasIsland(map)) co_return false;

    // A change made while the write is on its way has a higher revision, and so stays dirty.
    const int64_t revision = FleetTowerState::Revision(map);
    const bool saved = co_await HttpEconomyAuthority::SaveServerFleetIslandAsync({
        .mapId = map,
        .ownerFleetId = FleetTowerState::Owner(map),
        .ownerName = FleetTowerState::OwnerName(map),
        .ownerTag = FleetTowerState::OwnerTag(map),
        .towerHealth = FleetTowerState::Snapshot(map),
        .revision = revision,
    });
    if (saved) FleetTowerState::MarkPersisted(map, revision);
    co_return saved;
}

Task<> FleetIslandPersistence::FlushDirtyAsync() {
    if (flushing) co_return;
    // Lowered again however the coroutine ends; a flag left up would turn away later flushes.
    const ScopedFlag pass(flushing);
    // Maps are saved one after another, and one that reports failure does not keep the next from
    // being tried.
    for (const std::string& map : FleetTowerState::DirtyMapsSnapshot()) co_await SaveAsync(map);
}

// Afterwards the next EnsureLoadedAsync loads from the backend again.
void FleetIslandPersistence::Reset() {
    loadTask = {};
    loaded = false;
    flushing = false;
}

}
