/*
 * Keeps a positional lag, a trailing heading and a roll for a model, and rebuilds its local pose
 * from them in each late frame. The parent's movement since the previous frame feeds the lag,
 * which decays at the same time. Enabling the component or a teleport drops all three and starts
 * again from the ship's present pose.
 */
#include "world/PlayerShipVisualMotion.h"

#include "engine/core/Clock.h"

namespace Galeborne::World {

namespace {

/// A longer step in one frame is a teleport, which leaves no lag.
constexpr float TeleportDistanceSquared = 16.0f;
constexpr float LongestLag = 0.38f;
// Per second.
constexpr float CatchUpRate = 10.0f;
constexpr float LeanRate = 6.0f;
// Degrees of roll for each degree a second of turning, and at most.
constexpr float LeanPerTurnRate = 0.018f;
constexpr float SteepestLean = 4.0f;
// The lean grows from none to full between these speeds.
constexpr float LeanStartSpeed = 0.2f;
constexpr float LeanFullSpeed = 3.0f;

}

void PlayerShipVisualMotion::Attach(Entity& visual) {
    visual.Ensure<PlayerShipVisualMotion>();
}

void PlayerShipVisualMotion::OnCreate() {
    restPosition = Owner().LocalPosition();
    restRotation = Owner().LocalRotation();
}

void PlayerShipVisualMotion::OnEnable() {
    ResetPose();
}

void PlayerShipVisualMotion::ResetPose() {
    const Entity* ship = Owner().Parent();
    if (!ship) return;

    previousPosition = ship->Position();
    previousHeading = heading = Math::Yaw(ship->Rotation());
    turnLean = 0;
    positionOffset = {};
    Owner().SetLocalPosition(restPosition);
    Owner().SetLocalRotation(restRotation);
}

void PlayerShipVisualMotion::OnLateFrame() {
    const Entity* ship = Owner().Parent();
    const float deltaTime = Clock::DeltaTime();
    if (!ship || deltaTime <= 0) return;

    const Vec3 movement = ship->Position() - previousPosition;
    if (Math::SquaredLength(movement) > TeleportDistanceSquared) {
        ResetPose();
        return;
    }

    const float shipHeading = Math::Yaw(ship->Rotation());
    // The share of the gap that survives this frame. The exponential makes it independent of the
    // frame rate: 0.1 seconds leave about 37%, and so do two frames of 0.05 seconds.
    const float remaining = std::exp(-CatchUpRate * deltaTime);
    heading += Math::DeltaAngle(heading, shipHeading) * (1 - remaining);
    positionOffset = Math::ClampLength((positionOffset - Math::Flat(movement)) * remaining, LongestLag);

    const float turnRate = Math::DeltaAngle(previousHeading, shipHeading) / deltaTime;
    const float speed = glm::length(Math::Flat(movement)) / deltaTime;
    // Turning at 90 degrees a second wants 90 * 0.018 = 1.62 degrees of roll; at speed 1.6,
    // halfway between 0.2 and 3, half of that remains, 0.81.
    const float wantedLean = Math::Clamp(turnRate * LeanPerTurnRate, -SteepestLean, SteepestLean) *
                             Math::InverseLerp(LeanStartSpeed, LeanFullSpeed, speed);
    turnLean = Math::Lerp(turnLean, wantedLean, 1 - std::exp(-LeanRate * deltaTime));

    const Quat trail = Math::Euler(0, Math::DeltaAngle(shipHeading, heading), turnLean);
    // The rest position swings round the ship's origin with the trail, and the world-space lag is
    // turned into the ship's own space before it is added.
    Owner().SetLocalPosition(trail * restPosition + ship->ToLocal(ship->Position() + positionOffset));
    Owner().SetLocalRotation(trail * restRotation);
    previousPosition = ship->Position();
    previousHeading = shipHeading;
}

}
