#pragma once

#include "engine/core/Entity.h"
#include "world/NpcSeaRoute.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace Galeborne {
class Camera;
}

namespace Galeborne::World {

/// Turns a click on the sea into a destination and sails the captain's ship there. Under network authority the
/// movement is only a prediction, which ApplyNetworkPose keeps close to the server's.
class ClickToMoveShip : public Component {
public:
    /// Unscaled seconds after the last predicted step during which small errors are still left alone.
    static constexpr float NetworkCorrectionGrace = 0.5f;
    /// How far a captain's ship keeps from land.
    static constexpr float ShoreClearance = 2.2f;

    float maximumSpeed = 8.0f;
    float acceleration = 4.0f;
    float deceleration = 7.0f;
    float stoppingDistance = 0.2f;
    /// The main camera when left unset.
    Handle<Camera> inputCamera;
    LayerMask navigableLayers = AllLayers;
    /// Optional. An empty object will do: it is given the compass picture at the start.
    Handle<Entity> destinationMarker;

    [[nodiscard]] Vec3 Destination() const { return destination; }
    [[nodiscard]] bool HasDestination() const { return hasDestination; }
    /// Goes up with every accepted destination; a stop leaves it alone.
    [[nodiscard]] uint32_t DestinationRevision() const { return destinationRevision; }
    [[nodiscard]] float CurrentSpeed() const { return currentSpeed; }
    [[nodiscard]] float MaximumSpeed() const { return maximumSpeed; }
    [[nodiscard]] int SailLevel() const { return sailLevel; }
    void SetSailLevel(int level) { sailLevel = level; }
    [[nodiscard]] bool IsSlowed() const { return SlowRemaining() > 0; }
    [[nodiscard]] float SlowRemaining() const;
    [[nodiscard]] bool NetworkAuthority() const { return networkAuthority; }

    void SetDestination(Vec3 worldPosition);
    /// Local only: nothing is sent to the server.
    void StopMovement();
    /// Stops here, and leaves an order for the server, whose ship would sail on to the old destination.
    void HeaveTo();
    /// Where the ship has heaved to, once.
    [[nodiscard]] std::optional<Vec3> TakeStopOrder() { return std::exchange(stopOrder, std::nullopt); }
    void ApplySlow(float multiplier, float duration);
    void ApplySailUpgrade(int level, float speed);
    void SetNetworkAuthority(bool value);
    void ApplyNetworkPose(Vec3 position, Quat rotation);
    void SetMarkerVisible(bool visible);

    [[nodiscard]] static bool BlocksPointerInput();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr float Never = -std::numeric_limits<float>::infinity();

    void ConfigureMarker();
    void ReadPointer();
    void MoveShip(float deltaTime);
    void UpdateSpeed(float distanceLeft, float deltaTime);
    [[nodiscard]] Vec3 RouteDirection();
    /// False, and no turn, for a vector too short to give a heading.
    bool Face(Vec3 direction);
    void ClearDestination();

    Vec3 destination{0};
    bool hasDestination = false;
    uint32_t destinationRevision = 0;
    std::optional<Vec3> stopOrder;
    float currentSpeed = 0;
    bool networkAuthority = false;
    float lastPredictedMoveTime = Never;
    float slowMultiplier = 1;
    float slowedUntil = 0;
    int sailLevel = 1;
    NpcSeaRoute seaRoute;
};

}
