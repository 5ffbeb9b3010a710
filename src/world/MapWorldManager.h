#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "world/rules/WorldMapTopology.h"

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::World {

/// Which map the local ship is on, and the crossing of a border into the next. On a server it stays on "1/1".
class MapWorldManager : public Component {
public:
    static constexpr int LevelCount = WorldMapTopology::LevelCount;
    static constexpr int ColumnsPerLevel = WorldMapTopology::ColumnsPerLevel;
    static constexpr float TransitionOfferTrigger = 170.0f;
    static constexpr float ArrivalInset = 170.0f;
    /// Unscaled seconds.
    static constexpr float TransitionDuration = 3.0f;
    static constexpr float ServerResponseTimeout = 10.0f;
    static constexpr std::string_view TutorialMapPrefix = "tutorial:";
    static constexpr std::string_view BonusMapPrefix = "bonus:";

    /// Carries the new map's id.
    static inline Event<const std::string&> MapChanged;
    /// Carries the id of the map to enter. While nothing listens, the map is switched locally.
    static inline Event<const std::string&> MapTransitionRequested;

    [[nodiscard]] static MapWorldManager* Instance();
    [[nodiscard]] static std::string CurrentMapId();
    [[nodiscard]] static std::string CurrentMapLabel();
    /// The level that decides which maps are open to the captain; 1 without a ship.
    [[nodiscard]] static int PlayerLevel();

    [[nodiscard]] static bool IsTutorialMapId(std::string_view value) { return value.starts_with(TutorialMapPrefix); }
    [[nodiscard]] static bool IsBonusMapId(std::string_view value) { return value.starts_with(BonusMapPrefix); }
    [[nodiscard]] static bool IsPrivateMapId(std::string_view value) {
        return IsTutorialMapId(value) || IsBonusMapId(value);
    }
    [[nodiscard]] static bool IsValid(int level, int column) { return WorldMapTopology::IsValid(level, column); }
    [[nodiscard]] static std::optional<MapDirection> TryGetBorderDirection(Vec3 position);
    [[nodiscard]] static std::string FormatOfferPrompt(std::optional<MapDefinition> destination, int playerLevel);

    [[nodiscard]] std::string ActiveMapId() const { return IsPrivateMap() ? tutorialMapId : current.Id(); }
    /// The public map, also while the ship is in a private instance.
    [[nodiscard]] MapDefinition Current() const { return current; }
    [[nodiscard]] bool IsTutorialMap() const { return IsTutorialMapId(tutorialMapId); }
    [[nodiscard]] bool IsBonusMap() const { return IsBonusMapId(tutorialMapId); }
    [[nodiscard]] bool IsPrivateMap() const { return IsPrivateMapId(tutorialMapId); }
    [[nodiscard]] std::optional<MapDefinition> GetNeighbour(MapDirection direction) const;

    [[nodiscard]] bool HasTransitionOffer() const { return hasOffer; }
    [[nodiscard]] const std::string& OfferedMapId() const { return offeredMapId; }
    [[nodiscard]] int OfferedRequiredLevel() const;
    [[nodiscard]] bool IsOfferedMapLocked() const;
    [[nodiscard]] std::string OfferedMapPrompt() const;
    [[nodiscard]] bool IsTransitioning() const { return crossing != Crossing::Idle; }
    [[nodiscard]] float TransitionRemaining() const;
    [[nodiscard]] std::string TransitionRoute() const;
    void BeginTransition();

    void SynchronizeAuthoritativeMap(int level, int column, Vec3 position, Quat rotation, bool announceArrival);
    void RestoreAccountMap(int level, int column);
    void EnterTutorialMap(std::string_view instanceId, Vec3 position, Quat rotation);
    void EnterBonusMap(std::string_view instanceId, Vec3 position, Quat rotation);
    void ExitTutorialMap(int level, int column, Vec3 position, Quat rotation);
    void ExitBonusMap(int level, int column, Vec3 position, Quat rotation);

    /// The last notice while it still shows, else empty.
    [[nodiscard]] std::string Notice() const;
    void ShowNotice(std::string_view value);
    void ShowServerNotice(std::string_view value) { ShowNotice(value); }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    enum class Crossing { Idle, CountingDown, AwaitingServer };

    void ResolvePlayer();
    void OnPlayerDamaged();
    static void StopShip();
    void PlaceShip(Vec3 position, Quat rotation);
    void RecenterCamera();
    static void RebuildLocalPopulation();

    void UpdateOffer();
    void UpdateCountdown();
    void CompleteTransition();
    void SwitchLocally(MapDefinition destination);
    void CancelTransition(std::string_view reason);
    void EnterPrivateMap(std::string_view instanceId, Vec3 position, Quat rotation, std::string_view greeting);

    MapDefinition current;
    /// The id of the tutorial or bonus instance that the ship is in, else empty.
    std::string tutorialMapId;
    Handle<Entity> player;
    Handle<Combat::Damageable> health;

    bool hasOffer = false;
    MapDirection offeredDirection = MapDirection::North;
    std::string offeredMapId;

    Crossing crossing = Crossing::Idle;
    /// When the countdown, or the wait for the server, began.
    float crossingSince = 0;
    bool transitionCancelled = false;
    Vec3 transitionPosition{0};

    std::string notice;
    float noticeUntil = 0;
};

}
