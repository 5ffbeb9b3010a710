/*
 * A left click becomes a destination, and the ship then sails towards it a step per frame, along a
 * sea route and clear of the shore. OnFrame reads the pointer before it moves the ship, so a click
 * already steers in its own frame. Without network authority the speed builds up and brakes; with
 * it the ship predicts at full cruise, and ApplyNetworkPose pulls it back when it strays too far
 * from the server's pose. `hasDestination` decides whether there is anywhere to go, because
 * `destination` keeps its last value after arrival.
 */
#include "world/ClickToMoveShip.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/SpriteVisual.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "online/session/SeaPearlWorld.h"
#include "presentation/CombatFx.h"
#include "ui/hud/BattleHud.h"
#include "ui/shell/SettingsHud.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"
#include "world/WorldMapHud.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::World {

namespace {

constexpr float PickDistance = 1000.0f;
// Compared with a squared length, so a vector of 0.01 units or less gives no heading.
constexpr float ShortestHeadingSquared = 0.0001f;

// A multiplier, so the smallest value is the strongest slow: at least 35 % of the speed remains.
constexpr float StrongestSlow = 0.35f;
constexpr float ShortestSlow = 0.1f;
constexpr int SlowSparkCount = 4;
constexpr Color SlowSparkColor{0.08f, 0.7f, 1.0f, 0.9f};

constexpr int HighestSailLevel = 10;
constexpr float LowestMaximumSpeed = 0.1f;

/// The prediction may lead the server by this many seconds of sailing, and always by LeastTolerance units.
constexpr float ToleratedLead = 0.35f;
constexpr float LeastTolerance = 4.0f;
constexpr float CorrectionSpeed = 10.0f;

constexpr const char* CompassName = "DestinationCompassSprite";
constexpr float MarkerHeight = 0.12f;
constexpr float CompassWidth = 2.4f;
constexpr int CompassSortingOrder = 20;

// The collider may sit on a child object, so the parents are searched for the part that takes
// damage.
bool IsCombatTarget(const RayHit& hit) {
    return hit.collider->Owner().GetInParents<Combat::Damageable>() != nullptr;
}

}

float ClickToMoveShip::SlowRemaining() const {
    return std::max(0.0f, slowedUntil - Clock::Time());
}

void ClickToMoveShip::SetDestination(Vec3 worldPosition) {
    // The ship's own height is kept, because arrival sets the ship exactly on this point and
    // ApplyNetworkPose measures its distance in three dimensions.
    worldPosition.y = Owner().Position().y;
    // The clamp comes first, so that the search for open water starts inside the map. The accepted
    // destination can therefore differ from the clicked point.
    destination = IslandWorldSystem::FindNearestNavigable(MapExtent::ClampPlayerPosition(worldPosition),
                                                          MapWorldManager::CurrentMapId(), ShoreClearance);
    // The route worked out so far led to the old destination.
    seaRoute.Invalidate();
    hasDestination = true;
    ++destinationRevision;
    if (networkAuthority) Face(RouteDirection());

    if (destinationMarker) destinationMarker->SetPosition({destination.x, MarkerHeight, destination.z});
    SetMarkerVisible(true);
}

void ClickToMoveShip::StopMovement() {
    destination = Owner().Position();
    currentSpeed = 0;
    // Starts the correction grace, so a pose from slightly further back does not drag the stopped
    // ship at once.
    if (networkAuthority) lastPredictedMoveTime = Clock::UnscaledTime();
    ClearDestination();
}

void ClickToMoveShip::HeaveTo() {
    // Must come before StopMovement, which clears the flag tested here. A ship that was not under
    // way leaves no order.
    if (hasDestination && networkAuthority) stopOrder = Owner().Position();
    StopMovement();
}

void ClickToMoveShip::ClearDestination() {
    hasDestination = false;
    SetMarkerVisible(false);
}

// A new slow replaces the strength but cannot shorten the time. After 0.5 for 5 seconds, an
// immediate 0.8 for 1 second leaves the ship at 0.8 for the whole 5 seconds.
void ClickToMoveShip::ApplySlow(float multiplier, float duration) {
    slowMultiplier = Math::Clamp(multiplier, StrongestSlow, 1);
    slowedUntil = std::max(slowedUntil, Clock::Time() + std::max(duration, ShortestSlow));
    for (int spark = 0; spark < SlowSparkCount; ++spark)
        Presentation::CombatFx::SpawnStatusSpark(Owner().Position(), SlowSparkColor);
}

