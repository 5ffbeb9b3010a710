#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "online/session/SeaPearlJournal.h"
#include "online/session/rules/SeaPearlRules.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Galeborne {
class Camera;
}

namespace Galeborne::Online {

class NetworkPlayerAvatar;
class SeaPearlVisual;

/// The floating barrels that are worth one pearl each. The server places them and pays their collectors; a client shows
/// those within sight.
class SeaPearlWorld : public Component {
public:
    [[nodiscard]] static SeaPearlWorld* Instance() { return instance.Get(); }

    void ReceiveSnapshot(const std::string& map, const std::vector<std::string>& ids,
                         const std::vector<Vec3>& positions);
    void ReceiveCollected(const std::string& map, const std::string& id);
    /// The position of the barrel under a screen point, for a tap to sail to.
    [[nodiscard]] std::optional<Vec3> TryPick(const Camera* camera, Vec2 screenPoint) const;

private:
    using Captains = std::vector<NetworkPlayerAvatar*>;

    struct Pearl {
        std::string id;
        Vec3 position;
        /// The player id of the captain whose dwell is being timed, since the network time `enteredAt`.
        std::string candidate;
        double enteredAt = 0;
        /// Collected and journaled; it stays until the backend confirms.
        bool reserved = false;
    };

    struct Region {
        std::vector<Pearl> pearls;
        /// Kept until a replacement has been placed away from it.
        std::optional<Vec3> lastCollectedPosition;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OpenJournal();
    void ServerTick();
    void Replenish(const std::string& map, Region& region);
    bool TrySpawn(const std::string& map, Region& region) const;
    void TimeDwell(const std::string& map, Pearl& pearl, const Captains& collectors);
    void SendSnapshot(NetworkPlayerAvatar& captain);
    Task<> ProcessReward(SeaPearlJournal::PendingReward reward);
    Task<> Grant(SeaPearlJournal::PendingReward reward);
    void Relocate(const SeaPearlJournal::PendingReward& reward);

    void AnimateVisuals();
    void RemoveVisuals(const std::function<bool(const std::string& id, const SeaPearlVisual&)>& isOver);
    void ClearVisuals();

    static inline Handle<SeaPearlWorld> instance;

    SeaPearlRules rules;
    /// The configuration or the journal is damaged; the feature is off until a restart.
    bool disabledByError = false;

    std::map<std::string, Region> worlds;
    std::optional<SeaPearlJournal> journal;
    bool rewardInFlight = false;
    double nextTick = 0;
    double nextRetry = 0;
    double nextSnapshot = 0;

    std::map<std::string, Handle<SeaPearlVisual>> visuals;
    std::string visualMap;
};

}
