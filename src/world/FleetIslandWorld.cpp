/*
 * Shows the current map's fleet island and keeps its towers and owners up to date. OnFrame builds
 * the model on the first map that has an island and moves that same model on later maps, then
 * refreshes tower sight and asks for a snapshot about once a second. ApplyTowers passes incoming
 * health to the towers. Ownership lives in a table outside the component, so it can be stored and
 * asked for before the view exists.
 */
#include "world/FleetIslandWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Assets.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "social/FleetSession.h"
#include "world/FleetTowerTarget.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"
#include "world/rules/IslandDefinition.h"
#include "world/rules/SightRangeSystem.h"

#include <map>

namespace Galeborne::World {

namespace {

constexpr float SnapshotInterval = 1.0f;

struct IslandOwner {
    std::string name;
    std::string id;
    std::string tag;
};

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, IslandOwner, std::less<>> owners;

IslandOwner OwnerOf(std::string_view map) {
    const auto found = owners.find(map);
    return found == owners.end() ? IslandOwner{} : found->second;
}

// The lists may be shorter than the number of slots; a missing entry reads as empty.
std::string AtSlot(std::span<const std::string> list, size_t slot) {
    return slot < list.size() ? list[slot] : std::string();
}

}

void FleetIslandWorld::Create() {
    // A headless process has no view, and ApplyTowers then returns without doing anything.
    if (!Engine::IsHeadless()) Scene::EnsureService<FleetIslandWorld>("Fleet Island World");
}

void FleetIslandWorld::ApplyTowers(std::string_view map, std::span<const float> health, int hit, float amount,
                                   bool critical, bool healing) {
    const FleetIslandWorld* view = Scene::First<FleetIslandWorld>();
    // Health for a map that the view has left, or not yet entered, is dropped. The length test
    // keeps the tower indices below within the span.
    if (!view || map != view->towerMap || health.size() != TowerCount) return;

    for (const Handle<FleetTowerTarget>& tower : view->towers) {
        // The other towers get their health with a change of 0. A `hit` that matches no tower,
        // such as -1, makes this a plain refresh.
        const float change = tower->Index() == hit ? amount : 0;
        if (healing)
            tower->ApplyHealing(health[tower->Index()], change);
        else
            tower->Apply(health[tower->Index()], change, critical);
    }
}

void FleetIslandWorld::ApplyOwnership(std::span<const std::string> names, std::span<const std::string> ids,
                                      std::span<const std::string> tags) {
    // Every slot is written, so an island missing from the lists loses its former owner.
    for (int slot = 0; slot < OwnerSlotCount; ++slot) {
        const std::string id = AtSlot(ids, slot);
        owners[OwnerSlotMap(slot)] = {AtSlot(names, slot), id, Text::IsBlank(id) ? "" : Text::Trim(AtSlot(tags, slot))};
    }
}

std::string FleetIslandWorld::OwnerName(std::string_view map) {
    return OwnerOf(map).name;
}

std::string FleetIslandWorld::OwnerId(std::string_view map) {
    return OwnerOf(map).id;
}

std::string FleetIslandWorld::OwnerTag(std::string_view map) {
    return OwnerOf(map).tag;
}

bool FleetIslandWorld::IsOwnedByLocalFleet(std::string_view map) {
    const auto& fleet = Social::FleetSession::State();
    // An unowned island has an empty id, so having a fleet is required before the ids are
    // compared.
    return fleet && Social::FleetSession::HasFleet() && OwnerId(map) == fleet->fleetId;
}

void FleetIslandWorld::OnFrame() {
    const std::string mapId = MapWorldManager::CurrentMapId();
    const bool hasIsland = HasIsland(mapId);
    // A failed build switches the component off; otherwise the load and its error would repeat
    // every frame.
    if (hasIsland && !visual && !BuildVisual()) {
        SetEnabled(false);
        return;
    }
    // Comes after the build, so that EnterMap has a model to place, and also runs for maps without
    // an island, where it hides the model.
    if (mapId != towerMap) EnterMap(mapId);
    if (!hasIsland) return;

    UpdateTowerSight();
    RequestSnapshotWhenDue();
}

bool FleetIslandWorld::BuildVisual() {
    const ModelPtr model = Assets::LoadModel(ModelPath);
    if (!model) {
        Log::Error("Fleet island model missing: {}", ModelPath);
        return false;
    }

    visual = &model->Instantiate(&Owner());
    // Multiplied, to keep the scale that the model brings with it.
    visual->SetLocalScale(visual->LocalScale() * Scale);
    for (Entity* part : visual->Descendants()) part->SetLayer(SceneryLayer);
    for (int index = 0; index < TowerCount; ++index) {
        Entity* node = visual->FindDescendant(TowerNodeName(index));
        if (!node) {
            Log::Error("Fleet island model has no \"{}\".", TowerNodeName(index));
            // `towers` can thus be shorter than TowerCount, and a place in it need not be the
            // tower's number: use Index().
            continue;
        }
        towers.emplace_back(&node->Add<FleetTowerTarget>())->Initialize(index);
    }
    return true;
}

void FleetIslandWorld::EnterMap(const std::string& mapId) {
    towerMap = mapId;
    // Makes a request due at once instead of after the rest of the old interval.
    nextSnapshot = 0;
    if (!visual) return;

    const Vec2 center = CenterForMap(mapId);
    // The centre is flat: its y is the world's z.
    visual->SetPosition({center.x, 0, center.y});
    visual->SetActive(HasIsland(mapId));
    // The same towers now stand for another island, and what they showed belonged to the previous
    // one.
    for (const Handle<FleetTowerTarget>& tower : towers) tower->AwaitSnapshot(mapId);
}

void FleetIslandWorld::UpdateTowerSight() {
    const Entity* observer = FindPlayerShip();
    for (const Handle<FleetTowerTarget>& tower : towers)
        tower->SetSightVisible(SightRangeSystem::IsWithinSight(observer, &tower->Owner()));
}

void FleetIslandWorld::RequestSnapshotWhenDue() {
    auto* avatar = Online::NetworkPlayerAvatar::Local();
    // Without an avatar the time is not moved on, so the request goes out as soon as there is one.
    if (!avatar || Clock::UnscaledTime() < nextSnapshot) return;
    nextSnapshot = Clock::UnscaledTime() + SnapshotInterval;
    avatar->RequestTowerSnapshot();
}

}
