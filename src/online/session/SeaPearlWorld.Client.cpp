/*
 * Keeps a client's barrels in step with what the server reports. Snapshots add and remove visuals,
 * a collected message starts the farewell animation, and AnimateVisuals poses the rest each frame
 * and removes those that have finished. `visualMap` names the map the visuals belong to, and
 * messages or picks for another map are refused.
 */
#include "online/session/SeaPearlWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/io/Preferences.h"
#include "engine/net/Client.h"
#include "online/session/SeaPearlVisual.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Online {

using World::MapWorldManager;

namespace {
constexpr float PickRadiusPixels = 18;
}

void SeaPearlWorld::ReceiveSnapshot(const std::string& map, const std::vector<std::string>& ids,
                                    const std::vector<Vec3>& positions) {
    if (MapWorldManager::IsPrivateMapId(map)) return ClearVisuals();
    if (map != MapWorldManager::CurrentMapId() || ids.size() != positions.size()) return;
    if (visualMap != map) ClearVisuals();
    visualMap = map;

    // A collecting barrel is already gone from the server's list, so it is spared here to finish
    // its animation.
    RemoveVisuals([&](const std::string& id, const SeaPearlVisual& visual) {
        return !visual.IsCollecting() && std::ranges::find(ids, id) == ids.end();
    });
    for (size_t index = 0; index < ids.size(); ++index) {
        Handle<SeaPearlVisual>& visual = visuals[ids[index]];
        // Only a new id, or one whose visual has died, gets an entity; a known barrel ignores the
        // position sent again.
        if (!visual) visual = &Scene::Create("Yüzen Ganimet Fıçısı", &Owner()).Add<SeaPearlVisual>(positions[index]);
    }
}

void SeaPearlWorld::ReceiveCollected(const std::string& map, const std::string& id) {
    const auto entry = visuals.find(id);
    if (map == visualMap && entry != visuals.end() && entry->second) entry->second->Collect();
}

std::optional<Vec3> SeaPearlWorld::TryPick(const Camera* camera, Vec2 screenPoint) const {
    if (!camera || visualMap != MapWorldManager::CurrentMapId()) return std::nullopt;
    std::optional<Vec3> picked;
    // Distances are compared squared, from 18 * 18 = 324 down. Of barrels 10 and 15 pixels away,
    // the nearer wins with 100 against 225.
    float nearest = PickRadiusPixels * PickRadiusPixels;
    for (const auto& [id, visual] : visuals) {
        if (!visual || visual->IsCollecting()) continue;
        const Vec3 onScreen = camera->ProjectToScreen(visual->Owner().Position());
        const float distance = Math::SquaredLength(Vec2(onScreen) - screenPoint);
        // A depth of zero or less means the point is not in front of the camera, although it may
        // project near the tap.
        if (onScreen.z <= 0 || distance > nearest) continue;
        nearest = distance;
        picked = visual->Owner().Position();
    }
    return picked;
}

void SeaPearlWorld::AnimateVisuals() {
    if (visuals.empty()) return;
    if (!Net::Client::Connected() || visualMap != MapWorldManager::CurrentMapId()) return ClearVisuals();
    // This also erases dead handles, which the unchecked calls in the loop below rely on.
    RemoveVisuals([](const std::string&, const SeaPearlVisual& visual) { return visual.HasVanished(); });

    const Camera* camera = Camera::Main();
    if (!camera) return;
    const bool reducedMotion = Preferences::GetInt("UI.ReduceMotion") != 0;
    for (const auto& [id, visual] : visuals) visual->Animate(camera->Owner().Rotation(), reducedMotion);
}

void SeaPearlWorld::RemoveVisuals(const std::function<bool(const std::string& id, const SeaPearlVisual&)>& isOver) {
    std::erase_if(visuals, [&](const auto& entry) {
        const auto& [id, visual] = entry;
        // The predicate sees live visuals only; an entry whose visual is gone is erased without
        // asking.
        if (visual && !isOver(id, *visual)) return false;
        if (visual) visual->Owner().Destroy();
        return true;
    });
}

void SeaPearlWorld::ClearVisuals() {
    RemoveVisuals([](const std::string&, const SeaPearlVisual&) { return true; });
    visualMap.clear();
}

void SeaPearlWorld::OnDestroy() {
    ClearVisuals();
}

}
