#pragma once

#include "engine/core/Entity.h"
#include "world/rules/FleetIslandLayout.h"

#include <memory>
#include <span>
#include <vector>

namespace Galeborne {
class Texture;
}

namespace Galeborne::World {

class FleetTowerTarget;

/// The fleet island of a map of level 5 or more: its shoreline for every ship, and its towers on the client.
class FleetIslandWorld : public Component, public FleetIslandLayout {
public:
    /// Start-up hook.
    static void Create();

    /// Throws when the shoreline resource is missing or damaged, as does every query that needs it.
    static void LoadNavigation();
    /// In world units, negative on land.
    [[nodiscard]] static float ShoreDistance(Vec3 point, std::string_view mapId);
    [[nodiscard]] static bool IsBlocked(Vec3 point, std::string_view mapId, float clearance);
    [[nodiscard]] static Vec3 Outward(Vec3 point, std::string_view mapId);
    [[nodiscard]] static Vec3 FindNearestNavigable(Vec3 point, std::string_view mapId, float clearance);
    [[nodiscard]] static Vec3 ResolveMovementStep(Vec3 current, Vec3 attempted, Vec3 target, std::string_view mapId,
                                                  float clearance);
    /// White land on transparent water, covering WorldGridSpan units.
    [[nodiscard]] static const std::shared_ptr<Texture>& MinimapSilhouette();

    /// The server's figures for a map's towers; `hit` is the tower that took `amount`, or -1.
    static void ApplyTowers(std::string_view map, std::span<const float> health, int hit, float amount, bool critical,
                            bool healing);
    static void ApplyOwnership(std::span<const std::string> names, std::span<const std::string> ids,
                               std::span<const std::string> tags = {});
    [[nodiscard]] static std::string OwnerName(std::string_view map);
    [[nodiscard]] static std::string OwnerId(std::string_view map);
    [[nodiscard]] static std::string OwnerTag(std::string_view map);
    [[nodiscard]] static bool IsOwnedByLocalFleet(std::string_view map);

protected:
    void OnFrame() override;

private:
    bool BuildVisual();
    void UpdateTowerSight();
    void EnterMap(const std::string& mapId);
    void RequestSnapshotWhenDue();

    Handle<Entity> visual;
    std::vector<Handle<FleetTowerTarget>> towers;
    std::string towerMap;
    float nextSnapshot = 0;
};

}
