#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "world/rules/NpcArchetype.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Online {

class NetworkNpcAvatar;
class NetworkPlayerAvatar;

/// The server's owner of every computer-driven ship: the regions' populations, the ships of private instances and the
/// dragon.
class NetworkNpcWorldManager : public Component {
public:
    [[nodiscard]] static NetworkNpcWorldManager* Instance() { return instance.Get(); }
    [[nodiscard]] static int32_t BonusWaveShipCount(std::string_view color, int32_t wave);

    /// Without a template nothing is spawned.
    void SetNpcTemplate(std::string resourcePath) { npcTemplate = std::move(resourcePath); }

    /// Decides what becomes of the wreck, and may destroy it.
    void RegisterNpcSunk(std::string map, World::NpcArchetype type, NetworkPlayerAvatar* killer, Vec3 position,
                         NetworkNpcAvatar& npc);

    void ResetTutorialTargets(const std::string& map);
    void EnsureTutorialTarget(const std::string& map, NetworkPlayerAvatar* trainee);
    void EnsureBonusTarget(const std::string& map, NetworkPlayerAvatar* captain, std::string_view color, int32_t wave);
    void ClearBonusTargets(const std::string& map);

    void OnCreate() override;
    void OnFrame() override;

private:
    using Ships = std::vector<Handle<NetworkNpcAvatar>>;

    /// What the server keeps of one region or private instance.
    struct Waters {
        Ships ships;
        /// Network time at which a captain was last here.
        std::optional<double> lastActiveAt;
        int32_t pirateKills = 0;
        Handle<NetworkNpcAvatar> admiral;
    };

    Ships& ShipsOf(const std::string& map);
    NetworkNpcAvatar* Launch(const std::function<void(NetworkNpcAvatar&)>& configure);
    void EnsurePopulation(const std::string& map);
    void ReconcileType(const std::string& map, Ships& ships, World::NpcArchetype type, int32_t desired);
    void CleanupInactiveMaps(double now);
    void OnBonusShipSunk(const std::string& map, NetworkPlayerAvatar* killer, NetworkNpcAvatar& npc);

    void UpdateDragon();
    void SpawnDragon(const std::string& map);
    void RecordDragonDefeat() const;

    void CountTowardsAdmiral(const std::string& map, Vec3 position);
    void OnAdmiralSunk(const std::string& map, NetworkNpcAvatar& npc);
    void BroadcastStatus(const std::string& map, const std::string& announcement, float duration);

    static inline Handle<NetworkNpcWorldManager> instance;

    std::string npcTemplate;
    std::map<std::string, Waters> worlds;
    double nextPopulationCheck = 0;
    int64_t dragonWindow = -1;
    Handle<NetworkNpcAvatar> dragon;
};

}