void ClickToMoveShip::ApplySailUpgrade(int level, float speed) {
    sailLevel = Math::Clamp(level, 1, HighestSailLevel);
    maximumSpeed = std::max(speed, LowestMaximumSpeed);
}

// Drops what belonged to the previous mode. With the last step set to Never no grace is running,
// so a ship without a destination takes the next server pose whole.
void ClickToMoveShip::SetNetworkAuthority(bool value) {
    networkAuthority = value;
    stopOrder.reset();
    currentSpeed = 0;
    lastPredictedMoveTime = Never;
}

void ClickToMoveShip::ApplyNetworkPose(Vec3 position, Quat rotation) {
    // A predicting ship is ahead of the server, and stays so for a moment after it stops; taking
    // poses whole then would make it jump backwards.
    const bool moving = hasDestination || Clock::UnscaledTime() - lastPredictedMoveTime < NetworkCorrectionGrace;
    if (!networkAuthority || !moving) {
        Owner().SetPose(position, rotation);
        // A pose can bring the ship to its goal without MoveShip, so arrival is checked here as
        // well.
        if (hasDestination && glm::distance(position, destination) <= stoppingDistance) ClearDestination();
        return;
    }

    const float error = glm::distance(Owner().Position(), position);
    // At the default speed of 8 the lead is 2.8 units, so the floor of 4 applies: errors up to 4
    // are left alone, those up to 8 are closed gradually, and larger ones make the ship jump. The
    // gradual correction leaves the heading to the prediction.
    const float tolerance = std::max(maximumSpeed * ToleratedLead, LeastTolerance);
    if (error > 2 * tolerance)
        Owner().SetPose(position, rotation);
    else if (error > tolerance)
        Owner().SetPosition(Math::MoveTowards(Owner().Position(), position, CorrectionSpeed * Clock::DeltaTime()));
}

void ClickToMoveShip::SetMarkerVisible(bool visible) {
    if (destinationMarker) destinationMarker->SetActive(visible);
}

bool ClickToMoveShip::BlocksPointerInput() {
    return UI::SettingsHud::BlocksGameplay() || UI::BattleHud::BlocksWorldInput() || WorldMapHud::BannerHoldsPointer();
}

void ClickToMoveShip::OnStart() {
    if (!inputCamera) inputCamera = Camera::Main();
    // A destination given before the start is kept, and its marker is shown below.
    if (!hasDestination) destination = Owner().Position();
    ConfigureMarker();
    SetMarkerVisible(hasDestination);
}

void ClickToMoveShip::ConfigureMarker() {
    const TexturePtr compass = Assets::LoadTexture("UI/Navigation/destination_compass");
    // Without the picture the marker keeps whatever look it already has.
    if (!destinationMarker || !compass) return;

    if (auto* plainLook = destinationMarker->Get<MeshVisual>()) plainLook->SetEnabled(false);
    destinationMarker->SetLocalScale(Vec3(1));
    // A child left from an earlier setup is used again, so the marker does not collect a second
    // compass.
    Entity* holder = destinationMarker->FindChild(CompassName);
    if (!holder) holder = &Scene::Create(CompassName, destinationMarker);
    holder->SetLocalPosition({});
    holder->SetRotation(Math::Euler(90, 0, 0));
    holder->SetLocalScale(Vec3(1));

    auto& sprite = holder->Ensure<SpriteVisual>();
    // Pixels per world unit: a picture 240 pixels wide gets 100, which makes it 2.4 units wide.
    sprite.SetPicture(compass, static_cast<float>(compass->Width()) / CompassWidth);
    sprite.SortingOrder = CompassSortingOrder;
}

void ClickToMoveShip::OnFrame() {
    ReadPointer();
    MoveShip(Clock::DeltaTime());
}

