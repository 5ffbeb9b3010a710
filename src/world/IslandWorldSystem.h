#pragma once

#include "engine/core/Entity.h"
#include "world/rules/IslandDefinition.h"

#include <map>
#include <memory>
#include <vector>

namespace Galeborne {
class Texture;
}

namespace Galeborne::World {

/// Answers where ships can sail, on client and server alike; as a component it shows the current map's islands.
/// A clearance widens the land by that many units.
class IslandWorldSystem : public Component {
public:
    /// Start-up hook.
    static void Create();

    [[nodiscard]] static std::span<const IslandDefinition> All() { return IslandDefinition::All(); }
    [[nodiscard]] static std::span<const IslandDefinition> ForMap(std::string_view mapId) {
        return IslandDefinition::ForMap(mapId);
    }

    [[nodiscard]] static bool IsBlocked(Vec3 point, std::string_view mapId, float clearance);
    /// Nothing within this distance of the point is blocked. An underestimate, and 0 near the land.
    [[nodiscard]] static float SeaRoom(Vec3 point, std::string_view mapId, float clearance);
    [[nodiscard]] static Vec3 FindNearestNavigable(Vec3 point, std::string_view mapId, float clearance);
    /// Where one frame's step really ends: against land it slides along the shore, towards `finalTarget`.
    [[nodiscard]] static Vec3 ResolveMovementStep(Vec3 current, Vec3 attempted, Vec3 finalTarget,
                                                  std::string_view mapId, float clearance);

    [[nodiscard]] static bool Inside(Vec3 point, const IslandDefinition& island, float clearance);
    [[nodiscard]] static Vec2 RotateIntoIsland(Vec2 value, float degrees);
    [[nodiscard]] static Vec2 RotateOutOfIsland(Vec2 value, float degrees);

    /// A white disc, which the minimap stretches over each island.
    [[nodiscard]] static const std::shared_ptr<Texture>& MinimapSilhouette();

protected:
    void OnFrame() override;

private:
    void RebuildVisuals(const std::string& mapId);
    Entity* BuildVisual(const IslandDefinition& island);

    std::map<std::string, std::vector<Handle<Entity>>> visualCache;
    std::string visualMap;
};

}