void ClickToMoveShip::ReadPointer() {
    if (!Input::Pressed(MouseButton::Left) || !inputCamera || BlocksPointerInput()) return;

    const auto* pearls = Online::SeaPearlWorld::Instance();
    // A pearl is tried before the raycast and uses up the click, even when a combat target lies on
    // the same ray.
    if (const auto pearl = pearls ? pearls->TryPick(inputCamera, Input::Pointer()) : std::nullopt) {
        SetDestination(*pearl);
        return;
    }

    // A click that passes through a ship or a tower belongs to the guns.
    const auto hits = Physics::RaycastAll(inputCamera->RayThrough(Input::Pointer()), PickDistance, navigableLayers);
    if (std::ranges::any_of(hits, IsCombatTarget)) return;
    // Triggers are passed over. A click that meets nothing solid leaves the current destination as
    // it is.
    const auto sea = std::ranges::find_if(hits, [](const RayHit& hit) { return !hit.collider->isTrigger; });
    if (sea != hits.end()) SetDestination(sea->point);
}

void ClickToMoveShip::MoveShip(float deltaTime) {
    // UpdateSpeed applies the multiplier without looking at the time, so an expired slow has to be
    // undone before it runs.
    if (!IsSlowed()) slowMultiplier = 1;

    const Vec3 position = Owner().Position();
    const float distanceLeft = Math::FlatDistance(position, destination);
    if (hasDestination && distanceLeft <= stoppingDistance) {
        currentSpeed = 0;
        Owner().SetPosition(destination);
        ClearDestination();
        return;
    }

    const Vec3 toWaypoint = hasDestination ? RouteDirection() : Vec3(0);
    // Without a destination the vector is zero and Face refuses it: `currentSpeed` runs down to 0,
    // but the ship stays where it is.
    if (!Face(toWaypoint)) {
        currentSpeed = Math::MoveTowards(currentSpeed, 0, deceleration * deltaTime);
        return;
    }

    UpdateSpeed(distanceLeft, deltaTime);
    // Limited by the way to the waypoint, so a long frame cannot overshoot it: at speed 8 a frame
    // of 0.5 seconds would cover 4 units, but with 1 unit left the step is 1.
    const float step = std::min(currentSpeed * deltaTime, glm::length(toWaypoint));
    // Forward is already the direction to the waypoint, since Face has just turned the ship.
    const Vec3 attempted = MapExtent::ClampPlayerPosition(position + Owner().Forward() * step);
    const Vec3 reached = IslandWorldSystem::ResolveMovementStep(position, attempted, destination,
                                                                MapWorldManager::CurrentMapId(), ShoreClearance);
    Owner().SetPosition(reached);
    // Sliding along a shore, the ship faces the way it really goes.
    Face(Math::Flat(reached - position));
}

void ClickToMoveShip::UpdateSpeed(float distanceLeft, float deltaTime) {
    const float cruise = maximumSpeed * slowMultiplier;
    // No ramp here: the prediction runs at full cruise from the first step, and every such step
    // renews the correction grace.
    if (networkAuthority) {
        currentSpeed = cruise;
        lastPredictedMoveTime = Clock::UnscaledTime();
        return;
    }

    // The way needed to stop, v² / 2a: at speed 8 and deceleration 7 it is 64 / 14, about 4.6
    // units, so braking begins about 4.8 units before the destination. The floor of 0.01 prevents
    // a division by zero.
    const float brakingDistance = currentSpeed * currentSpeed / (2 * std::max(deceleration, 0.01f));
    const float wanted = distanceLeft <= stoppingDistance + brakingDistance ? 0 : cruise;
    // A slow that strikes at full speed lowers `wanted` below the current speed, so the ship loses
    // way at `deceleration`.
    const float rate = wanted > currentSpeed ? acceleration : deceleration;
    currentSpeed = Math::MoveTowards(currentSpeed, wanted, rate * deltaTime);
}

// MoveShip limits its step by the length of this vector, so it must not be normalised here.
Vec3 ClickToMoveShip::RouteDirection() {
    return seaRoute.Approach(Owner().Position(), destination, MapWorldManager::CurrentMapId(), Clock::PreciseTime());
}

bool ClickToMoveShip::Face(Vec3 direction) {
    if (Math::SquaredLength(direction) <= ShortestHeadingSquared) return false;
    Owner().SetRotation(Math::LookRotation(direction));
    return true;
}

}
